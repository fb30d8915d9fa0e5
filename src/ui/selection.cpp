#include "selection.h"
#include "../driver/exit.h"
#include "../driver/settings.h"
#include "../menufile/menu.h"
#include "../platform/toolkit/console.h"
#include "../platform/keys.h"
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
  struct Move {
    uint8_t Scan;
    int8_t Dx, Dy;
  };
  static const Move kMoves[] = {
      {ScanOf(kCtrlLeft), -1, 0}, {ScanOf(kAltLeft), -1, 0}, {ScanOf(kCtrlRight), 1, 0}, {ScanOf(kAltRight), 1, 0},
      {ScanOf(kCtrlUp), 0, -1},   {ScanOf(kAltUp), 0, -1},   {ScanOf(kCtrlDown), 0, 1},   {ScanOf(kAltDown), 0, 1}};
  for (const Move& move : kMoves) {
    if (move.Scan != ScanOf(input)) continue;
    MenuWindow.MoveBy(move.Dx, move.Dy);
    MenuWindow.Interior(&Settings.WindowLeft, &Settings.WindowTop, &Settings.WindowRight, &Settings.WindowBottom);
    ConfinePointerToMenu();
    break;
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
  uint8_t scan = ScanOf(input);
  return CharOf(input) == 0 && (scan == kClickLeft || scan == kClickMiddle || scan == kClickRight);
}

uint8_t ClickedLine() {
  uint8_t row = ClickRow(), n = ItemCount();
  return row > n ? n : row;
}

static void Confirm(uint8_t line) { WriteClosingChoice(MenuItem(line)->Text); }

static uint8_t HotKeyPosition(uint16_t input) {
  char c = UpCase(CharOf(input));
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
  // A choice typed before the window is shown is taken without showing it;
  // the keys that move the bar move the line there as they would in the window.
  while (Settings.EraseAfter && InputWaiting()) {
    uint16_t input = ReadInput();
    if (CharOf(input) == 0) {
      if (uint8_t moved = LineAfterKey(ScanOf(input))) Settings.CurrentLine = moved;
      continue;
    }
    uint8_t line = CharOf(input) == CharOf(kEnter) ? Settings.CurrentLine : HotKeyPosition(input);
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
      char c = CharOf(input);
      if (IsClick(input)) {
        JumpTo(ClickedLine());
        c = CharOf(kEnter);
      }
      if (c == CharOf(kEnter)) Settings.EnterPressed = true;  // Enter or a click
      if (Settings.EnterPressed) Chosen(Settings.CurrentLine);
      uint8_t p = HotKeyPosition(input);
      if (p != 0) {
        JumpTo(p);
        Chosen(p);
      }
      if (c == 0) {
        MoveWindowByKey(input);
        MoveBarByKey(ScanOf(input));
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
