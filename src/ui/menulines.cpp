#include "menulines.h"
#include "../driver/settings.h"
#include "../menufile/menu.h"
#include "colors.h"
#include "menuwindow.h"

static uint8_t InteriorWidth() { return static_cast<uint8_t>(Settings.WindowRight - Settings.WindowLeft + 1); }

void DrawMenuLine(uint8_t n) {
  uint8_t w = InteriorWidth();
  const ColorSet& c = Settings.Colors;
  if (Settings.CheckBoxMode) {
    MenuWindow.ColorRun(n, 5, static_cast<uint8_t>(w - 4), ChooseAttribute(c.NormalText));
    MenuWindow.ColorRun(n, 1, 4, ChooseAttribute(c.Border));
  } else {
    MenuWindow.ColorRun(n, 1, w, ChooseAttribute(c.NormalText));
  }
  char key = TextAt(HotKeyString, n);
  if (key == 0) return;
  // The line stands from interior column 2 on and fits the window; a hot key
  // (a digit or a capital) is never the blank that follows it. In check-box
  // mode the box in front ("[X] ") is not searched.
  const Text& text = MenuItem(n)->Text;
  uint8_t from = Settings.CheckBoxMode ? 4 : 0;
  for (uint8_t i = from; i < text.Length; ++i)
    if (text.Chars[i] == key) {
      MenuWindow.ColorRun(n, static_cast<uint8_t>(i + 2), 1, ChooseAttribute(c.HighlightedText));
      return;
    }
}

void DrawHighlightBar(uint8_t n) {
  uint8_t w = InteriorWidth();
  uint8_t bar = ChooseAttribute(Settings.Colors.OptionBar);
  if (Settings.CheckBoxMode) {
    Text mark;
    TextSet(mark, Settings.CheckMarks[n] ? "X" : " ");
    MenuWindow.WriteAt(n, 3, mark);
    MenuWindow.ColorRun(n, 5, static_cast<uint8_t>(w - 4), bar);
  } else {
    MenuWindow.ColorRun(n, 1, w, bar);
  }
}

void JumpTo(uint8_t n) {
  DrawMenuLine(Settings.CurrentLine);
  Settings.CurrentLine = n;
  DrawHighlightBar(n);
}

void MoveHighlightBar(bool down) {
  uint8_t n = ItemCount();
  DrawMenuLine(Settings.CurrentLine);
  if (down) {
    if (++Settings.CurrentLine > n) Settings.CurrentLine = 1;
  } else {
    if (--Settings.CurrentLine == 0) Settings.CurrentLine = n;
  }
  DrawHighlightBar(Settings.CurrentLine);
}
