#include "menuinput.h"
#include "../menufile/menu.h"
#include "../platform/keys.h"
#include "../platform/toolkit/console.h"
#include "../platform/toolkit/input.h"
#include "clock.h"
#include "countdown.h"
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
