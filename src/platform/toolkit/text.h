// The one string type: length-prefixed, at most 255 characters of code page 437.
// Every append cuts at the limit; nothing is ever rejected.
#pragma once
#include <stddef.h>
#include <stdint.h>

struct Text {
  uint8_t Length;
  char Chars[255];
  Text() = default;
  Text(const Text&) = default;
  // An assignment copies the characters in use only.
  Text& operator=(const Text& other) {
    if (this != &other) __builtin_memcpy(this, &other, other.Length + 1u);
    return *this;
  }
};

// The characters of a NUL-terminated string before its NUL.
uint16_t StringLength(const char* cstring);

void TextClear(Text& t);
void TextSet(Text& t, const char* cstring);
void TextAppend(Text& t, const char* cstring);
void TextAppendChar(Text& t, char c);
void TextAppendRun(Text& t, const char* chars, uint16_t count);
void TextAppendText(Text& t, const Text& other);
void TextAppendNumber(Text& t, uint16_t value);  // every number shown fits 16 bits
void TextCut(Text& t, uint16_t limit);
// 1-based position of the first occurrence, 0 when absent.
uint8_t TextFindChar(const Text& t, char c);
bool TextEquals(const Text& t, const char* cstring);
// The part of t from position (1-based) with at most count characters.
void TextCopy(Text& into, const Text& t, uint8_t position, uint8_t count);
// Writes a NUL-terminated copy into buffer (which holds 256 bytes).
void TextToCString(const Text& t, char* buffer);

inline char TextAt(const Text& t, uint16_t position) {  // 1-based; 0 past the end
  return (position >= 1 && position <= t.Length) ? t.Chars[position - 1] : 0;
}
