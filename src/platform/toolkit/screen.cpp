#include "screen.h"
#include "../bios.h"
#include "../memory.h"
#include "../mouse.h"
#include "../stackargs.h"

static uint16_t VideoSegment, PageStart;
static uint8_t Mode, Page;
static bool InColor;
static uint8_t UpdateDepth;
static bool PointerShown;

void ScreenInit() {
  Mode = VideoMode();
  // The window needs 80 columns: a 40-column mode gives way to its 80-column
  // partner for the run, and stays so that the window stays on the screen.
  if (Mode <= 1) {
    Mode = static_cast<uint8_t>(Mode + 2);
    BiosSetVideoMode(Mode);
  }
  Page = VideoPage();
  PageStart = PeekWord(0x40, 0x4E);
  VideoSegment = 0xB800;
  InColor = false;
  if (Mode == 7) {
    VideoSegment = 0xB000;
    InColor = HerculesInColor();
  }
  UpdateDepth = 0;
  PointerShown = false;
}

uint8_t ScreenVideoMode() { return Mode; }
uint8_t ScreenPage() { return Page; }

bool ScreenIsMonochrome() { return Mode == 0 || Mode == 2 || (Mode == 7 && !InColor); }

static uint16_t CellOffset(unsigned column, unsigned row) {
  return static_cast<uint16_t>(PageStart + ((row - 1) * kScreenColumns + (column - 1)) * 2);
}

static bool OnScreen(unsigned column, unsigned row) {
  return column >= 1 && column <= kScreenColumns && row >= 1 && row <= kScreenRows;
}

uint16_t ScreenCell(unsigned column, unsigned row) {
  if (!OnScreen(column, row)) return 0;
  return PeekWord(VideoSegment, CellOffset(column, row));
}

void ScreenPutCell(unsigned column, unsigned row, uint16_t cell) {
  if (OnScreen(column, row)) PokeWord(VideoSegment, CellOffset(column, row), cell);
}

// The part of a run that lies on the screen: its cell count, 0 when none.
static unsigned RunOnScreen(unsigned column, unsigned row, unsigned count) {
  if (!OnScreen(column, row)) return 0;
  unsigned room = kScreenColumns + 1 - column;
  return count < room ? count : room;
}

// The rows of a run that lie on the screen.
static unsigned RowsOnScreen(unsigned row, unsigned rows) {
  unsigned room = kScreenRows + 1 - row;
  return rows < room ? rows : room;
}

STACK_ARGUMENTS void ScreenCopyRows(unsigned column, unsigned row, unsigned count, unsigned rows, uint16_t* cells, bool toScreen) {
  count = RunOnScreen(column, row, count);
  if (count == 0) return;
  CopyRows(VideoSegment, CellOffset(column, row), cells, static_cast<uint16_t>(count), RowsOnScreen(row, rows),
           kScreenColumns * 2, toScreen);
}

STACK_ARGUMENTS void ScreenWriteChars(unsigned column, unsigned row, unsigned count, const char* chars) {
  CopyToFarAlternate(VideoSegment, CellOffset(column, row), chars, RunOnScreen(column, row, count));
}

STACK_ARGUMENTS void ScreenReadChars(unsigned column, unsigned row, unsigned count, char* chars) {
  CopyFromFarAlternate(VideoSegment, CellOffset(column, row), chars, RunOnScreen(column, row, count));
}

STACK_ARGUMENTS void ScreenFillAttributes(unsigned column, unsigned row, unsigned count, unsigned rows, uint8_t attribute) {
  count = RunOnScreen(column, row, count);
  if (count == 0) return;
  FillAlternate(VideoSegment, static_cast<uint16_t>(CellOffset(column, row) + 1), attribute, count,
                RowsOnScreen(row, rows), kScreenColumns * 2);
}

STACK_ARGUMENTS void ScreenPutBox(unsigned column, unsigned row, unsigned count, unsigned rows, const uint16_t* cells) {
  if (RunOnScreen(column, row, count) != count || RowsOnScreen(row, rows) != rows) return;
  FillBox(VideoSegment, CellOffset(column, row), count, rows, kScreenColumns * 2, cells);
}

void ScreenBeginUpdate() {
  if (UpdateDepth++ == 0 && PointerShown) MouseHide();
}

void ScreenEndUpdate() {
  if (UpdateDepth > 0 && --UpdateDepth == 0 && PointerShown) MouseShow();
}

void ScreenPointerVisible(bool visible) {
  if (visible == PointerShown) return;
  PointerShown = visible;
  if (UpdateDepth > 0) return;  // the end of the update shows or keeps it hidden
  if (visible) MouseShow(); else MouseHide();
}
