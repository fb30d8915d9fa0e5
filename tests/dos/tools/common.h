// Small helpers shared by the test-only DOS tools.
#pragma once
#include <stdint.h>
#include "platform/dos/regs.h"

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
