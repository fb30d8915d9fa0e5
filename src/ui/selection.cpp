#include "selection.h"
#include "../driver/exit.h"
#include "../driver/settings.h"
#include "../menufile/menu.h"
#include "../platform/toolkit/console.h"
#include "../platform/toolkit/input.h"
#include "../platform/toolkit/upcase.h"
#include "clock.h"
#include "closing.h"
#include "countdown.h"
#include "menulines.h"
#include "menuwindow.h"

void MoveWindowByKey(uint16_t input) {
  uint8_t column = 1, row = 1;
  bool mouse = MousePresent();
  if (mouse) {
    column = PointerColumn();
    row = PointerRow();
  }
  // Ctrl and Alt: left, right, up, down.
  static const uint8_t kKeys[8] = {0x73, 0x9B, 0x74, 0x9D, 0x8D, 0x98, 0x91, 0xA0};
  const uint8_t* key = static_cast<const uint8_t*>(__builtin_memchr(kKeys, input >> 8, sizeof kKeys));
  if (key) {
    uint8_t k = static_cast<uint8_t>(key - kKeys);
    int8_t step = (k & 2) ? 1 : -1, dx = 0, dy = 0;
    if (k & 4) dy = step;
    else dx = step;
    MenuWindow.MoveBy(dx, dy);
    MenuWindow.Interior(&Settings.WindowLeft, &Settings.WindowTop, &Settings.WindowRight, &Settings.WindowBottom);
    ConfinePointerToMenu();
  }
  HideCursor();
  if (mouse) PutPointer(column, row);
}

bool PollInput(uint16_t* input) {
  UpdateTitleClock();
  if (CountdownRunning()) {
    int16_t h, v;
    ReadMotion(&h, &v);
    if (h != 0 || v != 0) StopCountdown();
  }
  if (!InputWaiting()) return false;
  *input = ReadInput();
  StopCountdown();
  return true;
}

bool IsClick(uint16_t input) {
  uint8_t scan = static_cast<uint8_t>(input >> 8);
  return (input & 0xFF) == 0 && (scan == kClickLeft || scan == kClickMiddle || scan == kClickRight);
}

uint8_t ClickedLine() {
  uint8_t row = ClickRow(), n = ItemCount();
  return row > n ? n : row;
}

static void Confirm(uint8_t line) { WriteClosingChoice(MenuItem(line)->Text); }

__attribute__((noinline)) static uint8_t HotKeyPosition(uint16_t input) {
  char c = UpCase(static_cast<char>(input & 0xFF));
  return c == 0 ? 0 : TextFindChar(HotKeyString, c);
}

[[noreturn]] static void Chosen(uint8_t line) {
  if (Settings.EraseAfter) {
    EraseMenuWindow();
    Confirm(line);
  } else {
    SetFrameHeader(HintHeader, "");
  }
  ExitWithCode(line);
}

void SelectionLoop() {
  // A choice typed before the window is shown is taken without showing it.
  while (Settings.EraseAfter && InputWaiting()) {
    uint16_t input = ReadInput();
    uint8_t line = (input & 0xFF) == 13 ? Settings.CurrentLine : HotKeyPosition(input);
    if (line != 0) {
      Confirm(line);
      ExitWithCode(line);
    }
  }
  OpenMenuWindow();
  SetFrameHeader(HintHeader, "\x11\xD9=Select");
  for (;;) {
    uint16_t input;
    if (PollInput(&input)) {
      char c = static_cast<char>(input & 0xFF);
      if (IsClick(input)) {
        JumpTo(ClickedLine());
        c = 13;
      }
      if (c == 13) Settings.EnterPressed = true;  // Enter or a click
      if (Settings.EnterPressed) Chosen(Settings.CurrentLine);
      uint8_t p = HotKeyPosition(input);
      if (p != 0) {
        JumpTo(p);
        Chosen(p);
      }
      if (c == 0) {
        MoveWindowByKey(input);
        MoveBarByKey(static_cast<uint8_t>(input >> 8));
      }
    }
    if (CountdownStep(5, 200)) break;
  }
  // Time-out: the line under the bar counts as chosen.
  if (Settings.EraseAfter) {
    EraseMenuWindow();
    WriteClosingLine("You Made No Choice !                 ");
  } else {
    SetFrameHeader(CountdownHeader, "");
    SetFrameHeader(HintHeader, "You Made No Choice!");
  }
  ExitWithCode(Settings.CurrentLine);
}
