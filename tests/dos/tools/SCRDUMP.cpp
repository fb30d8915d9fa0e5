// SCRDUMP file: writes the text screen (its columns x rows cells of
// character and attribute, 4000 bytes on 80 x 25), the cursor's column and
// row (0-based), the attribute controller's mode control register (bit 3
// set: attribute bit 7 blinks) and the BIOS's copy of the CGA's and MDA's
// mode control register at 0040:0065 (bit 5 set: it blinks) into file; for a
// screen other than 80 x 25 the columns and the rows follow, one byte each.
// The size is the BIOS's (0040:004A, 0040:0084 + 1, or 25 rows where that
// holds 0). The VGA register is read because a BIOS may switch blinking
// without updating its copy; a CGA or an MDA has no register to read back.
// SCRDUMP /W ticks file: stays resident and writes the screen and cursor
// that many timer ticks later and then every 18 ticks, so a run that hangs
// still leaves its screen.
#include "common.h"

static uint8_t Screen[132 * 60 * 2 + 6];

extern "C" {
char HangName[80];
uint16_t HangTicks;
uint16_t HangCursor;
uint16_t HangInDos[2];  // offset, segment of DOS's busy flag
uint16_t HangOld[2];    // offset, segment: the previous INT 1Ch handler
void HangTimer();
}

// At interrupt time: when the ticks are down and DOS is not busy, write the
// file through DOS; then chain on.
asm(R"(
    .code16
    .text
    .globl HangTimer
HangTimer:
    pushw %ds
    pushw %es
    pushaw
    movw %cs, %ax
    movw %ax, %ds
    decw HangTicks
    jnz 9f
    movw $1, HangTicks
    les HangInDos, %bx
    cmpb $0, %es:(%bx)
    jne 9f
    movw $18, HangTicks

    movb $0x3C, %ah
    xorw %cx, %cx
    movw $HangName, %dx
    int $0x21
    jc 9f
    movw %ax, %bx
    movw $0x40, %ax
    movw %ax, %es
    movw %es:0x50, %ax
    movw %ax, HangCursor
    movw $0xB800, %si
    cmpb $7, %es:0x49
    jne 2f
    movw $0xB000, %si
2:
    pushw %ds
    movw %si, %ds
    movb $0x40, %ah
    movw $4000, %cx
    xorw %dx, %dx
    int $0x21
    popw %ds
    movb $0x40, %ah
    movw $2, %cx
    movw $HangCursor, %dx
    int $0x21
    movb $0x3E, %ah
    int $0x21
9:
    popaw
    popw %es
    popw %ds
    ljmp *%cs:HangOld
    .code16gcc
)");

static void ReadName(const char* tail, uint8_t length, uint8_t i, char* name) {
  uint8_t n = 0;
  for (; i < length && n < 79; ++i) {
    if (tail[i] == '\r') break;
    if (tail[i] != ' ') name[n++] = tail[i];
  }
  name[n] = 0;
}

static void WatchForHang(const char* tail, uint8_t length, uint8_t i) {
  while (i < length && tail[i] == ' ') ++i;
  uint16_t ticks = 0;
  while (i < length && tail[i] >= '0' && tail[i] <= '9') ticks = static_cast<uint16_t>(ticks * 10 + (tail[i++] - '0'));
  ReadName(tail, length, i, HangName);
  HangTicks = ticks;
  Regs r = NewRegs();
  r.eax = 0x3400;
  IntCall(0x21, &r);
  HangInDos[0] = static_cast<uint16_t>(r.ebx);
  HangInDos[1] = r.es;
  HookInterrupt(0x1C, &HangTimer, HangOld);
  StayResident();
}

static uint8_t ModeControl(uint16_t status) {
  InByte(status);  // the attribute controller takes an index next
  OutByte(0x3C0, 0x30);  // register 10h, with the display kept on
  uint8_t v = InByte(0x3C1);
  InByte(status);
  OutByte(0x3C0, 0x20);
  return v;
}

extern "C" int ProgramMain() {
  uint8_t length;
  const char* tail = Tail(&length);
  uint8_t i = 0;
  while (i < length && tail[i] == ' ') ++i;
  if (i + 1 < length && tail[i] == '/' && (tail[i + 1] == 'W' || tail[i + 1] == 'w')) {
    WatchForHang(tail, length, static_cast<uint8_t>(i + 2));
    return 0;
  }
  static char name[80];
  ReadName(tail, length, i, name);
  Regs r = NewRegs();
  r.eax = 0x0F00;
  IntCall(0x10, &r);
  bool mono = (r.eax & 0x7F) == 7;
  uint16_t segment = mono ? 0xB000 : 0xB800;
  uint8_t page = static_cast<uint8_t>(r.ebx >> 8);  // the active page, from 0040:004Eh on
  uint16_t start, columns;
  uint8_t last;
  asm volatile("movw $0x40, %w0\n\tmovw %w0, %%fs\n\tmovw %%fs:0x4E, %w0\n\tmovw %%fs:0x4A, %w1\n\tmovb %%fs:0x84, %2"
               : "=&r"(start), "=&r"(columns), "=&q"(last));
  uint16_t rows = last == 0 ? 25 : last + 1u;
  if (columns == 0 || columns > 255) columns = 80;
  while (columns * rows * 2u + 6 > sizeof Screen) --rows;
  uint16_t cells = static_cast<uint16_t>(columns * rows * 2u);
  for (uint16_t k = 0; k < cells; ++k) {
    uint8_t v;
    uint32_t o = static_cast<uint16_t>(start + k);
    asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%2), %0" : "=q"(v) : "r"(segment), "r"(o) : "memory");
    Screen[k] = v;
  }
  r = NewRegs();
  r.eax = 0x0300;
  r.ebx = static_cast<uint32_t>(page << 8);
  IntCall(0x10, &r);
  uint16_t n = cells;
  Screen[n++] = static_cast<uint8_t>(r.edx);
  Screen[n++] = static_cast<uint8_t>(r.edx >> 8);
  Screen[n++] = ModeControl(mono ? 0x3BA : 0x3DA);
  Screen[n++] = PeekByte(0x40, 0x65);
  if (columns != 80 || rows != 25) {
    Screen[n++] = static_cast<uint8_t>(columns);
    Screen[n++] = static_cast<uint8_t>(rows);
  }
  return WriteNewFile(name, Screen, n) ? 0 : 1;
}
