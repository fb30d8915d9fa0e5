// VIDEO mode page [font [row]]: sets the BIOS video mode and then the active
// display page; a font of 8, 14 or 16 lines then loads the video BIOS's font
// of that height (INT 10h 1112h, 1111h, 1114h), which gives the text screen
// as many rows as fit (50, 28, 25 on a VGA), and a row puts the cursor at the
// start of that row (1-based). Numbers are decimal: mode 84 is 54h.
// VIDEO alone: writes the mode and the active page ("03 0") to standard output.
#include "common.h"

extern "C" int ProgramMain() {
  uint8_t length;
  const char* tail = Tail(&length);
  uint8_t numbers[4] = {0, 0, 0, 0}, count = 0;
  bool inNumber = false;
  for (uint8_t i = 0; i < length && tail[i] != '\r'; ++i) {
    bool digit = tail[i] >= '0' && tail[i] <= '9';
    if (digit && !inNumber && count < 4) ++count;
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
    uint8_t font = numbers[2] == 8 ? 0x12 : numbers[2] == 14 ? 0x11 : numbers[2] == 16 ? 0x14 : 0;
    if (font != 0) {
      r = NewRegs();
      r.eax = 0x1100u | font;
      r.ebx = 0;  // block 0
      IntCall(0x10, &r);
    }
    if (numbers[3] != 0) {
      r = NewRegs();
      r.eax = 0x0200;
      r.ebx = static_cast<uint32_t>(numbers[1] << 8);
      r.edx = static_cast<uint32_t>((numbers[3] - 1) << 8);
      IntCall(0x10, &r);
    }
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
