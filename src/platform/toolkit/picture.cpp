#include "picture.h"

// The three picture letters of a format and the number each stands for.
struct PictureFields {
  char Letters[3];
  uint16_t Values[3];
};

// Each character of the picture gives one character of the text, so the
// text is written in place.
static void Format(Text& out, const Text& picture, const PictureFields& fields) {
  unsigned length = picture.Length > 40 ? 40 : picture.Length;
  out.Length = static_cast<uint8_t>(length);
  const char* from = picture.Chars;
  const char* end = from + length;
  char* to = out.Chars;
  const char* letters = fields.Letters;
  while (from < end) {
    char letter = *from;
    // The letters are small ones: with bit 5 set, a character matches one only
    // when it is that letter or its capital.
    const char* which = static_cast<const char*>(__builtin_memchr(letters, letter | 0x20, 3));
    if (!which) {
      *to++ = *from++;
      continue;
    }
    unsigned value = fields.Values[which - letters];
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
  static PictureFields fields;  // out of the frame, where it takes longer code
  fields = {{'m', 'd', 'y'}, {date.Month, date.Day, date.Year}};
  Format(out, picture, fields);
}

void FormatTime(Text& out, const Text& picture, const DosTime& time) {
  static PictureFields fields;  // out of the frame, where it takes longer code
  fields = {{'h', 'm', 's'}, {time.Hour, time.Minute, time.Second}};
  Format(out, picture, fields);
}
