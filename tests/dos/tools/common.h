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

// Bytes and words anywhere in the first MiB, through FS.
inline uint8_t PeekByte(uint16_t segment, uint16_t offset) {
  uint8_t v;
  uint32_t o = offset;
  asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%2), %0" : "=q"(v) : "r"(segment), "r"(o) : "memory");
  return v;
}

inline uint16_t PeekWord(uint16_t segment, uint16_t offset) {
  return static_cast<uint16_t>(PeekByte(segment, offset) | PeekByte(segment, static_cast<uint16_t>(offset + 1)) << 8);
}

// Writes length bytes to an open handle (1: standard output).
inline void WriteHandle(uint16_t handle, const void* data, uint16_t length) {
  Regs r = NewRegs();
  r.eax = 0x4000;
  r.ebx = handle;
  r.ecx = length;
  r.edx = Offset(data);
  IntCall(0x21, &r);
}

// Creates (or empties) the file name and writes length bytes into it.
inline bool WriteNewFile(const char* name, const void* data, uint16_t length) {
  Regs r = NewRegs();
  r.eax = 0x3C00;
  r.edx = Offset(name);
  IntCall(0x21, &r);
  if (r.flags & kCarry) return false;
  uint16_t handle = static_cast<uint16_t>(r.eax);
  WriteHandle(handle, data, length);
  r = NewRegs();
  r.eax = 0x3E00;
  r.ebx = handle;
  IntCall(0x21, &r);
  return true;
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
