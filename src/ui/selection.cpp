#include "selection.h"
#include "../run/exit.h"
#include "../run/settings.h"
#include "../menufile/menu.h"
#include "../platform/toolkit/console.h"
#include "../platform/keys.h"
#include "../platform/toolkit/input.h"
#include "../platform/toolkit/upcase.h"
#include "clock.h"
#include "closing.h"
#include "countdown.h"
#include "menulines.h"
#include "menuinput.h"
#include "menuwindow.h"

static void Confirm(uint8_t line) { WriteClosingChoice(MenuItem(line)); }

static uint8_t HotKeyPosition(uint16_t input) {
  return HotKeyLine(UpCase(CharOf(input)));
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
      if (uint8_t moved = LineAfterKey(ScanOf(input))) CurrentLine = moved;
      continue;
    }
    uint8_t line = CharOf(input) == CharOf(kEnter) ? CurrentLine : HotKeyPosition(input);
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
      if (c == CharOf(kEnter)) Chosen(CurrentLine);  // Enter or a click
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
  ExitWithCode(CurrentLine);
}
