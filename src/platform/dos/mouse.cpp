#include "../mouse.h"
#include "../memory.h"
#include "regs.h"

extern "C" void MouseEventHandler();
extern "C" volatile uint8_t MouseHeld, MouseLatched;
extern "C" volatile uint16_t MousePressX, MousePressY;

static uint16_t PreviousMask, PreviousOffset, PreviousSegment;

static Regs Mouse(uint16_t function) {
  Regs r = NewRegs();
  r.eax = function;
  return r;
}

bool MouseReset() {
  // A null interrupt vector means no driver at all; calling it would crash.
  if (PeekWord(0, 0xCC) == 0 && PeekWord(0, 0xCE) == 0) return false;
  Regs r = Mouse(0x0000);
  IntCall(0x33, &r);
  return static_cast<uint16_t>(r.eax) == 0xFFFF;
}

void MouseShow() {
  Regs r = Mouse(0x0001);
  IntCall(0x33, &r);
}

void MouseHide() {
  Regs r = Mouse(0x0002);
  IntCall(0x33, &r);
}

void MouseConfine(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  Regs r = Mouse(0x0007);
  r.ecx = left * 8u;
  r.edx = right * 8u + 7u;
  IntCall(0x33, &r);
  r = Mouse(0x0008);
  r.ecx = top * 8u;
  r.edx = bottom * 8u + 7u;
  IntCall(0x33, &r);
}

void MouseMoveTo(uint8_t column, uint8_t row) {
  Regs r = Mouse(0x0004);
  r.ecx = column * 8u;
  r.edx = row * 8u;
  IntCall(0x33, &r);
}

void MousePosition(uint8_t* column, uint8_t* row) {
  Regs r = Mouse(0x0003);
  IntCall(0x33, &r);
  *column = static_cast<uint8_t>((r.ecx & 0xFFFF) / 8);
  *row = static_cast<uint8_t>((r.edx & 0xFFFF) / 8);
}

void MouseMotion(int16_t* horizontal, int16_t* vertical) {
  Regs r = Mouse(0x000B);
  IntCall(0x33, &r);
  *horizontal = static_cast<int16_t>(r.ecx);
  *vertical = static_cast<int16_t>(r.edx);
}

void MouseTextPointer(uint16_t screenMask, uint16_t cursorMask) {
  Regs r = Mouse(0x000A);
  r.ebx = 0;  // software pointer
  r.ecx = screenMask;
  r.edx = cursorMask;
  IntCall(0x33, &r);
}

void MouseInstallHandler() {
  MouseHeld = 0;
  MouseLatched = 0;
  Regs r = Mouse(0x0014);
  r.ecx = 0x007F;  // movement and every press and release
  r.edx = Offset(reinterpret_cast<const void*>(&MouseEventHandler));
  uint16_t cs;
  asm volatile("movw %%cs, %0" : "=r"(cs));
  r.es = cs;
  IntCall(0x33, &r);
  PreviousMask = static_cast<uint16_t>(r.ecx);
  PreviousOffset = static_cast<uint16_t>(r.edx);
  PreviousSegment = r.es;
}

void MouseRemoveHandler() {
  Regs r = Mouse(0x0014);
  r.ecx = PreviousMask;
  r.edx = PreviousOffset;
  r.es = PreviousSegment;
  IntCall(0x33, &r);
}

uint8_t MouseButtons() { return MouseHeld; }
uint8_t MousePresses() { return MouseLatched; }

void MouseForgetPresses() {
  asm volatile("cli");
  MouseLatched = 0;
  asm volatile("sti");
}

void MousePressPosition(uint8_t* column, uint8_t* row) {
  asm volatile("cli");
  uint16_t x = MousePressX, y = MousePressY;
  asm volatile("sti");
  *column = static_cast<uint8_t>(x / 8);
  *row = static_cast<uint8_t>(y / 8);
}
