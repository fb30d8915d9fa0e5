// KEYS code ... [/W ticks code ...]
// Puts key codes (hex, scan code high, character low) into the BIOS keyboard
// buffer. Codes before any /W go in at once (INT 16h function 05h); a /W n
// makes the following codes arrive n timer ticks later, through a resident
// INT 1Ch handler, so they can answer a wait that first empties the buffer.
#include "common.h"

struct Pending {
  uint16_t Tick, Code;
};

extern "C" {
Pending PendingKeys[64];
volatile uint16_t PendingCount, PendingNext, TickCount;
uint16_t OldTimer[2];  // offset, segment: one far pointer
void TimerHandler();
}

// The handler runs at interrupt time: store what is due, then chain on.
asm(R"(
    .code16
    .text
    .globl TimerHandler
TimerHandler:
    pushw %ds
    pushw %es
    pushaw
    movw %cs, %ax
    movw %ax, %ds
    movw $0x40, %ax
    movw %ax, %es
    incw TickCount
1:
    movw PendingNext, %si
    cmpw PendingCount, %si
    jae 3f
    shlw $2, %si
    movw PendingKeys(%si), %ax
    cmpw TickCount, %ax
    ja 3f
    movw PendingKeys+2(%si), %dx
    movw %es:0x1C, %di
    movw %di, %bx
    addw $2, %bx
    cmpw %es:0x82, %bx
    jb 2f
    movw %es:0x80, %bx
2:
    cmpw %es:0x1A, %bx
    je 3f
    movw %dx, %es:(%di)
    movw %bx, %es:0x1C
    incw PendingNext
    jmp 1b
3:
    popaw
    popw %es
    popw %ds
    ljmp *%cs:OldTimer
    .code16gcc
)");

static void PushKey(uint16_t code) {
  Regs r = NewRegs();
  r.eax = 0x0500;
  r.ecx = code;
  IntCall(0x16, &r);
}

extern "C" int ProgramMain() {
  uint8_t length;
  const char* tail = Tail(&length);
  uint16_t delay = 0;
  bool waitNumber = false;
  PendingCount = PendingNext = TickCount = 0;
  for (uint8_t i = 0; i < length;) {
    while (i < length && tail[i] == ' ') ++i;
    if (i >= length || tail[i] == '\r') break;
    if (tail[i] == '/' && (tail[i + 1] == 'W' || tail[i + 1] == 'w')) {
      i = static_cast<uint8_t>(i + 2);
      waitNumber = true;
      continue;
    }
    uint16_t value = 0, digit;
    bool decimal = waitNumber;
    while (i < length && tail[i] != ' ' && tail[i] != '\r') {
      if (decimal) value = static_cast<uint16_t>(value * 10 + (tail[i] - '0'));
      else if (HexDigit(tail[i], &digit)) value = static_cast<uint16_t>(value * 16 + digit);
      ++i;
    }
    if (waitNumber) {
      delay = static_cast<uint16_t>(delay + value);
      waitNumber = false;
    } else if (delay == 0) {
      PushKey(value);
    } else if (PendingCount < 64) {
      PendingKeys[PendingCount].Tick = delay;
      PendingKeys[PendingCount].Code = value;
      PendingCount = static_cast<uint16_t>(PendingCount + 1);
    }
  }
  if (PendingCount == 0) return 0;
  StayOnTimer(&TimerHandler, OldTimer);
  return 0;
}
