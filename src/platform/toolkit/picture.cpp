#include "picture.h"

static char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// letters names the three picture letters whose numbers are in values.
static void Format(Text& out, const Text& picture, const char* letters, const uint16_t* values) {
  TextClear(out);
  uint8_t length = picture.Length > 40 ? 40 : picture.Length;
  uint8_t i = 0;
  while (i < length) {
    char letter = picture.Chars[i];
    uint8_t which = 0;
    while (which < 3 && letters[which] != Lower(letter)) ++which;
    if (which == 3) {
      TextAppendChar(out, letter);
      ++i;
      continue;
    }
    uint16_t value = values[which];
    uint8_t run = 1;
    while (i + run < length && picture.Chars[i + run] == letter) ++run;
    char digits[40];
    for (uint8_t k = run; k > 0; --k) {
      if (value != 0) {
        digits[k - 1] = static_cast<char>('0' + value % 10);
        value = static_cast<uint16_t>(value / 10);
      } else {
        digits[k - 1] = (letter >= 'a' && letter <= 'z') ? '0' : ' ';
      }
    }
    if (digits[run - 1] == ' ') digits[run - 1] = '0';  // a zero value still shows one digit
    for (uint8_t k = 0; k < run; ++k) TextAppendChar(out, digits[k]);
    i = static_cast<uint8_t>(i + run);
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
