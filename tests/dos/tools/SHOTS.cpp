// SHOTS file [keyfile]: make try's resident helper. Each time PICK_BAT.COM
// ends it adds to file the screen as PICK_BAT leaves it: 4000 bytes of
// characters and attributes, the cursor's column and row (0-based), the exit
// code and a 0, 4004 bytes a run. It knows PICK_BAT by the name DOS gave its
// memory block, which nothing the program writes can change.
//
// keyfile holds the keys to type, 4 bytes each: the ticks that must pass
// since the key before went in (or since SHOTS started), then the key code
// (scan code high, character low; FFFFh: no key, only the wait). A key goes
// in as a user would type it: once a program has asked for one (INT 16h,
// with the buffer empty) for two ticks, so that a program emptying the
// buffer loses none. When no key is left and PICK_BAT has asked for one for a
// second, file gets PICK_BAT's screen once more with a 1 as its last byte:
// the run can be stopped there.
#include "common.h"

struct Entry {
  uint16_t After, Code;
};

const uint16_t kNoKey = 0xFFFF;
const uint16_t kAskTicks = 2;    // a program asked this long before a key goes in
const uint16_t kStretchGap = 9;  // asks further apart than this are a new wait
const uint16_t kIdleTicks = 18;  // PICK_BAT waited this long with no key left

extern "C" {
char ShotName[80];
uint16_t OldDos[2], OldKey[2];  // offset, segment: the previous handlers
uint16_t SavedStack[2];         // the interrupted program's SP and SS
uint8_t Busy;
uint8_t HandlerStack[768];
void ExitHook();
void KeyHook();
void ProgramEnding(uint32_t code);
void KeyAsked(uint32_t function);
}

static Entry Entries[256];
static uint16_t EntryCount, Next, LastTyped, FirstAsk, LastAsk;
static bool Asking, WaitShown;
static uint16_t InDos[2];  // offset, segment of DOS's busy flag

// Both hooks switch to a stack of their own with DS = ES = SS = CS, as the
// C++ routines expect, unless one of them is already running.
asm(R"(
    .code16
    .text
    .macro OnOwnStack routine, old, argument
    pushw %ds
    pushw %es
    pushaw
    movw %cs, %bx
    movw %bx, %ds
    cmpb $0, Busy
    jne 9f
    movb $1, Busy
    movw %sp, SavedStack
    movw %ss, SavedStack+2
    movw %bx, %ss
    movw $HandlerStack+768, %sp
    movw %bx, %es
    cld
    movzbl \argument, %eax
    calll \routine
    movw SavedStack+2, %ss
    movw SavedStack, %sp
    movb $0, Busy
9:
    popaw
    popw %es
    popw %ds
    ljmp *%cs:\old
    .endm

    .globl ExitHook
ExitHook:
    cmpb $0x4C, %ah
    je 1f
    ljmp *%cs:OldDos
1:
    OnOwnStack ProgramEnding, OldDos, %al

    .globl KeyHook
KeyHook:
    testb $0xEE, %ah
    jz 1f
    ljmp *%cs:OldKey
1:
    OnOwnStack KeyAsked, OldKey, %ah
    .code16gcc
)");

static void PokeWord(uint16_t segment, uint16_t offset, uint16_t value) {
  uint32_t o = offset;
  asm volatile("movw %w0, %%fs\n\tmovw %w1, %%fs:(%2)" : : "r"(segment), "r"(value), "r"(o) : "memory");
}

static uint16_t Now() { return PeekWord(0x40, 0x6C); }
static bool BufferEmpty() { return PeekWord(0x40, 0x1A) == PeekWord(0x40, 0x1C); }

static void StoreKey(uint16_t code) {
  uint16_t tail = PeekWord(0x40, 0x1C), next = static_cast<uint16_t>(tail + 2);
  if (next >= PeekWord(0x40, 0x82)) next = PeekWord(0x40, 0x80);
  PokeWord(0x40, tail, code);
  PokeWord(0x40, 0x1C, next);
}

static uint16_t CurrentProgram() {
  Regs r = NewRegs();
  r.eax = 0x6200;
  IntCall(0x21, &r);
  return static_cast<uint16_t>(r.ebx);
}

// DOS names a program's memory block after it (bytes 8 to 15 of the block's
// header, padded with zeros).
static bool IsPickBat(uint16_t psp) {
  static const char kName[8] = {'P', 'I', 'C', 'K', '_', 'B', 'A', 'T'};
  for (uint16_t i = 0; i < 8; ++i) {
    char c = static_cast<char>(PeekByte(static_cast<uint16_t>(psp - 1), static_cast<uint16_t>(8 + i)));
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (c != kName[i]) return false;
  }
  return true;
}

