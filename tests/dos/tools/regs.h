// One register set for a software interrupt (see IntCall in intcall.S).
#pragma once
#include <stdint.h>

struct Regs {
  uint32_t eax, ebx, ecx, edx, esi, edi;
  uint16_t ds, es, flags;
};
static_assert(sizeof(Regs) == 30 || sizeof(Regs) == 32, "layout used by IntCall");

extern "C" __attribute__((regparm(0))) void IntCall(uint32_t number, Regs* r);

const uint16_t kCarry = 0x0001, kZero = 0x0040;
