// MOUSEHDL: tells whether a mouse event handler is still installed. INT 33h
// function 14h with mask 0 installs none and returns the previous handler and
// its mask; that one is then put back, so the tool changes nothing. Prints
// "mask XXXX at SSSS:OOOO" and ends with 0 when the mask was 0, 1 when a
// handler was still installed, 2 when there is no mouse driver.
#include "common.h"

static char Line[] = "mask 0000 at 0000:0000\r\n";

static void PutHex(char* at, uint16_t value) {
  for (int i = 3; i >= 0; --i, value = static_cast<uint16_t>(value >> 4))
    at[i] = "0123456789ABCDEF"[value & 15];
}

static Regs Swap(uint16_t mask, uint16_t segment, uint16_t offset) {
  Regs r = NewRegs();
  r.eax = 0x0014;
  r.ecx = mask;
  r.es = segment;
  r.edx = offset;
  IntCall(0x33, &r);
  return r;
}

extern "C" int ProgramMain() {
  uint16_t vector[2];
  asm volatile("movw %w2, %%fs\n\tmovw %%fs:0xCC, %0\n\tmovw %%fs:0xCE, %1" : "=r"(vector[0]), "=r"(vector[1]) : "r"(0));
  if (vector[0] == 0 && vector[1] == 0) return 2;  // calling a null vector would crash
  Regs previous = Swap(0, 0, 0);
  uint16_t mask = static_cast<uint16_t>(previous.ecx);
  Swap(mask, previous.es, static_cast<uint16_t>(previous.edx));
  PutHex(Line + 5, mask);
  PutHex(Line + 13, previous.es);
  PutHex(Line + 18, static_cast<uint16_t>(previous.edx));
  WriteHandle(1, Line, sizeof Line - 1);
  return mask == 0 ? 0 : 1;
}
