#include "../bios.h"
#include "sim.h"

using namespace sim;

uint8_t VideoMode() { return PC.VideoMode; }
uint8_t VideoPage() { return PC.ActivePage; }

// Like the BIOS: the new mode on page 0, cleared, the cursor home.
void BiosSetVideoMode(uint8_t mode) {
  PC.VideoMode = mode;
  PC.ActivePage = 0;
  PokeW(0x40, 0x4E, 0);
  FillScreen(0x0720);
  PC.CursorColumn = PC.CursorRow = 0;
}
bool HerculesInColor() { return PC.InColor; }
void BiosSetBlinking(bool on) { PC.Blinking = on; }
// CursorColumn and CursorRow are the active page's cursor.
void BiosSetCursor(uint8_t page, uint8_t column, uint8_t row) {
  if (page == PC.ActivePage) {
    PC.CursorColumn = column;
    PC.CursorRow = row;
  } else {
    PC.PageCursors[page & 7] = static_cast<uint16_t>((row << 8) | column);
  }
}
void BiosGetCursor(uint8_t page, uint8_t* column, uint8_t* row) {
  uint16_t at = page == PC.ActivePage ? static_cast<uint16_t>((PC.CursorRow << 8) | PC.CursorColumn) : PC.PageCursors[page & 7];
  *column = static_cast<uint8_t>(at);
  *row = static_cast<uint8_t>(at >> 8);
}
uint16_t BiosGetCursorShape() { return PC.CursorShape; }
void BiosSetCursorShape(uint16_t shape) { PC.CursorShape = shape; }

// Every poll costs a millisecond of virtual time, so a loop that only polls
// still reaches the scripted input, and a hung loop reaches the time limit.
bool BiosKeyWaiting(bool) {
  Advance(1);
  return PC.NextKey < PC.Keys.size() && PC.Keys[PC.NextKey].first <= PC.NowMs;
}

uint16_t BiosReadKey(bool enhanced) {
  while (!(PC.NextKey < PC.Keys.size() && PC.Keys[PC.NextKey].first <= PC.NowMs)) Advance(1);
  uint16_t key = PC.Keys[PC.NextKey++].second;
  // The standard services do not know the grey keys' E0h.
  if (!enhanced && (key & 0xFF) == 0xE0) key &= 0xFF00;
  return key;
}
