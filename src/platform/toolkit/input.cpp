#include "input.h"
#include "../bios.h"
#include "../dos.h"
#include "../mouse.h"
#include "screen.h"
#include "../stackargs.h"

struct InputState {
  bool Enhanced;
  bool Mouse;
  bool Collecting;
  bool HandlerIn;
  uint8_t Left, Top, Right, Bottom;  // confinement, 1-based screen cells
};
static InputState In;

void InputInit() {
  In.Enhanced = false;
  In.Collecting = false;
  In.HandlerIn = false;
  In.Left = 1; In.Top = 1; In.Right = ScreenColumns(); In.Bottom = ScreenRows();
  In.Mouse = MouseReset();
}

void UseEnhancedKeyboard(bool enhanced) { In.Enhanced = enhanced; }

bool KeyWaiting() { return BiosKeyWaiting(In.Enhanced); }

uint16_t ReadKeyCode() {
  while (!BiosKeyWaiting(In.Enhanced)) DosIdle();
  uint16_t key = BiosReadKey(In.Enhanced);
  if (In.Enhanced && (key & 0xFF) == 0xE0 && (key >> 8) != 0) key &= 0xFF00;
  return key;
}

void FlushKeyboard() {
  while (BiosKeyWaiting(In.Enhanced)) BiosReadKey(In.Enhanced);
}

bool MousePresent() { return In.Mouse; }

void StartMouseEvents() {
  if (!In.Mouse) return;
  if (!In.HandlerIn) MouseInstallHandler();
  In.HandlerIn = true;
  In.Collecting = true;
}

void ShutDownMouse() {
  if (!In.Mouse) return;
  ScreenPointerVisible(false);
  if (In.HandlerIn) MouseRemoveHandler();
  In.HandlerIn = false;
  In.Collecting = false;
  MouseConfine(0, 0, ScreenColumns() - 1u, ScreenRows() - 1u);
}

STACK_ARGUMENTS void ConfinePointer(unsigned left, unsigned top, unsigned right, unsigned bottom) {
  if (!In.Mouse) return;
  In.Left = left; In.Top = top; In.Right = right; In.Bottom = bottom;
  MouseConfine(static_cast<uint8_t>(left - 1), static_cast<uint8_t>(top - 1), static_cast<uint8_t>(right - 1),
               static_cast<uint8_t>(bottom - 1));
}

void PutPointer(unsigned column, unsigned row) {
  if (!In.Mouse) return;
  uint16_t x = In.Left + column - 1, y = In.Top + row - 1;
  if (x > In.Right) x = In.Right;
  if (y > In.Bottom) y = In.Bottom;
  MouseMoveTo(static_cast<uint8_t>(x - 1), static_cast<uint8_t>(y - 1));
}

// Written into its two callers: passing where the answers go costs more than
// the call saves (48 bytes, g++ 12.2).
static inline __attribute__((always_inline)) void PointerCell(uint8_t* column, uint8_t* row) {
  uint8_t c = 0, r = 0;
  MousePosition(&c, &r);
  *column = static_cast<uint8_t>(c + 1);
  *row = static_cast<uint8_t>(r + 1);
}

uint8_t PointerColumn() {
  if (!In.Mouse) return 1;
  uint8_t c, r;
  PointerCell(&c, &r);
  return c < In.Left ? 1 : static_cast<uint8_t>(c - In.Left + 1);
}

// The driver keeps the pointer inside; guard a line number anyway.
static uint8_t RowInside(uint8_t r) {
  if (r < In.Top) return 1;
  if (r > In.Bottom) r = In.Bottom;
  return static_cast<uint8_t>(r - In.Top + 1);
}

uint8_t PointerRow() {
  if (!In.Mouse) return 1;
  uint8_t c, r;
  PointerCell(&c, &r);
  return RowInside(r);
}

uint8_t ClickRow() {
  if (!In.Mouse) return 1;
  uint8_t c = 0, r = 0;
  MousePressPosition(&c, &r);
  return RowInside(static_cast<uint8_t>(r + 1));
}

void ReadMotion(int16_t* horizontal, int16_t* vertical) {
  *horizontal = 0;
  *vertical = 0;
  if (In.Mouse) MouseMotion(horizontal, vertical);
}

void SetPointerShape(uint16_t screenMask, uint16_t cursorMask) {
  if (In.Mouse) MouseTextPointer(screenMask, cursorMask);
}

void ShowPointer() {
  if (In.Mouse) ScreenPointerVisible(true);
}

void HidePointer() {
  if (In.Mouse) ScreenPointerVisible(false);
}

bool InputWaiting() {
  if (KeyWaiting()) return true;
  return In.Collecting && (MouseButtons() | MousePresses()) != 0;
}

// By the three button bits: the buttons held, and the code of a click with them.
static const uint8_t kButtonCount[8] = {0, 1, 1, 2, 1, 2, 2, 3};
static const uint8_t kClickCode[8] = {kClickAll,    kClickLeft,       kClickRight,       kClickLeftRight,
                                      kClickMiddle, kClickLeftMiddle, kClickRightMiddle, kClickAll};

uint16_t ReadInput() {
  for (;;) {
    if (KeyWaiting()) return ReadKeyCode();
    if (In.Collecting) {
      uint8_t combination = static_cast<uint8_t>((MouseButtons() | MousePresses()) & 7);
      if (combination != 0) {
        for (;;) {
          uint8_t held = static_cast<uint8_t>(MouseButtons() & 7);
          if ((held & combination) == 0) break;
          if (kButtonCount[held] > kButtonCount[combination]) combination = held;
          DosIdle();
        }
        MouseForgetPresses();  // presses during the chord belong to it
        return static_cast<uint16_t>(kClickCode[combination] << 8);
      }
    }
    DosIdle();
  }
}
