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
uint16_t ScreenCell(uint8_t column, uint8_t row);  // attribute high, character low
void ScreenPutCell(uint8_t column, uint8_t row, uint16_t cell);
// Runs of cells along a row, each in one pass over video memory; a run that
// starts off the screen does nothing, one that runs past column 80 is cut.
void ScreenReadRow(uint8_t column, uint8_t row, uint8_t count, uint16_t* cells);
void ScreenWriteRow(uint8_t column, uint8_t row, uint8_t count, const uint16_t* cells);
void ScreenWriteChars(uint8_t column, uint8_t row, uint8_t count, const char* chars);  // attributes stay
void ScreenReadChars(uint8_t column, uint8_t row, uint8_t count, char* chars);
void ScreenFillAttributes(uint8_t column, uint8_t row, uint8_t count, uint8_t attribute);  // characters stay
// The same run on rows row..bottom: first, count - 2 middle cells, last (the
// first alone when count is 1).
void ScreenPutRun(uint8_t column, uint8_t row, uint8_t bottom, uint8_t count, uint16_t first, uint16_t middle, uint16_t last);

// The mouse driver restores the cell it saved when it drew the pointer, so the
// pointer is hidden while cells change under it. Calls nest.
void ScreenBeginUpdate();
void ScreenEndUpdate();
void ScreenPointerVisible(bool visible);
