// KEYS code ... [/W ticks code ...] [/I code ...] [/E ticks code ...]
// Puts key codes (hex, scan code high, character low) into the BIOS keyboard
// buffer. Codes before any /W or /I go in at once (INT 16h function 05h); a
// /W n makes the following codes arrive n timer ticks after the start, through
// a resident INT 1Ch handler, so they can answer a wait that first empties the
// buffer. After /I each code waits for a program that waits for a key: it goes
// in at an idle call (INT 28h) made while the buffer is empty, one code a
// call. That holds however slowly the machine runs up to the wait. A code
// 0000 there is Ctrl-Break as the BIOS gives it: the break flag at 0040:0071h
// set, the buffer emptied, INT 1Bh (where DOS notes a break), then 0000h
// stored. After /E n each code goes in as a user would type it, once the
// program has taken the one before: when the buffer has stayed empty n timer
// ticks, or at once at an idle call made while the buffer is empty.
#include "common.h"

struct Pending {
  uint16_t Tick, Code;
};

extern "C" {
Pending PendingKeys[64];
volatile uint16_t PendingCount, PendingNext, TickCount;
volatile uint16_t EmptyTicks, EmptyGap;  // for the codes after /E
uint16_t OldTimer[2], OldIdle[2];  // offset, segment: far pointers
void TimerHandler();
void IdleHandler();
}

const uint16_t kOnIdle = 0xFFFF;  // in place of a tick: the code waits for an idle call
const uint16_t kWhenEmpty = 0xFFFE;  // or for an idle call or the buffer empty a while

// The handlers run at interrupt time: store what is due, then chain on.
// StoreKey puts DX into the BIOS buffer (ES = 40h) and takes it off the list,
// after a Ctrl-Break's steps for 0000h; ZF set: the buffer was full.
asm(R"(
    .code16
    .text
    # Registers saved, DS on our data, ES on the BIOS data area.
    .macro EnterHandler
    pushw %ds
    pushw %es
    pushaw
    movw %cs, %ax
    movw %ax, %ds
    movw $0x40, %ax
    movw %ax, %es
    .endm
    .macro LeaveHandler
    popaw
    popw %es
    popw %ds
    .endm
StoreKey:
    testw %dx, %dx
    jnz 3f
    orb $0x80, %es:0x71
    movw %es:0x80, %ax
    movw %ax, %es:0x1A
    movw %ax, %es:0x1C
    pushaw
    pushw %es
    int $0x1B
    popw %es
    popaw
3:
    movw %es:0x1C, %di
    movw %di, %bx
    addw $2, %bx
    cmpw %es:0x82, %bx
    jb 1f
    movw %es:0x80, %bx
1:
    cmpw %es:0x1A, %bx
    je 2f
    movw %dx, %es:(%di)
    movw %bx, %es:0x1C
    incw PendingNext
2:
    ret

    .globl TimerHandler
TimerHandler:
    EnterHandler
    incw TickCount
1:
    movw PendingNext, %si
    cmpw PendingCount, %si
    jae 3f
    shlw $2, %si
    movw PendingKeys(%si), %ax
    cmpw $0xFFFE, %ax
    je 4f
    cmpw TickCount, %ax
    ja 3f
    movw PendingKeys+2(%si), %dx
    call StoreKey
    jne 1b
3:
    LeaveHandler
    ljmp *%cs:OldTimer
    # A code for the buffer empty a while: count the ticks it stays empty.
4:
    movw %es:0x1A, %ax
    cmpw %es:0x1C, %ax
    je 5f
    movw $0, EmptyTicks
    jmp 3b
5:
    incw EmptyTicks
    movw EmptyTicks, %ax
    cmpw EmptyGap, %ax
    jb 3b
    movw $0, EmptyTicks
    movw PendingKeys+2(%si), %dx
    call StoreKey
    jmp 3b

    .globl IdleHandler
IdleHandler:
    EnterHandler
    movw PendingNext, %si
    cmpw PendingCount, %si
    jae 3f
    shlw $2, %si
    cmpw $0xFFFE, PendingKeys(%si)
    jb 3f
    movw %es:0x1A, %ax
    cmpw %es:0x1C, %ax
    jne 3f
    movw $0, EmptyTicks
    movw PendingKeys+2(%si), %dx
    call StoreKey
3:
    LeaveHandler
    ljmp *%cs:OldIdle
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
  uint16_t delay = 0, mark = 0;  // mark: kOnIdle or kWhenEmpty after /I or /E
  bool waitNumber = false, gapNumber = false, anyIdle = false;
  PendingCount = PendingNext = TickCount = EmptyTicks = EmptyGap = 0;
  for (uint8_t i = 0; i < length;) {
    while (i < length && tail[i] == ' ') ++i;
    if (i >= length || tail[i] == '\r') break;
    if (tail[i] == '/' && (tail[i + 1] == 'W' || tail[i + 1] == 'w')) {
      i = static_cast<uint8_t>(i + 2);
      waitNumber = true;
      mark = 0;
      continue;
    }
    if (tail[i] == '/' && (tail[i + 1] == 'I' || tail[i + 1] == 'i')) {
      i = static_cast<uint8_t>(i + 2);
      mark = kOnIdle;
      anyIdle = true;
      continue;
    }
    if (tail[i] == '/' && (tail[i + 1] == 'E' || tail[i + 1] == 'e')) {
      i = static_cast<uint8_t>(i + 2);
      mark = kWhenEmpty;
      gapNumber = anyIdle = true;
      continue;
    }
    uint16_t value = 0, digit;
    bool decimal = waitNumber || gapNumber;
    while (i < length && tail[i] != ' ' && tail[i] != '\r') {
      if (decimal) value = static_cast<uint16_t>(value * 10 + (tail[i] - '0'));
      else if (HexDigit(tail[i], &digit)) value = static_cast<uint16_t>(value * 16 + digit);
      ++i;
    }
    if (waitNumber) {
      delay = static_cast<uint16_t>(delay + value);
      waitNumber = false;
    } else if (gapNumber) {
      EmptyGap = value;
      gapNumber = false;
    } else if (delay == 0 && mark == 0) {
      PushKey(value);
    } else if (PendingCount < 64) {
      PendingKeys[PendingCount].Tick = mark != 0 ? mark : delay;
      PendingKeys[PendingCount].Code = value;
      PendingCount = static_cast<uint16_t>(PendingCount + 1);
    }
  }
  if (PendingCount == 0) return 0;
  HookInterrupt(0x1C, &TimerHandler, OldTimer);
  if (anyIdle) HookInterrupt(0x28, &IdleHandler, OldIdle);
  StayResident();
  return 0;
}