static void AddShot(uint8_t code, uint8_t kind) {
  Regs r = NewRegs();
  r.eax = 0x3D02;
  r.edx = Offset(ShotName);
  IntCall(0x21, &r);
  if (r.flags & kCarry) {
    r = NewRegs();
    r.eax = 0x3C00;
    r.edx = Offset(ShotName);
    IntCall(0x21, &r);
    if (r.flags & kCarry) return;
  }
  uint16_t handle = static_cast<uint16_t>(r.eax);
  r = NewRegs();
  r.eax = 0x4202;
  r.ebx = handle;
  IntCall(0x21, &r);
  uint8_t page = PeekByte(0x40, 0x62);
  uint8_t tail[4] = {PeekByte(0x40, static_cast<uint16_t>(0x50 + 2 * page)),
                     PeekByte(0x40, static_cast<uint16_t>(0x51 + 2 * page)), code, kind};
  r = NewRegs();
  r.eax = 0x4000;
  r.ebx = handle;
  r.ecx = 4000;
  r.edx = PeekWord(0x40, 0x4E);
  r.ds = PeekByte(0x40, 0x49) == 7 ? 0xB000 : 0xB800;
  IntCall(0x21, &r);
  WriteHandle(handle, tail, sizeof tail);
  r = NewRegs();
  r.eax = 0x3E00;
  r.ebx = handle;
  IntCall(0x21, &r);
}

// Runs before DOS ends the program, on its behalf: the handle opened is the
// program's and is closed again.
extern "C" void ProgramEnding(uint32_t code) {
  if (IsPickBat(CurrentProgram())) AddShot(static_cast<uint8_t>(code), 0);
}

// A program asks for a key (function 00h, 01h, 10h or 11h). A read that would
// wait is held here until its key is due.
extern "C" void KeyAsked(uint32_t function) {
  bool reading = (function & 1) == 0;
  for (;;) {
    if (!BufferEmpty()) {
      Asking = false;
      return;
    }
    uint16_t now = Now();
    if (!Asking || static_cast<uint16_t>(now - LastAsk) > kStretchGap) FirstAsk = now;
    Asking = true;
    LastAsk = now;
    while (Next < EntryCount && Entries[Next].Code == kNoKey &&
           static_cast<uint16_t>(now - LastTyped) >= Entries[Next].After) {
      LastTyped = FirstAsk = now;
      ++Next;
    }
    if (Next < EntryCount) {
      const Entry& e = Entries[Next];
      if (e.Code != kNoKey && static_cast<uint16_t>(now - FirstAsk) >= kAskTicks &&
          static_cast<uint16_t>(now - LastTyped) >= e.After) {
        StoreKey(e.Code);
        ++Next;
        LastTyped = now;
        Asking = false;
        return;
      }
    } else if (!WaitShown && static_cast<uint16_t>(now - FirstAsk) >= kIdleTicks &&
               PeekByte(InDos[1], InDos[0]) == 0 && IsPickBat(CurrentProgram())) {
      WaitShown = true;
      AddShot(0, 1);
    }
    if (!reading) return;
    asm volatile("sti\n\thlt\n\tcli" ::: "memory");
  }
}

static uint8_t Word(const char* tail, uint8_t length, uint8_t i, char* out) {
  uint8_t n = 0;
  while (i < length && tail[i] == ' ') ++i;
  for (; i < length && tail[i] != ' ' && tail[i] != '\r' && n < 79; ++i) out[n++] = tail[i];
  out[n] = 0;
  return i;
}

static void ReadKeys(const char* name) {
  Regs r = NewRegs();
  r.eax = 0x3D00;
  r.edx = Offset(name);
  IntCall(0x21, &r);
  if (r.flags & kCarry) return;
  uint16_t handle = static_cast<uint16_t>(r.eax);
  r = NewRegs();
  r.eax = 0x3F00;
  r.ebx = handle;
  r.ecx = sizeof Entries;
  r.edx = Offset(Entries);
  IntCall(0x21, &r);
  if (!(r.flags & kCarry)) EntryCount = static_cast<uint16_t>((r.eax & 0xFFFF) / sizeof(Entry));
  r = NewRegs();
  r.eax = 0x3E00;
  r.ebx = handle;
  IntCall(0x21, &r);
}

extern "C" int ProgramMain() {
  uint8_t length;
  const char* tail = Tail(&length);
  static char keys[80];
  uint8_t i = Word(tail, length, 0, ShotName);
  Word(tail, length, i, keys);
  if (ShotName[0] == 0) return 1;
  if (keys[0] != 0) ReadKeys(keys);
  LastTyped = Now();
  Regs r = NewRegs();
  r.eax = 0x3400;
  IntCall(0x21, &r);
  InDos[0] = static_cast<uint16_t>(r.ebx);
  InDos[1] = r.es;
  HookInterrupt(0x21, &ExitHook, OldDos);
  HookInterrupt(0x16, &KeyHook, OldKey);
  StayResident();
  return 0;
}
