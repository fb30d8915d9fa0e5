// TICKS: writes the BIOS tick count (0040:006Ch, 18.2 a second) in decimal
// to standard output.
#include "common.h"

extern "C" int ProgramMain() {
  uint16_t low, high;
  asm volatile("cli\n\tpushw %%ds\n\tmovw $0x40, %%ax\n\tmovw %%ax, %%ds\n\tmovw 0x6C, %0\n\tmovw 0x6E, %1\n\tpopw %%ds\n\tsti"
               : "=r"(low), "=r"(high)
               :
               : "ax", "memory");
  uint32_t ticks = static_cast<uint32_t>(low) | (static_cast<uint32_t>(high) << 16);
  static char text[16];
  uint8_t n = sizeof text;
  text[--n] = '\n';
  text[--n] = '\r';
  do {
    text[--n] = static_cast<char>('0' + ticks % 10);
    ticks /= 10;
  } while (ticks != 0);
  WriteHandle(1, text + n, static_cast<uint16_t>(sizeof text - n));
  return 0;
}
