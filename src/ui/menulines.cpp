#include "menulines.h"
#include "../platform/keys.h"
#include "../platform/memory.h"
#include "../run/settings.h"
#include "../menufile/menu.h"
#include "checkbox.h"
#include "colors.h"
#include "menuwindow.h"

uint8_t CurrentLine;

// The line's own colour starts right of the box in check-box mode and spans the rest of the interior.
static uint8_t FirstColumn() { return Settings.CheckBoxMode ? 5 : 1; }

static void ColorLine(uint8_t n, uint8_t attribute) {
  uint8_t from = FirstColumn();
  MenuWindow.ColorRun(n, from, static_cast<uint8_t>(MenuWindow.InteriorRight() - MenuWindow.InteriorLeft() + 2 - from), attribute);
}

void DrawMenuLine(uint8_t n) {
  const ColorSet& c = Settings.Colors;
  ColorLine(n, ChooseAttribute(c.NormalText));
  if (Settings.CheckBoxMode) MenuWindow.ColorRun(n, 1, 4, ChooseAttribute(c.Border));
  char key = Menu.HotKeys[n];
  if (key == 0) return;
  // The line stands from interior column 2 on and fits the window; a hot key
  // (a digit or a capital) is never the blank that follows it. In check-box
  // mode the box in front ("[X] ") is not searched.
  const Text& text = MenuItem(n);
  for (uint8_t i = static_cast<uint8_t>(FirstColumn() - 1); i < text.Length; ++i)
    if (text.Chars[i] == key) {
      MenuWindow.ColorRun(n, static_cast<uint8_t>(i + 2), 1, ChooseAttribute(c.HighlightedText));
      return;
    }
}

void DrawHighlightBar(uint8_t n) {
  if (Settings.CheckBoxMode) {
    UNCLEARED static Text mark;  // out of the frame
    mark.Length = 1;
    mark.Chars[0] = CheckMarks[n] ? 'X' : ' ';
    MenuWindow.WriteAt(n, 3, mark);
  }
  ColorLine(n, ChooseAttribute(Settings.Colors.OptionBar));
}

void JumpTo(uint8_t n) {
  DrawMenuLine(CurrentLine);
  CurrentLine = n;
  DrawHighlightBar(n);
}

uint8_t LineAfterKey(uint8_t scan) {
  uint8_t n = ItemCount(), line = CurrentLine;
  switch (scan) {
    case ScanOf(kRight): case ScanOf(kDown): return line >= n ? 1 : static_cast<uint8_t>(line + 1);
    case ScanOf(kUp): case ScanOf(kLeft): return line <= 1 ? n : static_cast<uint8_t>(line - 1);
    case ScanOf(kHome): return 1;
    case ScanOf(kEnd): return n;
    default: return 0;
  }
}

void MoveBarByKey(uint8_t scan) {
  if (uint8_t line = LineAfterKey(scan)) JumpTo(line);
}

void MoveHighlightBar(bool down) { MoveBarByKey(down ? ScanOf(kDown) : ScanOf(kUp)); }
