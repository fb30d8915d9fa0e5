// EATMEM n: stays resident and leaves about n KiB of the largest free block
// for the programs started after it.
#include "common.h"

extern "C" int ProgramMain() {
  uint8_t length;
  const char* tail = Tail(&length);
  uint16_t kib = 0;
  for (uint8_t i = 0; i < length && tail[i] != '\r'; ++i)
    if (tail[i] >= '0' && tail[i] <= '9') kib = static_cast<uint16_t>(kib * 10 + (tail[i] - '0'));
  uint16_t top, cs;
  asm volatile("movw %%ds:2, %0" : "=r"(top));
  asm volatile("movw %%cs, %0" : "=r"(cs));
  uint16_t keep = static_cast<uint16_t>(top - cs - kib * 64u);
  Regs r = NewRegs();
  r.eax = 0x3100;
  r.edx = keep;
  IntCall(0x21, &r);
  return 1;
}
