#include "checkbox.h"
#include "../driver/exit.h"
#include "../driver/settings.h"
#include "../environment/menuvars.h"
#include "../menufile/menu.h"
#include "../platform/toolkit/console.h"
#include "../platform/toolkit/input.h"
#include "../platform/toolkit/upcase.h"
#include "clock.h"
#include "menulines.h"
#include "menuwindow.h"
#include "closing.h"
#include "countdown.h"
#include "selection.h"

static void Toggle(uint8_t line) { Settings.CheckMarks[line] = !Settings.CheckMarks[line]; }

static void ToggleAndMove(bool down) {
  Toggle(Settings.CurrentLine);
  DrawHighlightBar(Settings.CurrentLine);
  MoveHighlightBar(down);
}

static void SetAll(bool on) {
  for (uint8_t i = 1; i <= kMaxItems; ++i) Settings.CheckMarks[i] = on;
  for (uint8_t i = 0; i < ItemCount(); ++i) MoveHighlightBar(true);
}

static void HandleInput(uint16_t input) {
  uint8_t scan = static_cast<uint8_t>(input >> 8);
  char c = static_cast<char>(input & 0xFF);
  uint8_t n = ItemCount();
  if (c == 0 && (scan == kClickLeft || scan == kClickMiddle)) {
    DrawMenuLine(Settings.CurrentLine);
    uint8_t row = ClickRow();
    Settings.CurrentLine = row > n ? n : row;
    Toggle(Settings.CurrentLine);
    DrawHighlightBar(Settings.CurrentLine);
  }
  if (c == 0 && scan == kClickRight) c = 0x1B;
  if (c == 0x1B || c == 0x0D) FinishCheckBoxMode();
  if (c == 0) {
    MoveWindowByKey(input);
    switch (scan) {
      case 0x0F: ToggleAndMove(false); break;
      case 0x47: JumpTo(1); break;
      case 0x4F: JumpTo(n); break;
      case 0x52: SetAll(true); break;
      case 0x53: SetAll(false); break;
      case 0x50: case 0x4D: MoveHighlightBar(true); break;
      case 0x48: case 0x4B: MoveHighlightBar(false); break;
      default: break;
    }
    return;
  }
  char upper = UpCase(c);
  uint8_t p = TextFindChar(HotKeyString, upper);
  if (p != 0) {
    DrawMenuLine(Settings.CurrentLine);
    Settings.CurrentLine = p;
    Toggle(p);
    DrawHighlightBar(p);
  }
  if (upper == ' ' || c == 0x09) ToggleAndMove(true);
}

void RunCheckBoxMode() {
  StartCountdown();
  ResetTitleClock();
  OpenMenuWindow();
  Text hint;
  TextSet(hint, "\x11\xD9=OK,Space=Chg");
  SetFrameHeader(HintHeader, hint);
  for (;;) {
    UpdateTitleClock();
    int16_t h, v;
    ReadMotion(&h, &v);
    if (CountdownRunning() && (h != 0 || v != 0)) StopCountdown();
    if (InputWaiting()) {
      if (CountdownRunning()) StopCountdown();
      HandleInput(ReadInput());
    }
    if (CountdownRunning()) CountdownTick(5, 200);
    if (CountdownOver(5)) FinishCheckBoxMode();
  }
}

void FinishCheckBoxMode() {
  PublishCheckMarks(Settings.Identifier);
  if (Settings.EraseAfter) {
    EraseMenuWindow();
    Text text;
    TextSet(text, "Your selections are set in the Envorment!");
    WriteClosingText(text);
  } else {
    SetFrameHeader(HintHeader, "");
  }
  ExitWithCode(0);
}
