#include "../bios.h"
#include "sim.h"

using namespace sim;

uint8_t VideoMode() { return PC.VideoMode; }
bool HerculesInColor() { return PC.InColor; }
void BiosSetBlinking(bool on) { PC.Blinking = on; }
void BiosSetCursor(uint8_t column, uint8_t row) {
  PC.CursorColumn = column;
  PC.CursorRow = row;
}
void BiosGetCursor(uint8_t* column, uint8_t* row) {
  *column = PC.CursorColumn;
  *row = PC.CursorRow;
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
