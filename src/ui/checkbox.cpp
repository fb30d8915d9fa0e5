#include "checkbox.h"
#include "../run/exit.h"
#include "../run/settings.h"
#include "../environment/menuvars.h"
#include "../menufile/menu.h"
#include "../platform/toolkit/console.h"
#include "../platform/keys.h"
#include "../platform/toolkit/input.h"
#include "../platform/toolkit/upcase.h"
#include "menulines.h"
#include "menuwindow.h"
#include "closing.h"
#include "countdown.h"
#include "menuinput.h"

bool CheckMarks[kMaxItems + 1];

static void Toggle(uint8_t line) { CheckMarks[line] = !CheckMarks[line]; }

// The bar jumps to the line, which changes its tick (shown with the bar).
// Out of line: 16 bytes smaller (g++ 12.2).
__attribute__((noinline)) static void TickLine(uint8_t line) {
  Toggle(line);
  JumpTo(line);
}

static void ToggleAndMove(bool down) {
  Toggle(CurrentLine);
  DrawHighlightBar(CurrentLine);
  MoveHighlightBar(down);
}

static void SetAll(bool on) {
  for (uint8_t i = 1; i <= kMaxItems; ++i) CheckMarks[i] = on;
  for (uint8_t i = 0; i < ItemCount(); ++i) MoveHighlightBar(true);
}

static void HandleInput(uint16_t input) {
  uint8_t scan = ScanOf(input);
  char c = CharOf(input);
  if (IsClick(input)) {
    if (scan == kClickRight) c = CharOf(kEsc);
    else TickLine(ClickedLine());
  }
  if (c == CharOf(kEsc) || c == CharOf(kEnter)) FinishCheckBoxMode();
  if (c == 0) {
    MoveWindowByKey(input);
    switch (scan) {
      case ScanOf(kShiftTab): ToggleAndMove(false); break;
      case ScanOf(kIns): SetAll(true); break;
      case ScanOf(kDel): SetAll(false); break;
      default: MoveBarByKey(scan); break;
    }
    return;
  }
  char upper = UpCase(c);
  uint8_t p = HotKeyLine(upper);
  if (p != 0) TickLine(p);
  if (upper == CharOf(kSpace) || c == CharOf(kTab)) ToggleAndMove(true);
}

void RunCheckBoxMode() {
  __builtin_memcpy(CheckMarks, Settings.CheckMarks, sizeof CheckMarks);
  OpenMenuWindow();
  SetFrameHeader(HintHeader, "\x11\xD9=OK,Space=Chg");
  for (;;) {
    uint16_t input;
    if (PollInput(&input)) HandleInput(input);
    if (CountdownStep(5, 200)) FinishCheckBoxMode();
  }
}

void FinishCheckBoxMode() {
  PublishCheckMarks(Settings.Identifier, CheckMarks, ItemCount(), Settings.Environments);
  if (Settings.EraseAfter) {
    EraseMenuWindow();
    WriteClosingLine("Your selections are set in the Envorment!");  // spelt as users have always seen it
  } else {
    SetFrameHeader(HintHeader, "");
  }
  ExitWithCode(kExitDone);
}
