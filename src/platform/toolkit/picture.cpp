#include "picture.h"

// The numbers of the three picture letters of the text being formatted.
static uint16_t Values[3];

// letters names the three picture letters whose numbers are in Values. Each
// character of the picture gives one character of the text, so the text is
// written in place.
static void Format(Text& out, const Text& picture, const char* letters) {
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
    unsigned value = Values[which - letters];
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
  Values[0] = date.Month;
  Values[1] = date.Day;
  Values[2] = date.Year;
  Format(out, picture, "mdy");
}

void FormatTime(Text& out, const Text& picture, const DosTime& time) {
  Values[0] = time.Hour;
  Values[1] = time.Minute;
  Values[2] = time.Second;
  Format(out, picture, "hms");
}
