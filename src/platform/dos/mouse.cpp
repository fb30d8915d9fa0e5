#include "../mouse.h"
#include "../memory.h"
#include "ports.h"
#include "../stackargs.h"

extern "C" void MouseEventHandler();
extern "C" volatile uint8_t MouseHeld, MouseLatched;
extern "C" volatile uint16_t MousePressX, MousePressY;

static uint16_t PreviousMask, PreviousOffset, PreviousSegment;

// A mouse call: function in AX, arguments in BX, CX, DX; a driver may give
// back or lose any of the four.
STACK_ARGUMENTS static uint16_t Mouse(uint16_t ax, uint16_t& bx, uint16_t& cx, uint16_t& dx) {
  asm volatile("int $0x33" : "+a"(ax), "+b"(bx), "+c"(cx), "+d"(dx) : : "memory");
  return ax;
}

// Moving and confining read CX and DX only.
static void Mouse(uint16_t ax, uint16_t cx, uint16_t dx) {
  asm volatile("int $0x33" : "+a"(ax), "+c"(cx), "+d"(dx) : : "ebx", "memory");
}

bool MouseReset() {
  // A null interrupt vector means no driver at all; calling it would crash.
  if (PeekWord(0, 0xCC) == 0 && PeekWord(0, 0xCE) == 0) return false;
  uint16_t bx = 0, cx = 0, dx = 0;
  return Mouse(0x0000, bx, cx, dx) == 0xFFFF;
}

// Showing and hiding take no arguments.
static void Mouse(uint16_t ax) { asm volatile("int $0x33" : "+a"(ax) : : "ebx", "ecx", "edx", "memory"); }

void MouseShow() { Mouse(0x0001); }
void MouseHide() { Mouse(0x0002); }

STACK_ARGUMENTS void MouseConfine(unsigned left, unsigned top, unsigned right, unsigned bottom) {
  Mouse(0x0007, static_cast<uint16_t>(left * 8u), static_cast<uint16_t>(right * 8u + 7u));
  Mouse(0x0008, static_cast<uint16_t>(top * 8u), static_cast<uint16_t>(bottom * 8u + 7u));
}

void MouseMoveTo(unsigned column, unsigned row) {
  Mouse(0x0004, static_cast<uint16_t>(column * 8u), static_cast<uint16_t>(row * 8u));
}

// Reading the position or the motion takes no arguments; CX and DX come back.
static void MouseRead(uint16_t ax, uint16_t& cx, uint16_t& dx) {
  asm volatile("int $0x33" : "+a"(ax), "=c"(cx), "=d"(dx) : : "ebx", "memory");
}

void MousePosition(uint8_t* column, uint8_t* row) {
  uint16_t cx, dx;
  MouseRead(0x0003, cx, dx);
  *column = static_cast<uint8_t>(cx / 8);
  *row = static_cast<uint8_t>(dx / 8);
}

void MouseMotion(int16_t* horizontal, int16_t* vertical) {
  uint16_t cx, dx;
  MouseRead(0x000B, cx, dx);
  *horizontal = static_cast<int16_t>(cx);
  *vertical = static_cast<int16_t>(dx);
}

void MouseTextPointer(uint16_t screenMask, uint16_t cursorMask) {
  uint16_t bx = 0;  // software pointer
  Mouse(0x000A, bx, screenMask, cursorMask);
}

// Function 14h swaps handlers: the one in ES:DX with its event mask in CX
// goes in, the one before comes back in the same registers. The same swap
// puts ours in and, later, the previous one back.
static void SwapHandler() {
  uint16_t ax = 0x0014;
  asm volatile("pushw %%es\n\tmovw %w3, %%es\n\tint $0x33\n\tmovw %%es, %w3\n\tpopw %%es"
               : "+a"(ax), "+c"(PreviousMask), "+d"(PreviousOffset), "+r"(PreviousSegment) : : "ebx", "memory");
}

void MouseInstallHandler() {
  MouseHeld = 0;
  MouseLatched = 0;
  PreviousMask = 0x007F;  // movement and every press and release
  PreviousOffset = Offset(reinterpret_cast<const void*>(&MouseEventHandler));
  asm volatile("movw %%cs, %0" : "=r"(PreviousSegment));
  SwapHandler();
}

void MouseRemoveHandler() { SwapHandler(); }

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
