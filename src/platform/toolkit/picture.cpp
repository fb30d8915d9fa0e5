#include "picture.h"

static char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// value_of returns false for characters that are not picture letters.
template <typename ValueOf>
static void Format(Text& out, const Text& picture, ValueOf value_of) {
  TextClear(out);
  uint8_t length = picture.Length > 40 ? 40 : picture.Length;
  uint8_t i = 0;
  while (i < length) {
    char letter = picture.Chars[i];
    uint16_t value;
    if (!value_of(Lower(letter), &value)) {
      TextAppendChar(out, letter);
      ++i;
      continue;
    }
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
  Format(out, picture, [&](char c, uint16_t* v) {
    if (c == 'm') *v = date.Month;
    else if (c == 'd') *v = date.Day;
    else if (c == 'y') *v = date.Year;
    else return false;
    return true;
  });
}

void FormatTime(Text& out, const Text& picture, const DosTime& time) {
  Format(out, picture, [&](char c, uint16_t* v) {
    if (c == 'h') *v = time.Hour;
    else if (c == 'm') *v = time.Minute;
    else if (c == 's') *v = time.Second;
    else return false;
    return true;
  });
}
