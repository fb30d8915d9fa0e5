#include "../memory.h"
#include "ports.h"
#include "../stackargs.h"

// Far memory goes through FS (here and in the timer's tick read); nothing else uses it.
// 16-bit addressing through BX: no address-size prefix.
uint8_t PeekByte(uint16_t segment, uint16_t offset) {
  uint8_t v;
  asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%%bx), %0" : "=q"(v) : "r"(segment), "b"(offset) : "memory");
  return v;
}

// A word is two byte accesses: a word at offset FFFFh would fault, and BX
// steps from FFFFh to 0 as the segment wraps. One routine: a call is shorter
// than the two accesses written out (16 bytes, g++ 12.2).
__attribute__((noinline)) uint16_t PeekWord(uint16_t segment, uint16_t offset) {
  uint16_t v;
  asm volatile("movw %w2, %%fs\n\tmovb %%fs:(%%bx), %%al\n\tincw %%bx\n\tmovb %%fs:(%%bx), %%ah"
               : "=a"(v), "+b"(offset) : "r"(segment) : "memory");
  return v;
}

void PokeByte(uint16_t segment, uint16_t offset, uint8_t value) {
  asm volatile("movw %w0, %%fs\n\tmovb %2, %%fs:(%%bx)" : : "r"(segment), "b"(offset), "q"(value) : "memory");
}

void PokeWord(uint16_t segment, uint16_t offset, uint16_t value) {
  asm volatile("movw %w1, %%fs\n\tmovb %%al, %%fs:(%%bx)\n\tincw %%bx\n\tmovb %%ah, %%fs:(%%bx)"
               : "+b"(offset) : "r"(segment), "a"(value) : "memory");
}

// The block routines use string instructions with the far segment in ES (or
// DS for a copy from it), which they give back before they return.
STACK_ARGUMENTS void CopyBytes(uint16_t segment, uint16_t from, uint16_t to, uint16_t count) {
  if (count == 0) return;
  if (to < from) {
    asm volatile("pushw %%ds\n\tpushw %%es\n\tmovw %w3, %%ds\n\tmovw %w3, %%es\n\trep movsb\n\tpopw %%es\n\tpopw %%ds"
                 : "+S"(from), "+D"(to), "+c"(count) : "r"(segment) : "memory");
  } else {
    from = static_cast<uint16_t>(from + count - 1);
    to = static_cast<uint16_t>(to + count - 1);
    asm volatile("pushw %%ds\n\tpushw %%es\n\tmovw %w3, %%ds\n\tmovw %w3, %%es\n\tstd\n\trep movsb\n\tcld\n\t"
                 "popw %%es\n\tpopw %%ds"
                 : "+S"(from), "+D"(to), "+c"(count) : "r"(segment) : "memory");
  }
}

void FillZero(uint16_t segment, uint16_t offset, uint16_t count) {
  asm volatile("pushw %%es\n\tmovw %w2, %%es\n\trep stosb\n\tpopw %%es"
               : "+D"(offset), "+c"(count) : "r"(segment), "a"(0) : "memory");
}

STACK_ARGUMENTS void CopyFromFar(uint16_t segment, uint16_t offset, void* to, uint16_t count) {
  uint16_t near = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(to));
  asm volatile("pushw %%ds\n\tmovw %w3, %%ds\n\trep movsb\n\tpopw %%ds"
               : "+S"(offset), "+D"(near), "+c"(count) : "r"(segment) : "memory");
}

// The two row copies: each row one rep movsw, the far side then on to its
// next row, the near side on from where the row ended.
STACK_ARGUMENTS static void CopyRows(uint16_t segment, uint16_t offset, uint16_t near, uint16_t count, uint16_t rows,
                                     uint16_t stride, bool toFar) {
  uint16_t skip = static_cast<uint16_t>(stride - 2 * count);
  for (; rows > 0; --rows) {
    uint16_t n = count;
    if (toFar)
      asm volatile("pushw %%es\n\tmovw %w3, %%es\n\trep movsw\n\tpopw %%es"
                   : "+S"(near), "+D"(offset), "+c"(n) : "r"(segment) : "memory");
    else
      asm volatile("pushw %%ds\n\tmovw %w3, %%ds\n\trep movsw\n\tpopw %%ds"
                   : "+S"(offset), "+D"(near), "+c"(n) : "r"(segment) : "memory");
    offset = static_cast<uint16_t>(offset + skip);
  }
}

