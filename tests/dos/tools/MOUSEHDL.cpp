// MOUSEHDL: shows what a program may leave behind in the mouse driver. INT
// 33h function 14h with mask 0 installs no handler and returns the previous
// one and its mask; that one is then put back, so the tool changes nothing.
// Function 2Ah gives the pointer's visibility counter in AL (its sign and
// scale differ between drivers: compare it with the same driver's), 31h the
// range the pointer is confined to. Prints
// "mask XXXX at SSSS:OOOO counter XX x XXXX-XXXX y XXXX-XXXX" and ends with 0
// when the mask was 0, 1 when a handler was still installed, 2 when there is
// no mouse driver.
#include "common.h"

static char Line[] = "mask 0000 at 0000:0000 counter 00 x 0000-0000 y 0000-0000\r\n";

static void PutHex(char* at, uint16_t value, int digits = 4) {
  for (int i = digits - 1; i >= 0; --i, value = static_cast<uint16_t>(value >> 4))
    at[i] = "0123456789ABCDEF"[value & 15];
}

static Regs Mouse(uint16_t function) {
  Regs r = NewRegs();
  r.eax = function;
  IntCall(0x33, &r);
  return r;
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
  PutHex(Line + 31, static_cast<uint16_t>(Mouse(0x002A).eax & 0xFF), 2);
  Regs range = Mouse(0x0031);
  PutHex(Line + 36, static_cast<uint16_t>(range.eax));
  PutHex(Line + 41, static_cast<uint16_t>(range.ecx));
  PutHex(Line + 48, static_cast<uint16_t>(range.ebx));
  PutHex(Line + 53, static_cast<uint16_t>(range.edx));
  WriteHandle(1, Line, sizeof Line - 1);
  return mask == 0 ? 0 : 1;
}
