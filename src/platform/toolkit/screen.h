// Direct access to the cells of the text screen (1-based columns and rows),
// of the size the BIOS keeps: 80 x 25 or more.
#pragma once
#include <stdint.h>

// Makes the screen a text screen the window fits on, and reads its size. A
// 40-column text mode gives way to its 80-column partner; a graphics mode, or
// a text screen smaller than 80 x 25 or larger than video memory, to text
// mode 3 (7 on a monochrome display). The new mode stays after the run, so
// that the window stays readable.
void ScreenInit();
uint8_t ScreenColumns();
uint8_t ScreenRows();
uint8_t ScreenVideoMode();
uint8_t ScreenPage();  // the active display page: cells and cursor go there
// Black-and-white text modes 0 and 2, and mode 7 except on a Hercules InColor.
bool ScreenIsMonochrome();
uint16_t ScreenCell(unsigned column, unsigned row);  // attribute high, character low
void ScreenPutCell(unsigned column, unsigned row, uint16_t cell);
// Runs of cells along rows, each in one pass over video memory: rows of
// count cells from column, row on. A run that starts off the screen does
// nothing, one that runs past the last column or row is cut. The cells of
// ScreenReadRows and ScreenWriteRows follow one another, a row after the
// other, so that a copy read is written back by the same call.
void ScreenReadRows(unsigned column, unsigned row, unsigned count, unsigned rows, uint16_t* cells);
void ScreenWriteRows(unsigned column, unsigned row, unsigned count, unsigned rows, const uint16_t* cells);
void ScreenWriteChars(unsigned column, unsigned row, unsigned count, const char* chars);  // attributes stay
void ScreenReadChars(unsigned column, unsigned row, unsigned count, char* chars);
void ScreenFillAttributes(unsigned column, unsigned row, unsigned count, unsigned rows, uint8_t attribute);  // characters stay

// A run of count cells along a row is drawn from three: its first cell, count
// - 2 middle cells and its last (the first alone when count is 1). A box of
// count by rows cells is drawn from nine, three runs: its top row from
// cells[kBoxTop..], the rows between from cells[kBoxBetween..], its bottom
// row from cells[kBoxBottom..]. Each is drawn only when it lies wholly on the
// screen.
const uint8_t kBoxTop = 0, kBoxBetween = 3, kBoxBottom = 6, kBoxCells = 9;
void ScreenPutRun(unsigned column, unsigned row, unsigned count, const uint16_t* run);
void ScreenPutBox(unsigned column, unsigned row, unsigned count, unsigned rows, const uint16_t* cells);

// The mouse driver restores the cell it saved when it drew the pointer, so the
// pointer is hidden while cells change under it. Calls nest.
void ScreenBeginUpdate();
void ScreenEndUpdate();
void ScreenPointerVisible(bool visible);