STACK_ARGUMENTS void CopyRowsToFar(uint16_t segment, uint16_t offset, const void* near, uint16_t count, uint16_t rows,
                                   uint16_t stride) {
  CopyRows(segment, offset, Offset(near), count, rows, stride, true);
}

STACK_ARGUMENTS void CopyRowsFromFar(uint16_t segment, uint16_t offset, void* near, uint16_t count, uint16_t rows,
                                     uint16_t stride) {
  CopyRows(segment, offset, Offset(near), count, rows, stride, false);
}

// One lodsw for each of the three words; a count of 1 ends after the first.
STACK_ARGUMENTS void FillRun(uint16_t segment, uint16_t offset, const uint16_t* run, uint16_t count) {
  uint16_t near = Offset(run);
  asm volatile("pushw %%es\n\tmovw %w3, %%es\n\tlodsw\n\tstosw\n\tsubw $2, %%cx\n\tjb 1f\n\t"
               "lodsw\n\trep stosw\n\tlodsw\n\tstosw\n1:\n\tpopw %%es"
               : "+S"(near), "+D"(offset), "+c"(count) : "r"(segment) : "eax", "memory");
}

STACK_ARGUMENTS void CopyToFarAlternate(uint16_t segment, uint16_t offset, const void* from, uint16_t count) {
  if (count == 0) return;
  uint16_t near = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(from));
  asm volatile("pushw %%es\n\tmovw %w3, %%es\n1:\n\tlodsb\n\tstosb\n\tincw %%di\n\tloop 1b\n\tpopw %%es"
               : "+S"(near), "+D"(offset), "+c"(count) : "r"(segment) : "eax", "memory");
}

STACK_ARGUMENTS void CopyFromFarAlternate(uint16_t segment, uint16_t offset, void* to, uint16_t count) {
  if (count == 0) return;
  uint16_t near = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(to));
  asm volatile("pushw %%ds\n\tmovw %w3, %%ds\n1:\n\tlodsb\n\tincw %%si\n\tstosb\n\tloop 1b\n\tpopw %%ds"
               : "+S"(offset), "+D"(near), "+c"(count) : "r"(segment) : "eax", "memory");
}

STACK_ARGUMENTS void FillAlternate(uint16_t segment, uint16_t offset, uint8_t value, uint16_t count, uint16_t rows, uint16_t stride) {
  if (count == 0) return;
  for (; rows > 0; --rows, offset = static_cast<uint16_t>(offset + stride)) {
    uint16_t n = count, at = offset;
    asm volatile("pushw %%es\n\tmovw %w2, %%es\n1:\n\tstosb\n\tincw %%di\n\tloop 1b\n\tpopw %%es"
                 : "+D"(at), "+c"(n) : "r"(segment), "a"(value) : "memory");
  }
}

STACK_ARGUMENTS uint16_t FindByte(uint16_t segment, uint16_t offset, uint16_t count, uint8_t value) {
  if (count == 0) return offset;
  bool found;
  asm volatile("pushw %%es\n\tmovw %w3, %%es\n\trepne scasb\n\tpopw %%es"
               : "=@ccz"(found), "+D"(offset), "+c"(count) : "r"(segment), "a"(value) : "memory");
  return found ? static_cast<uint16_t>(offset - 1) : offset;
}

uint16_t FirstMcbSegment() {
  uint16_t ax = 0x5200, es, bx;
  asm volatile("pushw %%es\n\tint $0x21\n\tmovw %%es, %w1\n\tpopw %%es" : "+a"(ax), "=r"(es), "=b"(bx));
  return PeekWord(es, static_cast<uint16_t>(bx - 2));
}

// A .COM program's segment is its PSP, on every DOS version.
uint16_t OwnPspSegment() {
  uint16_t cs;
  asm volatile("movw %%cs, %0" : "=r"(cs));
  return cs;
}
