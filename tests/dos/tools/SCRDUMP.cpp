// SCRDUMP file: writes the text screen (4000 bytes of characters and
// attributes) followed by the cursor's column and row (0-based) into file.
#include "common.h"

static uint8_t Screen[4002];

extern "C" int ProgramMain() {
  uint8_t length;
  const char* tail = Tail(&length);
  static char name[80];
  uint8_t n = 0;
  for (uint8_t i = 0; i < length && n < 79; ++i) {
    if (tail[i] == '\r') break;
    if (tail[i] != ' ') name[n++] = tail[i];
  }
  name[n] = 0;
  Regs r = NewRegs();
  r.eax = 0x0F00;
  IntCall(0x10, &r);
  uint16_t segment = (r.eax & 0x7F) == 7 ? 0xB000 : 0xB800;
  for (uint16_t i = 0; i < 4000; ++i) {
    uint8_t v;
    uint32_t o = i;
    asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%2), %0" : "=q"(v) : "r"(segment), "r"(o) : "memory");
    Screen[i] = v;
  }
  r = NewRegs();
  r.eax = 0x0300;
  IntCall(0x10, &r);
  Screen[4000] = static_cast<uint8_t>(r.edx);
  Screen[4001] = static_cast<uint8_t>(r.edx >> 8);
  r = NewRegs();
  r.eax = 0x3C00;
  r.edx = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(name));
  IntCall(0x21, &r);
  if (r.flags & kCarry) return 1;
  uint16_t handle = static_cast<uint16_t>(r.eax);
  r = NewRegs();
  r.eax = 0x4000;
  r.ebx = handle;
  r.ecx = 4002;
  r.edx = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(Screen));
  IntCall(0x21, &r);
  r = NewRegs();
  r.eax = 0x3E00;
  r.ebx = handle;
  IntCall(0x21, &r);
  return 0;
}
