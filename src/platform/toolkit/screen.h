// Direct access to the 80x25 text screen cells (1-based columns and rows).
#pragma once
#include <stdint.h>

const uint8_t kScreenColumns = 80;
const uint8_t kScreenRows = 25;

void ScreenInit();  // detects the video mode and the screen segment
uint8_t ScreenVideoMode();
uint8_t ScreenPage();  // the active display page: cells and cursor go there
// Black-and-white text modes 0 and 2, and mode 7 except on a Hercules InColor.
bool ScreenIsMonochrome();
uint16_t ScreenCell(unsigned column, unsigned row);  // attribute high, character low
void ScreenPutCell(unsigned column, unsigned row, uint16_t cell);
// Runs of cells along rows, each in one pass over video memory: rows of
// count cells from column, row on; cells holds rows of kScreenColumns cells.
// A run that starts off the screen does nothing, one that runs past column
// 80 or row 25 is cut.
// ScreenCopyRows writes the cells when toScreen is set, else reads them.
void ScreenCopyRows(unsigned column, unsigned row, unsigned count, unsigned rows, uint16_t* cells, bool toScreen);
void ScreenWriteChars(unsigned column, unsigned row, unsigned count, const char* chars);  // attributes stay
void ScreenReadChars(unsigned column, unsigned row, unsigned count, char* chars);
void ScreenFillAttributes(unsigned column, unsigned row, unsigned count, unsigned rows, uint8_t attribute);  // characters stay
// A box of count cells by rows rows, drawn only when it lies wholly on the
// screen: the top row is cells[0], count - 2 of cells[1], cells[2] (cells[0]
// alone when count is 1); the bottom row the same from cells[6..8], the rows
// between from cells[3..5].
void ScreenPutBox(unsigned column, unsigned row, unsigned count, unsigned rows, const uint16_t* cells);

// The mouse driver restores the cell it saved when it drew the pointer, so the
// pointer is hidden while cells change under it. Calls nest.
void ScreenBeginUpdate();
void ScreenEndUpdate();
void ScreenPointerVisible(bool visible);
