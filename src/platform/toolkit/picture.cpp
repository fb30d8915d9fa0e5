#include "picture.h"
#include "../stackargs.h"

// letters names the three picture letters whose numbers are in values. Each
// character of the picture gives one character of the text, so the text is
// written in place.
STACK_ARGUMENTS static void Format(Text& out, const Text& picture, const char* letters, const uint16_t* values) {
  unsigned length = picture.Length > 40 ? 40 : picture.Length;
  out.Length = static_cast<uint8_t>(length);
  const char* from = picture.Chars;
  const char* end = from + length;
  char* to = out.Chars;
  while (from < end) {
    char letter = *from;
    // The letters are small ones: with bit 5 set, a character matches one only
    // when it is that letter or its capital.
    const char* which = static_cast<const char*>(__builtin_memchr(letters, letter | 0x20, 3));
    if (!which) {
      *to++ = *from++;
      continue;
    }
    unsigned value = values[which - letters];
    char* first = to;
    while (from < end && *from == letter) ++from, ++to;
    char pad = letter >= 'a' ? '0' : ' ';
    for (char* at = to; at > first;) {
      unsigned rest = value / 10;
      *--at = value != 0 ? static_cast<char>('0' + (value - rest * 10)) : pad;
      value = rest;
    }
    if (to[-1] == ' ') to[-1] = '0';  // a zero value still shows one digit
  }
}

void FormatDate(Text& out, const Text& picture, const DosDate& date) {
  const uint16_t values[3] = {date.Month, date.Day, date.Year};
  Format(out, picture, "mdy", values);
}

void FormatTime(Text& out, const Text& picture, const DosTime& time) {
  const uint16_t values[3] = {time.Hour, time.Minute, time.Second};
  Format(out, picture, "hms", values);
}
