// ENVROOM: writes the size of two environment blocks and the bytes their
// strings use (each with its zero, without the final zero) to the standard
// output: first the block of the program that started it (the shell that runs
// the batch file), then its own copy. Run under the name of another program
// of the same path length, it sees the copy DOS would give that program.
#include "common.h"

static char Line[32];
static uint8_t LineLength;

static void PutNumber(uint16_t n) {
  char digits[6];
  uint8_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n = static_cast<uint16_t>(n / 10);
  } while (n != 0);
  while (count != 0) Line[LineLength++] = digits[--count];
}

static void PutBlock(uint16_t psp) {
  uint16_t env = PeekWord(psp, 0x2C);
  uint16_t size = static_cast<uint16_t>(PeekWord(static_cast<uint16_t>(env - 1), 3) * 16);
  uint16_t used = 0;
  while (used < size && PeekByte(env, used) != 0) {
    while (used < size && PeekByte(env, used) != 0) ++used;
    ++used;
  }
  LineLength = 0;
  PutNumber(size);
  Line[LineLength++] = ' ';
  PutNumber(used);
  Line[LineLength++] = '\r';
  Line[LineLength++] = '\n';
  WriteHandle(1, Line, LineLength);
}

extern "C" int ProgramMain() {
  Regs r = NewRegs();
  r.eax = 0x6200;
  IntCall(0x21, &r);
  uint16_t own = static_cast<uint16_t>(r.ebx);
  PutBlock(PeekWord(own, 0x16));
  PutBlock(own);
  return 0;
}
