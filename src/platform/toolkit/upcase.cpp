#include "upcase.h"
#include "../dos.h"

static uint8_t UpTable[38];  // for 80h..A5h

void ResetUpCaseTable() {
  for (uint8_t i = 0; i < 38; ++i) UpTable[i] = static_cast<uint8_t>(0x80 + i);
  static const uint8_t kPairs[][2] = {
      {0x81, 0x9A}, {0x82, 0x45}, {0x88, 0x45}, {0x89, 0x45}, {0x8A, 0x45}, {0x83, 0x41},
      {0x85, 0x41}, {0xA0, 0x41}, {0x84, 0x8E}, {0x86, 0x8F}, {0x87, 0x80}, {0x8B, 0x49},
      {0x8C, 0x49}, {0x8D, 0x49}, {0xA1, 0x49}, {0x91, 0x92}, {0x93, 0x4F}, {0x95, 0x4F},
      {0xA2, 0x4F}, {0x94, 0x99}, {0x96, 0x55}, {0x97, 0x55}, {0xA3, 0x55}, {0x98, 0x59},
      {0xA4, 0xA5}};
  for (const auto& p : kPairs) UpTable[p[0] - 0x80] = p[1];
}

void RefillUpCaseTable() {
  if ((DosVersion() >> 8) < 3 || !DosCaseMapAvailable()) return;
  for (uint8_t i = 0; i < 38; ++i) UpTable[i] = DosCaseMapCall(static_cast<uint8_t>(0x80 + i));
}

char UpCase(char c) {
  uint8_t u = static_cast<uint8_t>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
  if (u >= 0x80 && u <= 0xA5) return static_cast<char>(UpTable[u - 0x80]);
  return c;
}

void UpCaseText(Text& t) {
  for (uint8_t i = 0; i < t.Length; ++i) t.Chars[i] = UpCase(t.Chars[i]);
}

bool UpCasesOnlyItself(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return false;
  for (uint8_t i = 0; i < 38; ++i)
    if (UpTable[i] == static_cast<uint8_t>(c) && 0x80 + i != static_cast<uint8_t>(c)) return false;
  return true;
}
