// Each call raises INT 21h itself, its registers bound by constraints; a
// failure comes back as the carry flag.
#include "../dos.h"
#include "ports.h"
#include "../stackargs.h"

uint16_t DosVersion() {
  uint16_t ax = 0x3000;
  asm volatile("int $0x21" : "+a"(ax) : : "ebx", "ecx");
  return static_cast<uint16_t>((ax << 8) | (ax >> 8));
}

bool DosGetAttributes(const char* name, uint16_t* attributes) {
  bool failed;
  uint16_t ax = 0x4300, cx;
  asm volatile("int $0x21" : "=@ccc"(failed), "+a"(ax), "=c"(cx) : "d"(Offset(name)) : "memory");
  if (failed) return false;
  *attributes = cx;
  return true;
}

uint8_t DosCurrentDrive() {
  uint16_t ax = 0x1900;
  asm volatile("int $0x21" : "+a"(ax));
  return static_cast<uint8_t>(ax);
}

bool DosCurrentDirectory(uint8_t drive, char* buffer) {
  bool failed;
  uint16_t ax = 0x4700;
  buffer[0] = 0;
  asm volatile("int $0x21" : "=@ccc"(failed), "+a"(ax) : "d"(static_cast<uint16_t>(drive)), "S"(Offset(buffer))
               : "memory");
  if (failed) return false;
  buffer[64] = 0;
  return true;
}

// AX in; AX back unless the carry flag is set.
STACK_ARGUMENTS static bool AxCall(uint16_t ax, uint16_t bx, uint16_t cx, const void* dx, uint16_t* result) {
  bool failed;
  asm volatile("int $0x21" : "=@ccc"(failed), "+a"(ax) : "b"(bx), "c"(cx), "d"(Offset(dx)) : "memory");
  if (failed) return false;
  *result = ax;
  return true;
}

bool DosOpenRead(const char* name, uint16_t* handle) { return AxCall(0x3D00, 0, 0, name, handle); }
bool DosOpenWrite(const char* name, uint16_t* handle) { return AxCall(0x3D01, 0, 0, name, handle); }

STACK_ARGUMENTS bool DosRead(uint16_t handle, void* buffer, uint16_t count, uint16_t* got) {
  return AxCall(0x3F00, handle, count, buffer, got);
}

STACK_ARGUMENTS bool DosWrite(uint16_t handle, const void* buffer, uint16_t count, uint16_t* written) {
  return AxCall(0x4000, handle, count, buffer, written);
}

bool DosClose(uint16_t handle) {
  uint16_t ax;
  return AxCall(0x3E00, handle, 0, nullptr, &ax);
}

bool DosGetDeviceInfo(uint16_t handle, uint16_t* info) {
  bool failed;
  uint16_t ax = 0x4400, dx;
  asm volatile("int $0x21" : "=@ccc"(failed), "+a"(ax), "=d"(dx) : "b"(handle));
  if (failed) return false;
  *info = dx;
  return true;
}

bool DosSetDeviceInfo(uint16_t handle, uint16_t info) {
  bool failed;
  uint16_t ax = 0x4401;
  asm volatile("int $0x21" : "=@ccc"(failed), "+a"(ax) : "b"(handle), "d"(info));
  return !failed;
}

DosTime DosGetTime() {
  uint16_t ax = 0x2C00, cx, dx;
  asm volatile("int $0x21" : "+a"(ax), "=c"(cx), "=d"(dx));
  DosTime t = {static_cast<uint8_t>(cx >> 8), static_cast<uint8_t>(cx), static_cast<uint8_t>(dx >> 8),
               static_cast<uint8_t>(dx)};
  return t;
}

DosDate DosGetDate() {
  uint16_t ax = 0x2A00, cx, dx;
  asm volatile("int $0x21" : "+a"(ax), "=c"(cx), "=d"(dx));
  DosDate d = {cx, static_cast<uint8_t>(dx >> 8), static_cast<uint8_t>(dx)};
  return d;
}

struct FarPointer {
  uint16_t Offset, Segment;
};
static FarPointer CaseMap;

bool DosCaseMapAvailable() {
  static uint8_t info[64];
  bool failed;
  uint16_t ax = 0x3800;
  asm volatile("int $0x21" : "=@ccc"(failed), "+a"(ax) : "d"(Offset(info)) : "ebx", "memory");
  if (failed) return false;
  __builtin_memcpy(&CaseMap, info + 0x12, sizeof CaseMap);  // offset, then segment
  return CaseMap.Offset != 0 || CaseMap.Segment != 0;
}

// The country case map is a far routine: character in AL, upper case back in AL.
uint8_t DosCaseMapCall(uint8_t character) {
  uint32_t ax = character;
  asm volatile("lcallw *%1" : "+a"(ax) : "m"(CaseMap) : "memory", "cc", "ebx", "ecx", "edx", "esi", "edi");
  return static_cast<uint8_t>(ax);
}

// 4DOS answers in AX, BX, CX and DX; a handler that does not know the call
// passes it on. The chain of handlers is not ours: every register it may
// touch is taken as lost.
bool FourDosInstalled() {
  uint16_t ax = 0xD44D, bx = 0;
  asm volatile("int $0x2f" : "+a"(ax), "+b"(bx) : : "ecx", "edx", "esi", "edi", "memory");
  return ax == 0x44DD;
}

// What hooks the idle call is not ours: every register it may touch is taken as lost.
void DosIdle() { asm volatile("int $0x28" : : : "eax", "ebx", "ecx", "edx", "esi", "edi", "memory"); }

static uint8_t UserBreak;  // DL of INT 21h AX=3300h: 1 with BREAK ON

// Written out in 16-bit moves: the compiler's own take twice the bytes.
void DosSuspendBreakChecks() {
  asm volatile("movw $0x3300, %%ax\n\tint $0x21\n\tmovb %%dl, %0\n\tmovw $0x3301, %%ax\n\tmovb $0, %%dl\n\tint $0x21"
               : "=m"(UserBreak) : : "eax", "edx");
}

// The user's setting given back, on every way out.
void DosExit(uint8_t status) {
  asm volatile("movb %0, %%dl\n\tmovw $0x3301, %%ax\n\tint $0x21" : : "m"(UserBreak) : "eax", "edx");
  asm volatile("int $0x21" : : "a"(static_cast<uint16_t>(0x4C00 | status)));
  for (;;) {
  }
}
