// What the benchmark tools share: the command tail, a few DOS calls, far memory.
#pragma once
#include <stdint.h>

inline uint16_t Near(const void* p) { return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(p)); }

// The command tail, NUL-terminated in place of its CR.
inline char* Tail() {
  uintptr_t at = 0x80;
  asm("" : "+r"(at));  // a fixed address the compiler must not reason about
  char* tail = reinterpret_cast<char*>(at);
  uint8_t length = static_cast<uint8_t>(tail[0]);
  if (length > 126) length = 126;
  tail[1 + length] = 0;
  for (uint8_t i = 1; i <= length; ++i)
    if (tail[i] == '\r') tail[i] = 0;
  return tail + 1;
}

// The next blank-separated word of s (NUL-terminated in place); null when none.
inline char* Word(char** s) {
  char* p = *s;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p == 0) return nullptr;
  char* w = p;
  while (*p && *p != ' ' && *p != '\t') ++p;
  if (*p) *p++ = 0;
  *s = p;
  return w;
}

inline uint16_t Hex(const char* s) {
  uint16_t v = 0;
  for (; *s; ++s) {
    char c = *s;
    uint16_t d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : 0;
    v = static_cast<uint16_t>(v * 16 + d);
  }
  return v;
}

// INT 21h with AX, BX, CX, DX; AX back, carry as the result.
inline bool Dos(uint16_t& ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
  bool carry;
  asm volatile("int $0x21" : "=@ccc"(carry), "+a"(ax), "+b"(bx), "+c"(cx), "+d"(dx) : : "memory");
  return !carry;
}

inline uint16_t PeekWord(uint16_t segment, uint16_t offset) {
  uint16_t v;
  asm volatile("movw %w1, %%fs\n\tmovw %%fs:(%w2), %0" : "=r"(v) : "r"(segment), "b"(offset) : "memory");
  return v;
}
inline void PokeWord(uint16_t segment, uint16_t offset, uint16_t value) {
  asm volatile("movw %w0, %%fs\n\tmovw %w2, %%fs:(%w1)" : : "r"(segment), "b"(offset), "r"(value) : "memory");
}

// Appends bytes to a file, creating it when it does not exist yet.
inline bool Append(const char* name, const void* bytes, uint16_t count) {
  uint16_t ax = 0x3D01;
  if (!Dos(ax, 0, 0, Near(name))) {
    ax = 0x3C00;
    if (!Dos(ax, 0, 0, Near(name))) return false;
  }
  uint16_t handle = ax;
  ax = 0x4202;
  Dos(ax, handle, 0, 0);
  ax = 0x4000;
  bool ok = Dos(ax, handle, count, Near(bytes)) && ax == count;
  ax = 0x3E00;
  Dos(ax, handle);
  return ok;
}
