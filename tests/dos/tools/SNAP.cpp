// SNAP /W ticks   copies the text screen (B000h in mode 7, B800h otherwise)
//                 and the cursor into a resident buffer that many timer ticks
//                 later, while other programs run.
// SNAP file       writes that copy (4000 bytes and the cursor's column and
//                 row, 0-based, as SCRDUMP does) into file.
// The resident copy is found again through interrupt vector 65h.
#include "common.h"

extern "C" {
struct Snapshot {
  char Signature[4];
  uint16_t Due, Ticks, Done;
  uint8_t Cells[4002];
};
Snapshot Snap;
uint16_t OldTimer[2];  // offset, segment: one far pointer
void TimerHandler();
}

static const uint8_t kLocator = 0x65;

// At interrupt time: count, copy once when due, chain on.
asm(R"(
    .code16
    .text
    .globl TimerHandler
TimerHandler:
    pushw %ds
    pushw %es
    pushaw
    cld
    movw %cs, %ax
    movw %ax, %es
    incw %es:Snap+6
    cmpw $0, %es:Snap+8
    jne 1f
    movw %es:Snap+6, %ax
    cmpw %es:Snap+4, %ax
    jb 1f
    movw $0x40, %ax
    movw %ax, %ds
    movw $0xB800, %ax
    cmpb $7, 0x49
    jne 2f
    movw $0xB000, %ax
2:
    movw %ax, %ds
    xorw %si, %si
    movw $Snap+10, %di
    movw $2000, %cx
    rep movsw
    movw $0x40, %ax
    movw %ax, %ds
    movw 0x50, %ax
    stosw
    movw $1, %es:Snap+8
1:
    popaw
    popw %es
    popw %ds
    ljmp *%cs:OldTimer
    .code16gcc
)");

extern "C" char __bss_end[];

static uint8_t FarByte(uint16_t segment, uint16_t offset) {
  uint8_t v;
  uint32_t o = offset;
  asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%2), %0" : "=q"(v) : "r"(segment), "r"(o) : "memory");
  return v;
}

static uint8_t Copy[4002];

static int Save(const char* name) {
  Regs r = NewRegs();
  r.eax = 0x3500 | kLocator;
  IntCall(0x21, &r);
  uint16_t segment = r.es, at = static_cast<uint16_t>(r.ebx);
  if (segment == 0 || FarByte(segment, at) != 'S' || FarByte(segment, at + 1) != 'N' ||
      FarByte(segment, at + 2) != 'A' || FarByte(segment, at + 3) != 'P' || FarByte(segment, at + 8) == 0)
    return 1;  // no snapshot taken
  for (uint16_t i = 0; i < 4002; ++i) Copy[i] = FarByte(segment, static_cast<uint16_t>(at + 10 + i));
  return WriteNewFile(name, Copy, 4002) ? 0 : 1;
}

extern "C" int ProgramMain() {
  uint8_t length;
  const char* tail = Tail(&length);
  static char word[80];
  uint8_t n = 0, i = 0;
  while (i < length && tail[i] == ' ') ++i;
  for (; i < length && n < 79 && tail[i] != '\r'; ++i) word[n++] = tail[i];
  while (n > 0 && word[n - 1] == ' ') --n;
  word[n] = 0;
  if (!(word[0] == '/' && (word[1] == 'W' || word[1] == 'w'))) return Save(word);
  uint16_t ticks = 0;
  uint8_t k = 2;
  while (word[k] == ' ') ++k;
  for (; word[k] >= '0' && word[k] <= '9'; ++k) ticks = static_cast<uint16_t>(ticks * 10 + (word[k] - '0'));
  Snap.Signature[0] = 'S';
  Snap.Signature[1] = 'N';
  Snap.Signature[2] = 'A';
  Snap.Signature[3] = 'P';
  Snap.Due = ticks;
  Snap.Ticks = Snap.Done = 0;
  Regs r = NewRegs();
  r.eax = 0x351C;
  IntCall(0x21, &r);
  OldTimer[0] = static_cast<uint16_t>(r.ebx);
  OldTimer[1] = r.es;
  r = NewRegs();
  r.eax = 0x2500 | kLocator;
  r.edx = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(&Snap));
  IntCall(0x21, &r);
  r = NewRegs();
  r.eax = 0x251C;
  r.edx = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(&TimerHandler));
  IntCall(0x21, &r);
  r = NewRegs();
  r.eax = 0x3100;
  r.edx = static_cast<uint16_t>((reinterpret_cast<uintptr_t>(__bss_end) + 15) / 16 + 1);
  IntCall(0x21, &r);
  return 0;
}
