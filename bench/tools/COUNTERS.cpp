// COUNTERS /I         hooks INT 21h and INT 33h and stays resident: every
//                     read call (AH = 3Fh) and every mouse call is counted
//                     in the inter-application area at 0000:04F0 and 04F2.
// COUNTERS /P         zeroes the counts and paints the free part of its own
//                     segment, from the end of its image to near its stack.
// COUNTERS /R tag end reads the counts and the lowest painted byte at or above
//                     end (hex) that a program run since /P has changed, and
//                     appends "tag reads mouse-calls stack-bytes" to C:\PROBE.TXT.
// /P and /R must run at the segment the measured program ran at; /P notes its
// own at 0000:04F4 and /R reports a stack of 65535 bytes when it differs.
#include "tool.h"

extern "C" {
uint16_t Old21[2], Old33[2];  // offset, segment
void Int21Hook();
void Int33Hook();
extern char __bss_end[];
}

asm(R"(
    .code16
    .text
    .globl Int21Hook, Int33Hook
Int21Hook:
    pushfw
    cmpb $0x3F, %ah
    jne 1f
    pushw %ds
    pushw $0
    popw %ds
    incw 0x4F0
    popw %ds
1:  popfw
    ljmp *%cs:Old21
Int33Hook:
    pushfw
    pushw %ds
    pushw $0
    popw %ds
    incw 0x4F2
    popw %ds
    popfw
    ljmp *%cs:Old33
    .code16gcc
)");

const uint8_t kPaint = 0xA5;

static uint16_t OwnSegment() {
  uint16_t cs;
  asm volatile("movw %%cs, %0" : "=r"(cs));
  return cs;
}

static void Hook(uint8_t number, uint16_t* old, void (*handler)()) {
  uint16_t es, bx;
  asm volatile("int $0x21\n\tmovw %%es, %0" : "=r"(es), "=b"(bx) : "a"(static_cast<uint16_t>(0x3500 | number)) : "cc", "memory");
  old[0] = bx;
  old[1] = es;
  uint16_t ax = static_cast<uint16_t>(0x2500 | number);
  Dos(ax, 0, 0, Near(reinterpret_cast<const void*>(handler)));
}

static void AppendNumber(char*& p, uint16_t v) {
  char digits[6];
  uint8_t n = 0;
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v = static_cast<uint16_t>(v / 10);
  } while (v);
  while (n) *p++ = digits[--n];
}

extern "C" int ProgramMain() {
  char* tail = Tail();
  char* mode = Word(&tail);
  if (!mode || mode[0] != '/') return 1;
  char m = static_cast<char>(mode[1] & ~0x20);
  if (m == 'I') {
    PokeWord(0, 0x4F0, 0);
    PokeWord(0, 0x4F2, 0);
    Hook(0x21, Old21, Int21Hook);
    Hook(0x33, Old33, Int33Hook);
    uint16_t ax = 0x3100;
    Dos(ax, 0, 0, static_cast<uint16_t>((Near(__bss_end) + 15) / 16));
    return 1;
  }
  if (m == 'P') {
    PokeWord(0, 0x4F0, 0);
    PokeWord(0, 0x4F2, 0);
    PokeWord(0, 0x4F4, OwnSegment());
    uint16_t sp;
    asm volatile("movw %%sp, %0" : "=r"(sp));
    for (uint16_t at = static_cast<uint16_t>((Near(__bss_end) + 15) & ~15); at < sp - 256; ++at)
      *reinterpret_cast<volatile uint8_t*>(static_cast<uintptr_t>(at)) = kPaint;
    return 0;
  }
  if (m != 'R') return 1;
  uint16_t reads = PeekWord(0, 0x4F0), mouse = PeekWord(0, 0x4F2);
  char* tag = Word(&tail);
  char* end = Word(&tail);
  if (!tag || !end) return 1;
  uint16_t from = Hex(end), stack = 0xFFFF;
  if (PeekWord(0, 0x4F4) == OwnSegment()) {
    stack = 0;
    for (uint16_t at = from; at < 0xFF00; ++at)
      if (*reinterpret_cast<volatile uint8_t*>(static_cast<uintptr_t>(at)) != kPaint) {
        stack = static_cast<uint16_t>(0xFFFE - at);
        break;
      }
  }
  static char line[64];
  char* p = line;
  while (*tag) *p++ = *tag++;
  *p++ = ' ';
  AppendNumber(p, reads);
  *p++ = ' ';
  AppendNumber(p, mouse);
  *p++ = ' ';
  AppendNumber(p, stack);
  *p++ = '\r';
  *p++ = '\n';
  return Append("C:\\PROBE.TXT", line, static_cast<uint16_t>(p - line)) ? 0 : 1;
}
