#include "../dos.h"
#include "regs.h"

Regs NewRegs() {
  Regs r = {};
  uint16_t ds;
  asm volatile("movw %%ds, %0" : "=r"(ds));
  r.ds = r.es = ds;
  return r;
}

static Regs Dos(uint16_t ax) {
  Regs r = NewRegs();
  r.eax = ax;
  return r;
}

static bool Call(Regs& r) {
  IntCall(0x21, &r);
  return (r.flags & kCarry) == 0;
}

uint16_t DosVersion() {
  Regs r = Dos(0x3000);
  IntCall(0x21, &r);
  uint8_t major = static_cast<uint8_t>(r.eax), minor = static_cast<uint8_t>(r.eax >> 8);
  return static_cast<uint16_t>((major << 8) | minor);
}

bool DosGetAttributes(const char* name, uint16_t* attributes) {
  Regs r = Dos(0x4300);
  r.edx = Offset(name);
  if (!Call(r)) return false;
  *attributes = static_cast<uint16_t>(r.ecx);
  return true;
}

uint8_t DosCurrentDrive() {
  Regs r = Dos(0x1900);
  IntCall(0x21, &r);
  return static_cast<uint8_t>(r.eax);
}

bool DosCurrentDirectory(uint8_t drive, char* buffer) {
  Regs r = Dos(0x4700);
  r.edx = drive;
  r.esi = Offset(buffer);
  buffer[0] = 0;
  if (!Call(r)) return false;
  buffer[64] = 0;
  return true;
}

static bool Open(const char* name, uint8_t mode, uint16_t* handle) {
  Regs r = Dos(static_cast<uint16_t>(0x3D00 | mode));
  r.edx = Offset(name);
  if (!Call(r)) return false;
  *handle = static_cast<uint16_t>(r.eax);
  return true;
}

bool DosOpenRead(const char* name, uint16_t* handle) { return Open(name, 0, handle); }
bool DosOpenWrite(const char* name, uint16_t* handle) { return Open(name, 1, handle); }

bool DosRead(uint16_t handle, void* buffer, uint16_t count, uint16_t* got) {
  Regs r = Dos(0x3F00);
  r.ebx = handle;
  r.ecx = count;
  r.edx = Offset(buffer);
  if (!Call(r)) return false;
  *got = static_cast<uint16_t>(r.eax);
  return true;
}

bool DosWrite(uint16_t handle, const void* buffer, uint16_t count, uint16_t* written) {
  Regs r = Dos(0x4000);
  r.ebx = handle;
  r.ecx = count;
  r.edx = Offset(buffer);
  if (!Call(r)) return false;
  *written = static_cast<uint16_t>(r.eax);
  return true;
}

bool DosClose(uint16_t handle) {
  Regs r = Dos(0x3E00);
  r.ebx = handle;
  return Call(r);
}

bool DosGetDeviceInfo(uint16_t handle, uint16_t* info) {
  Regs r = Dos(0x4400);
  r.ebx = handle;
  if (!Call(r)) return false;
  *info = static_cast<uint16_t>(r.edx);
  return true;
}

bool DosSetDeviceInfo(uint16_t handle, uint16_t info) {
  Regs r = Dos(0x4401);
  r.ebx = handle;
  r.edx = info;
  return Call(r);
}

DosTime DosGetTime() {
  Regs r = Dos(0x2C00);
  IntCall(0x21, &r);
  DosTime t = {static_cast<uint8_t>(r.ecx >> 8), static_cast<uint8_t>(r.ecx), static_cast<uint8_t>(r.edx >> 8),
               static_cast<uint8_t>(r.edx)};
  return t;
}

DosDate DosGetDate() {
  Regs r = Dos(0x2A00);
  IntCall(0x21, &r);
  DosDate d = {static_cast<uint16_t>(r.ecx), static_cast<uint8_t>(r.edx >> 8), static_cast<uint8_t>(r.edx)};
  return d;
}

struct FarPointer {
  uint16_t Offset, Segment;
};
static FarPointer CaseMap;

bool DosCaseMapAvailable() {
  static uint8_t info[64];
  Regs r = Dos(0x3800);
  r.edx = Offset(info);
  if (!Call(r)) return false;
  CaseMap.Offset = static_cast<uint16_t>(info[0x12] | (info[0x13] << 8));
  CaseMap.Segment = static_cast<uint16_t>(info[0x14] | (info[0x15] << 8));
  return CaseMap.Offset != 0 || CaseMap.Segment != 0;
}

// The country case map is a far routine: character in AL, upper case back in AL.
uint8_t DosCaseMapCall(uint8_t character) {
  uint32_t ax = character;
  asm volatile("lcallw *%1" : "+a"(ax) : "m"(CaseMap) : "memory", "cc", "ebx", "ecx", "edx", "esi", "edi");
  return static_cast<uint8_t>(ax);
}

void DosIdle() {
  Regs r = NewRegs();
  IntCall(0x28, &r);
}

void DosExit(uint8_t status) {
  Regs r = Dos(static_cast<uint16_t>(0x4C00 | status));
  IntCall(0x21, &r);
  for (;;) {
  }
}
