// Small helpers shared by the test-only DOS tools.
#pragma once
#include <stdint.h>
#include "platform/dos/ports.h"
#include "regs.h"

inline Regs NewRegs() {
  Regs r = {};
  uint16_t ds;
  asm volatile("movw %%ds, %0" : "=r"(ds));
  r.ds = r.es = ds;
  return r;
}

// The command tail of a .COM lies at offset 80h of its own segment.
inline const char* Tail(uint8_t* length) {
  uintptr_t at = 0x80;
  asm("" : "+r"(at));  // a fixed address the compiler must not reason about
  const uint8_t* psp = reinterpret_cast<const uint8_t*>(at);
  *length = psp[0];
  return reinterpret_cast<const char*>(psp + 1);
}

inline bool HexDigit(char c, uint16_t* v) {
  if (c >= '0' && c <= '9') *v = static_cast<uint16_t>(c - '0');
  else if (c >= 'A' && c <= 'F') *v = static_cast<uint16_t>(c - 'A' + 10);
  else if (c >= 'a' && c <= 'f') *v = static_cast<uint16_t>(c - 'a' + 10);
  else return false;
  return true;
}

extern "C" char __bss_end[];

// Puts handler on an interrupt, keeping the previous handler as offset and
// segment in old.
inline void HookInterrupt(uint8_t number, void (*handler)(), uint16_t* old) {
  Regs r = NewRegs();
  r.eax = 0x3500u | number;
  IntCall(0x21, &r);
  old[0] = static_cast<uint16_t>(r.ebx);
  old[1] = r.es;
  r = NewRegs();
  r.eax = 0x2500u | number;
  r.edx = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(handler));
  IntCall(0x21, &r);
}

// Ends the program and keeps its code and data resident.
inline void StayResident() {
  Regs r = NewRegs();
  r.eax = 0x3100;
  r.edx = static_cast<uint16_t>((reinterpret_cast<uintptr_t>(__bss_end) + 15) / 16 + 1);
  IntCall(0x21, &r);
}
