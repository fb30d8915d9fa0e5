// The few routines the compiler may call on its own, and memchr for the menu
// reader: string instructions, one repetition per byte (DS = ES, direction
// flag clear, as the start-up leaves them).
#include <stddef.h>

extern "C" {
void* memset(void* d, int c, size_t n) {
  void* p = d;
  asm volatile("rep stosb" : "+D"(p), "+c"(n) : "a"(c) : "memory");
  return d;
}
void* memcpy(void* d, const void* s, size_t n) {
  void* p = d;
  asm volatile("rep movsb" : "+D"(p), "+S"(s), "+c"(n) : : "memory");
  return d;
}
void* memmove(void* d, const void* s, size_t n) {
  if (n == 0) return d;
  const char* q = static_cast<const char*>(s);
  char* p = static_cast<char*>(d);
  if (p < q) {
    asm volatile("rep movsb" : "+D"(p), "+S"(q), "+c"(n) : : "memory");
  } else {
    p += n - 1;
    q += n - 1;
    asm volatile("std\n\trep movsb\n\tcld" : "+D"(p), "+S"(q), "+c"(n) : : "memory");
  }
  return d;
}
int memcmp(const void* a, const void* b, size_t n) {
  const unsigned char* p = static_cast<const unsigned char*>(a);
  const unsigned char* q = static_cast<const unsigned char*>(b);
  for (; n; --n, ++p, ++q)
    if (*p != *q) return *p - *q;
  return 0;
}
void* memchr(const void* s, int c, size_t n) {
  if (n == 0) return nullptr;
  const char* p = static_cast<const char*>(s);
  bool found;
  // The scan reads up to the whole segment from s.
  asm("repne scasb" : "=@ccz"(found), "+D"(p), "+c"(n) : "a"(c), "m"(*static_cast<const char(*)[0x10000]>(s)));
  return found ? const_cast<char*>(p - 1) : nullptr;
}
}
