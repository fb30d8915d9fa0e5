// One register set for a software interrupt (see IntCall in start.S).
#pragma once
#include <stdint.h>

struct Regs {
  uint32_t eax, ebx, ecx, edx, esi, edi;
  uint16_t ds, es, flags;
};
static_assert(sizeof(Regs) == 30 || sizeof(Regs) == 32, "layout used by IntCall");

extern "C" __attribute__((regparm(0))) void IntCall(uint32_t number, Regs* r);

const uint16_t kCarry = 0x0001, kZero = 0x0040;

// A register set with DS and ES on our own segment.
Regs NewRegs();
inline uint16_t Offset(const void* p) { return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(p)); }

inline void OutByte(uint16_t port, uint8_t value) { asm volatile("outb %0, %1" : : "a"(value), "Nd"(port)); }
inline uint8_t InByte(uint16_t port) {
  uint8_t v;
  asm volatile("inb %1, %0" : "=a"(v) : "Nd"(port));
  return v;
}
