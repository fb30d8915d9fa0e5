// CLOCK hh:mm:ss: sets the time of day through the BIOS tick count (INT 1Ah
// function 01h), which DOSBox, FreeDOS and MS-DOS all take their time from;
// DOSBox ignores a time set through DOS. Ends with 1 on a malformed time.
#include "common.h"

// Two digits, then the separator when one is given; 99 stands for a fault.
static uint8_t ReadPart(const char*& at, const char* end, char separator) {
  if (end - at < 2 || at[0] < '0' || at[0] > '9' || at[1] < '0' || at[1] > '9') return 99;
  uint8_t v = static_cast<uint8_t>((at[0] - '0') * 10 + (at[1] - '0'));
  at += 2;
  if (separator && (at == end || *at++ != separator)) return 99;
  return v;
}

extern "C" int ProgramMain() {
  uint8_t length;
  const char* at = Tail(&length);
  const char* end = at + length;
  while (at != end && *at == ' ') ++at;
  uint32_t hours = ReadPart(at, end, ':');
  uint32_t minutes = ReadPart(at, end, ':');
  uint32_t seconds = ReadPart(at, end, 0);
  if (hours > 23 || minutes > 59 || seconds > 59) return 1;
  // 1573040 ticks a day, 86400 seconds: 18 and 1115/5400 ticks a second,
  // taken apart so that no product leaves 32 bits.
  uint32_t s = (hours * 60 + minutes) * 60 + seconds;
  uint32_t ticks = s * 18 + s * 1115 / 5400;
  Regs r = NewRegs();
  r.eax = 0x0100;
  r.ecx = ticks >> 16;
  r.edx = ticks & 0xFFFF;
  IntCall(0x1A, &r);
  return 0;
}
