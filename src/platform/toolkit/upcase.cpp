#include "upcase.h"
#include "../dos.h"

static uint8_t UpTable[38];  // for 80h..A5h

// Code page 437's capitals for 80h..A5h, where DOS gives no case map.
static const uint8_t kUpTable437[38] = {
    0x80, 0x9A, 0x45, 0x41, 0x8E, 0x41, 0x8F, 0x80,
    0x45, 0x45, 0x45, 0x49, 0x49, 0x49, 0x8E, 0x8F,
    0x90, 0x92, 0x92, 0x4F, 0x99, 0x4F, 0x55, 0x55,
    0x59, 0x99, 0x9A, 0x9B, 0x9C, 0x9D, 0x9E, 0x9F,
    0x41, 0x49, 0x4F, 0x55, 0xA5, 0xA5
};

void ResetUpCaseTable() { __builtin_memcpy(UpTable, kUpTable437, sizeof UpTable); }

void RefillUpCaseTable() {
  if ((DosVersion() >> 8) < 3 || !DosCaseMapAvailable()) return;
  for (uint8_t i = 0; i < 38; ++i) UpTable[i] = DosCaseMapCall(static_cast<uint8_t>(0x80 + i));
}

char UpCaseAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

char UpCase(char c) {
  uint8_t u = static_cast<uint8_t>(c);
  if (u >= 0x80 && u <= 0xA5) return static_cast<char>(UpTable[u - 0x80]);
  return UpCaseAscii(c);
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
