#include "../bios.h"
#include "regs.h"

static Regs VideoState() {
  Regs r = NewRegs();
  r.eax = 0x0F00;
  IntCall(0x10, &r);
  return r;
}

uint8_t VideoMode() { return static_cast<uint8_t>(VideoState().eax & 0x7F); }
uint8_t VideoPage() { return static_cast<uint8_t>(VideoState().ebx >> 8); }

void BiosSetVideoMode(uint8_t mode) {
  Regs r = NewRegs();
  r.eax = mode;
  IntCall(0x10, &r);
}

// The Hercules cards answer on port 3BAh: the vertical retrace bit (7)
// changes while the display runs, and bits 4 to 6 read 101b on the InColor.
bool HerculesInColor() {
  uint8_t first = static_cast<uint8_t>(InByte(0x3BA) & 0x80);
  bool retrace = false;
  for (uint16_t i = 0; i < 0x8000 && !retrace; ++i) retrace = (InByte(0x3BA) & 0x80) != first;
  return retrace && (InByte(0x3BA) & 0x70) == 0x50;
}

void BiosSetBlinking(bool on) {
  Regs r = NewRegs();
  r.eax = 0x1003;
  r.ebx = on ? 1 : 0;
  IntCall(0x10, &r);
}

void BiosSetCursor(uint8_t page, uint8_t column, uint8_t row) {
  Regs r = NewRegs();
  r.eax = 0x0200;
  r.ebx = static_cast<uint32_t>(page << 8);
  r.edx = static_cast<uint32_t>((row << 8) | column);
  IntCall(0x10, &r);
}

static Regs CursorQuery(uint8_t page) {
  Regs r = NewRegs();
  r.eax = 0x0300;
  r.ebx = static_cast<uint32_t>(page << 8);
  IntCall(0x10, &r);
  return r;
}

void BiosGetCursor(uint8_t page, uint8_t* column, uint8_t* row) {
  Regs r = CursorQuery(page);
  *column = static_cast<uint8_t>(r.edx);
  *row = static_cast<uint8_t>(r.edx >> 8);
}

uint16_t BiosGetCursorShape() { return static_cast<uint16_t>(CursorQuery(0).ecx); }

void BiosSetCursorShape(uint16_t shape) {
  Regs r = NewRegs();
  r.eax = 0x0100;
  r.ecx = shape;
  IntCall(0x10, &r);
}

bool BiosKeyWaiting(bool enhanced) {
  Regs r = NewRegs();
  r.eax = enhanced ? 0x1100 : 0x0100;
  IntCall(0x16, &r);
  return (r.flags & kZero) == 0;
}

uint16_t BiosReadKey(bool enhanced) {
  Regs r = NewRegs();
  r.eax = enhanced ? 0x1000 : 0x0000;
  IntCall(0x16, &r);
  return static_cast<uint16_t>(r.eax);
}
