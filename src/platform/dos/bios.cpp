// INT 10h and INT 16h, each call with its registers bound by constraints.
// Video BIOSes are known to lose registers they do not answer in (BP among
// them on some): each call lists every register it may change.
#include "../bios.h"
#include "../memory.h"
#include "ports.h"

static uint16_t VideoState(uint16_t* bx) {
  uint16_t ax = 0x0F00;
  asm volatile("int $0x10" : "+a"(ax), "=b"(*bx) : : "ecx", "edx", "esi", "edi");
  return ax;
}

uint8_t VideoMode() {
  uint16_t bx;
  return static_cast<uint8_t>(VideoState(&bx) & 0x7F);
}

uint8_t VideoPage() {
  uint16_t bx;
  VideoState(&bx);
  return static_cast<uint8_t>(bx >> 8);
}

void BiosSetVideoMode(uint8_t mode) {
  uint16_t ax = mode;
  asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp" : "+a"(ax) : : "ebx", "ecx", "edx", "esi", "edi", "memory");
}

// The Hercules cards answer on port 3BAh: the vertical retrace bit (7)
// changes while the display runs, and bits 4 to 6 read 101b on the InColor.
bool HerculesInColor() {
  uint8_t first = static_cast<uint8_t>(InByte(0x3BA) & 0x80);
  bool retrace = false;
  for (uint16_t i = 0; i < 0x8000 && !retrace; ++i) retrace = (InByte(0x3BA) & 0x80) != first;
  return retrace && (InByte(0x3BA) & 0x70) == 0x50;
}

// Miscellaneous register (index 6) of the graphics controller, bit 0; the
// index the controller had is given back.
bool VgaShowsGraphics() {
  uint8_t index = InByte(0x3CE);
  OutByte(0x3CE, 6);
  bool graphics = (InByte(0x3CF) & 1) != 0;
  OutByte(0x3CE, index);
  return graphics;
}

void BiosSetBlinking(bool on) {
  uint16_t ax = 0x1003, bx = on;
  asm volatile("int $0x10" : "+a"(ax), "+b"(bx) : : "ecx", "edx", "esi", "edi");
}

void OutModeControl(uint16_t port, uint8_t value) { OutByte(port, value); }

void BiosSetCursor(uint8_t page, uint8_t column, uint8_t row) {
  uint16_t ax = 0x0200, bx = static_cast<uint16_t>(page << 8), dx = static_cast<uint16_t>((row << 8) | column);
  asm volatile("int $0x10" : "+a"(ax), "+b"(bx), "+d"(dx) : : "ecx", "esi", "edi");
}

static uint16_t CursorQuery(uint8_t page, uint16_t* shape) {
  uint16_t ax = 0x0300, bx = static_cast<uint16_t>(page << 8), dx;
  asm volatile("int $0x10" : "+a"(ax), "+b"(bx), "=c"(*shape), "=d"(dx) : : "esi", "edi");
  return dx;
}

void BiosGetCursor(uint8_t page, uint8_t* column, uint8_t* row) {
  uint16_t shape, dx = CursorQuery(page, &shape);
  *column = static_cast<uint8_t>(dx);
  *row = static_cast<uint8_t>(dx >> 8);
}

uint16_t BiosGetCursorShape() {
  uint16_t shape;
  CursorQuery(0, &shape);
  return shape;
}

void BiosSetCursorShape(uint16_t shape) {
  uint16_t ax = 0x0100;
  asm volatile("int $0x10" : "+a"(ax), "+c"(shape) : : "ebx", "edx", "esi", "edi");
}

bool BiosKeyWaiting(bool enhanced) {
  bool none;
  uint16_t ax = enhanced ? 0x1100 : 0x0100;
  asm volatile("int $0x16" : "=@ccz"(none), "+a"(ax));
  return !none;
}

uint16_t BiosReadKey(bool enhanced) {
  uint16_t ax = enhanced ? 0x1000 : 0x0000;
  asm volatile("int $0x16" : "+a"(ax));
  return ax;
}
