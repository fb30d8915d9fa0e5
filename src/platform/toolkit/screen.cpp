#include "screen.h"
#include "../bios.h"
#include "../memory.h"
#include "../mouse.h"
#include "../stackargs.h"

static uint16_t VideoSegment, PageStart;
static uint8_t Mode, Page, Columns, Rows;
static bool InColor;
static uint8_t UpdateDepth;
// Whether the pointer is wanted, which stays true while an update hides it for a time.
static bool PointerShown;

// Modes 4 to 6 and 8 to 13h are graphics modes; above 13h the VGA says.
static bool GraphicsMode(uint8_t mode) {
  if (mode > 0x13) return VgaShowsGraphics();
  return (mode >= 4 && mode <= 6) || mode >= 8;
}

// The screen as the BIOS data area has it. False, and the 80 x 25 screen on
// page 0 that a mode set gives, when the window would not fit on it (it
// takes up to 80 x 25) or its cells would run past the 32 KiB of video
// memory from the screen's segment on.
static bool ReadGeometry() {
  uint16_t columns = BiosScreenColumns();
  uint8_t last = BiosLastRow();
  uint16_t rows = last == 0 ? 25 : last + 1u;
  PageStart = BiosPageOffset();
  Columns = static_cast<uint8_t>(columns);
  Rows = static_cast<uint8_t>(rows);
  if (columns >= 80 && columns <= 255 && rows >= 25 && PageStart + 2u * columns * rows <= 0x8000) return true;
  Columns = 80;
  Rows = 25;
  PageStart = 0;
  return false;
}

void ScreenInit() {
  Mode = VideoMode();
  if (Mode <= 1 || GraphicsMode(Mode) || !ReadGeometry()) {
    // A 40-column mode gives way to its 80-column partner; a standard text
    // mode is set again, which gives it its 25 rows; anything else becomes
    // mode 3, or 7 on a monochrome display.
    if (Mode <= 1) Mode = static_cast<uint8_t>(Mode + 2);
    else if (Mode != 2 && Mode != 3 && Mode != 7) Mode = BiosMonochromeDisplay() ? 7 : 3;
    BiosSetVideoMode(Mode);
    ReadGeometry();
  }
  Page = VideoPage();
  VideoSegment = 0xB800;
  InColor = false;
  if (Mode == 7) {
    VideoSegment = 0xB000;
    InColor = HerculesInColor();
  }
  UpdateDepth = 0;
  PointerShown = false;
}

uint8_t ScreenColumns() { return Columns; }
uint8_t ScreenRows() { return Rows; }
uint8_t ScreenVideoMode() { return Mode; }
uint8_t ScreenPage() { return Page; }

bool ScreenIsMonochrome() { return Mode == 0 || Mode == 2 || (Mode == 7 && !InColor); }

static uint16_t Stride() { return static_cast<uint16_t>(Columns * 2u); }

static uint16_t CellOffset(unsigned column, unsigned row) {
  return static_cast<uint16_t>(PageStart + (row - 1) * Stride() + (column - 1) * 2);
}

static bool OnScreen(unsigned column, unsigned row) {
  return column >= 1 && column <= Columns && row >= 1 && row <= Rows;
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
  unsigned room = Columns + 1u - column;
  return count < room ? count : room;
}

// The rows of a run that lie on the screen.
static unsigned RowsOnScreen(unsigned row, unsigned rows) {
  unsigned room = Rows + 1u - row;
  return rows < room ? rows : room;
}

// The two row copies: one body, the call shorter than a second one.
STACK_ARGUMENTS static void CopyScreenRows(unsigned column, unsigned row, unsigned count, unsigned rows,
                                           uint16_t* cells, bool toScreen) {
  count = RunOnScreen(column, row, count);
  if (count == 0) return;
  rows = RowsOnScreen(row, rows);
  if (toScreen) CopyRowsToFar(VideoSegment, CellOffset(column, row), cells, static_cast<uint16_t>(count), rows, Stride());
  else CopyRowsFromFar(VideoSegment, CellOffset(column, row), cells, static_cast<uint16_t>(count), rows, Stride());
}

STACK_ARGUMENTS void ScreenReadRows(unsigned column, unsigned row, unsigned count, unsigned rows, uint16_t* cells) {
  CopyScreenRows(column, row, count, rows, cells, false);
}

STACK_ARGUMENTS void ScreenWriteRows(unsigned column, unsigned row, unsigned count, unsigned rows, const uint16_t* cells) {
  CopyScreenRows(column, row, count, rows, const_cast<uint16_t*>(cells), true);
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
                RowsOnScreen(row, rows), Stride());
}

STACK_ARGUMENTS void ScreenPutRun(unsigned column, unsigned row, unsigned count, const uint16_t* run) {
  if (count != 0 && RunOnScreen(column, row, count) == count)
    FillRun(VideoSegment, CellOffset(column, row), run, static_cast<uint16_t>(count));
}

// The box's rows one stride apart, from its top-left cell on.
STACK_ARGUMENTS void ScreenPutBox(unsigned column, unsigned row, unsigned count, unsigned rows, const uint16_t* cells) {
  if (count == 0 || RunOnScreen(column, row, count) != count || RowsOnScreen(row, rows) != rows) return;
  uint16_t at = CellOffset(column, row);
  for (unsigned r = 0; r < rows; ++r, at = static_cast<uint16_t>(at + Stride()))
    FillRun(VideoSegment, at, cells + (r == 0 ? kBoxTop : r + 1 == rows ? kBoxBottom : kBoxBetween),
            static_cast<uint16_t>(count));
}

void ScreenBeginUpdate() {
  // Only the outermost update hides the pointer; nested ones just count.
  if (UpdateDepth++ == 0 && PointerShown) MouseHide();
}

void ScreenEndUpdate() {
  // The first test keeps an end without a begin from wrapping the depth from 0 to 255.
  if (UpdateDepth > 0 && --UpdateDepth == 0 && PointerShown) MouseShow();
}

void ScreenPointerVisible(bool visible) {
  // The driver counts shows and hides, so a repeated request must not reach it.
  if (visible == PointerShown) return;
  PointerShown = visible;
  if (UpdateDepth > 0) return;  // the end of the update shows or keeps it hidden
  if (visible) MouseShow(); else MouseHide();
}
