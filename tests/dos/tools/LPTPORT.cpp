// LPTPORT port: lists LPT1 at port (hex) in the BIOS data area (0040:0008).
// With no parallel port there, nothing answers: the status lines float high,
// which the BIOS reports as a printer out of paper.
#include "common.h"

extern "C" int ProgramMain() {
  uint8_t length;
  const char* tail = Tail(&length);
  uint16_t port = 0, digit;
  for (uint8_t i = 0; i < length && tail[i] != '\r'; ++i)
    if (HexDigit(tail[i], &digit)) port = static_cast<uint16_t>(port * 16 + digit);
  asm volatile("movw %w0, %%fs\n\tmovw %w1, %%fs:8" : : "r"(0x40), "r"(port) : "memory");
  return 0;
}
