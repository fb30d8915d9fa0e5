// BSWAP: runs BSWAP, an instruction the 486 brought and a 386 lacks, then
// prints "BSWAP ran". On a 386 it traps, as it must on the DOSBox-X set-up,
// which emulates one so that no such instruction in PICK_BAT goes unseen.
#include "common.h"

extern "C" int ProgramMain() {
  static const char kRan[] = "BSWAP ran\r\n";
  uint32_t value = 0x01020304;
  asm volatile("bswap %0" : "+r"(value));
  WriteHandle(1, kRan, sizeof kRan - 1);
  return value == 0x04030201 ? 0 : 1;
}
