#include "../bios.h"
#include "sim.h"

using namespace sim;

uint8_t VideoMode() { return PC.VideoMode; }
uint8_t VideoPage() { return PC.ActivePage; }

// Like the BIOS: the new mode on page 0 with its screen size in the data
// area, cleared, the cursor home.
void BiosSetVideoMode(uint8_t mode) {
  struct Shape {
    uint8_t Mode, Columns, Rows;
    bool Graphics;
  };
  // The modes of a CGA, an EGA, a VGA and the 132-column text modes of an S3 card.
  static const Shape kModes[] = {{0, 40, 25, false},    {1, 40, 25, false},    {2, 80, 25, false},
                                 {3, 80, 25, false},    {4, 40, 25, true},     {5, 40, 25, true},
                                 {6, 80, 25, true},     {7, 80, 25, false},    {0x0D, 40, 25, true},
                                 {0x0E, 80, 25, true},  {0x0F, 80, 25, true},  {0x10, 80, 25, true},
                                 {0x11, 80, 30, true},  {0x12, 80, 30, true},  {0x13, 40, 25, true},
                                 {0x54, 132, 43, false}, {0x55, 132, 25, false}};
  Shape shape = {mode, 80, 25, true};  // any other mode: a graphics mode of some card
  for (const Shape& s : kModes)
    if (s.Mode == mode) shape = s;
  PC.VideoMode = mode;
  PC.Graphics = shape.Graphics;
  PC.ActivePage = 0;
  SetTextGeometry(shape.Columns, shape.Rows);
  Poke(kBiosData, kBdaVideoMode, mode);
  PokeW(kBiosData, kBdaPageOffset, 0);
  FillScreen(0x0720);
  PC.CursorColumn = PC.CursorRow = 0;
}
bool HerculesInColor() { return PC.InColor; }
bool VgaShowsGraphics() { return PC.Graphics; }

void BiosSetBlinking(bool on) {
  if (PC.ModeControlPort == 0) PC.Blinking = on;
}
void OutModeControl(uint16_t port, uint8_t value) {
  if (port == PC.ModeControlPort) PC.Blinking = (value & 0x20) != 0;
}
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
