// VIDEO mode page: sets the BIOS video mode and then the active display page.
// VIDEO alone: writes the mode and the active page ("3 0") to standard output.
#include "common.h"

extern "C" int ProgramMain() {
  uint8_t length;
  const char* tail = Tail(&length);
  uint8_t numbers[2] = {0, 0}, count = 0;
  bool inNumber = false;
  for (uint8_t i = 0; i < length && tail[i] != '\r'; ++i) {
    bool digit = tail[i] >= '0' && tail[i] <= '9';
    if (digit && !inNumber && count < 2) ++count;
    if (digit && count > 0) numbers[count - 1] = static_cast<uint8_t>(numbers[count - 1] * 10 + (tail[i] - '0'));
    inNumber = digit;
  }
  Regs r = NewRegs();
  if (count > 0) {
    r.eax = numbers[0];
    IntCall(0x10, &r);
    r = NewRegs();
    r.eax = static_cast<uint32_t>(0x0500 | numbers[1]);
    IntCall(0x10, &r);
    return 0;
  }
  r.eax = 0x0F00;
  IntCall(0x10, &r);
  static char text[] = "00 0\r\n";
  uint8_t mode = static_cast<uint8_t>(r.eax & 0x7F);
  text[0] = static_cast<char>('0' + mode / 10);
  text[1] = static_cast<char>('0' + mode % 10);
  text[3] = static_cast<char>('0' + ((r.ebx >> 8) & 7));
  WriteHandle(1, text, sizeof text - 1);
  return 0;
}
