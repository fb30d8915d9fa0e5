#include "text.h"
#include "../stackargs.h"

uint16_t StringLength(const char* cstring) {
  uint16_t length = 0;
  while (cstring[length]) ++length;
  return length;
}

void TextClear(Text& t) { t.Length = 0; }

void TextSet(Text& t, const char* cstring) {
  t.Length = 0;
  TextAppend(t, cstring);
}

void TextAppend(Text& t, const char* cstring) { TextAppendRun(t, cstring, StringLength(cstring)); }

void TextAppendChar(Text& t, char c) {
  if (t.Length < 255) t.Chars[t.Length++] = c;
}

void TextAppendRun(Text& t, const char* chars, uint16_t count) {
  uint16_t room = static_cast<uint16_t>(255 - t.Length);
  if (count > room) count = room;
  __builtin_memcpy(t.Chars + t.Length, chars, count);
  t.Length = static_cast<uint8_t>(t.Length + count);
}

void TextAppendText(Text& t, const Text& other) { TextAppendRun(t, other.Chars, other.Length); }

void TextAppendNumber(Text& t, uint16_t value) {
  char digits[5];
  char* first = digits + sizeof digits;
  do {
    *--first = static_cast<char>('0' + value % 10);
    value = static_cast<uint16_t>(value / 10);
  } while (value != 0);
  TextAppendRun(t, first, static_cast<uint16_t>(digits + sizeof digits - first));
}

void TextCut(Text& t, uint16_t limit) {
  if (t.Length > limit) t.Length = static_cast<uint8_t>(limit);
}

uint8_t TextFindChar(const Text& t, char c) {
  const char* hit = static_cast<const char*>(__builtin_memchr(t.Chars, c, t.Length));
  return hit ? static_cast<uint8_t>(hit - t.Chars + 1) : 0;
}

bool TextEquals(const Text& t, const char* cstring) {
  uint8_t i = 0;
  for (; i < t.Length; ++i)
    if (cstring[i] != t.Chars[i] || cstring[i] == 0) return false;
  return cstring[i] == 0;
}

STACK_ARGUMENTS void TextCopy(Text& into, const Text& t, uint8_t position, uint8_t count) {
  into.Length = 0;
  if (position < 1) position = 1;
  if (position > t.Length) return;
  uint16_t left = t.Length - position + 1u;
  TextAppendRun(into, t.Chars + position - 1, count < left ? count : left);
}

void TextToCString(const Text& t, char* buffer) {
  __builtin_memcpy(buffer, t.Chars, t.Length);
  buffer[t.Length] = 0;
}
