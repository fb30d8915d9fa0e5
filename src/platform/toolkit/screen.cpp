#include "screen.h"
#include "../bios.h"
#include "../memory.h"
#include "../mouse.h"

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
  VideoSegment = (Mode == 7) ? 0xB000 : 0xB800;
  InColor = Mode == 7 && HerculesInColor();
  UpdateDepth = 0;
  PointerShown = false;
}

uint8_t ScreenVideoMode() { return Mode; }
uint8_t ScreenPage() { return Page; }

bool ScreenIsMonochrome() { return Mode == 0 || Mode == 2 || (Mode == 7 && !InColor); }

static uint16_t CellOffset(uint8_t column, uint8_t row) {
  return static_cast<uint16_t>(PageStart + ((row - 1) * kScreenColumns + (column - 1)) * 2);
}

static bool OnScreen(uint8_t column, uint8_t row) {
  return column >= 1 && column <= kScreenColumns && row >= 1 && row <= kScreenRows;
}

uint16_t ScreenCell(uint8_t column, uint8_t row) {
  if (!OnScreen(column, row)) return 0;
  return PeekWord(VideoSegment, CellOffset(column, row));
}

void ScreenPutCell(uint8_t column, uint8_t row, uint16_t cell) {
  if (OnScreen(column, row)) PokeWord(VideoSegment, CellOffset(column, row), cell);
}

void ScreenPutChar(uint8_t column, uint8_t row, char c) {
  if (OnScreen(column, row)) PokeByte(VideoSegment, CellOffset(column, row), static_cast<uint8_t>(c));
}

void ScreenPutAttr(uint8_t column, uint8_t row, uint8_t attribute) {
  if (OnScreen(column, row)) PokeByte(VideoSegment, static_cast<uint16_t>(CellOffset(column, row) + 1), attribute);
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
