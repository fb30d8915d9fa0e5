#include "../memory.h"
#include "regs.h"

// Far memory goes through FS; nothing else in the program uses it.
uint8_t PeekByte(uint16_t segment, uint16_t offset) {
  uint8_t v;
  uint32_t o = offset;
  asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%2), %0" : "=q"(v) : "r"(segment), "r"(o) : "memory");
  return v;
}

uint16_t PeekWord(uint16_t segment, uint16_t offset) {
  if (offset == 0xFFFF) return static_cast<uint16_t>(PeekByte(segment, offset) | (PeekByte(segment, 0) << 8));
  uint16_t v;
  uint32_t o = offset;
  asm volatile("movw %w1, %%fs\n\tmovw %%fs:(%2), %0" : "=r"(v) : "r"(segment), "r"(o) : "memory");
  return v;
}

void PokeByte(uint16_t segment, uint16_t offset, uint8_t value) {
  uint32_t o = offset;
  asm volatile("movw %w0, %%fs\n\tmovb %2, %%fs:(%1)" : : "r"(segment), "r"(o), "q"(value) : "memory");
}

void PokeWord(uint16_t segment, uint16_t offset, uint16_t value) {
  if (offset == 0xFFFF) {
    PokeByte(segment, offset, static_cast<uint8_t>(value));
    PokeByte(segment, 0, static_cast<uint8_t>(value >> 8));
    return;
  }
  uint32_t o = offset;
  asm volatile("movw %w0, %%fs\n\tmovw %2, %%fs:(%1)" : : "r"(segment), "r"(o), "r"(value) : "memory");
}

void CopyBytes(uint16_t segment, uint16_t from, uint16_t to, uint16_t count) {
  if (to < from) {
    for (uint16_t i = 0; i < count; ++i) PokeByte(segment, static_cast<uint16_t>(to + i), PeekByte(segment, static_cast<uint16_t>(from + i)));
  } else {
    for (uint16_t i = count; i > 0; --i)
      PokeByte(segment, static_cast<uint16_t>(to + i - 1), PeekByte(segment, static_cast<uint16_t>(from + i - 1)));
  }
}

void FillZero(uint16_t segment, uint16_t offset, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i) PokeByte(segment, static_cast<uint16_t>(offset + i), 0);
}

uint16_t FirstMcbSegment() {
  Regs r = NewRegs();
  r.eax = 0x5200;
  IntCall(0x21, &r);
  return PeekWord(r.es, static_cast<uint16_t>(r.ebx - 2));
}

// A .COM program's segment is its PSP, on every DOS version.
uint16_t OwnPspSegment() {
  uint16_t cs;
  asm volatile("movw %%cs, %0" : "=r"(cs));
  return cs;
}
