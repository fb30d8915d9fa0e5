// STAMP tag [key ...]: puts the keys (hex, scan code high) into the BIOS
// keyboard buffer, then appends one time stamp to C:\STAMPS.BIN (none for the
// tag "-"): the tag byte, the PIT channel 0 status and count latched together
// by one read-back command, and the BIOS tick count they belong to (8 bytes).
#include "tool.h"

struct Stamp {
  uint8_t Tag, Status;
  uint16_t Count;
  uint16_t TicksLow, TicksHigh;
};
static_assert(sizeof(Stamp) == 8, "record layout read by the host");

static Stamp Now;

// The tick count is read on both sides of the latch; a tick between them
// means the count may belong to either, so the reading is taken again.
static void TakeStamp() {
  for (;;) {
    uint16_t low = PeekWord(0x40, 0x6C), high = PeekWord(0x40, 0x6E);
    uint8_t status, countLow, countHigh;
    asm volatile(
        "cli\n\t"
        "movb $0xC2, %%al\n\t"
        "outb %%al, $0x43\n\t"
        "inb $0x40, %%al\n\t"
        "movb %%al, %0\n\t"
        "inb $0x40, %%al\n\t"
        "movb %%al, %1\n\t"
        "inb $0x40, %%al\n\t"
        "movb %%al, %2\n\t"
        "sti"
        : "=m"(status), "=m"(countLow), "=m"(countHigh)
        :
        : "eax");
    if (PeekWord(0x40, 0x6C) == low && PeekWord(0x40, 0x6E) == high) {
      Now.Status = status;
      Now.Count = static_cast<uint16_t>(countLow | (countHigh << 8));
      Now.TicksLow = low;
      Now.TicksHigh = high;
      return;
    }
  }
}

extern "C" int ProgramMain() {
  char* tail = Tail();
  char* tag = Word(&tail);
  while (char* key = Word(&tail)) {
    uint16_t code = Hex(key);
    uint16_t ax = 0x0500;
    asm volatile("int $0x16" : "+a"(ax) : "c"(code) : "cc", "memory");
  }
  if (!tag || tag[0] == '-') return 0;
  TakeStamp();
  Now.Tag = static_cast<uint8_t>(tag[0]);
  return Append("C:\\STAMPS.BIN", &Now, sizeof Now) ? 0 : 1;
}
