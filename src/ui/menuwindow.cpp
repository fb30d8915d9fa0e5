#include "menuwindow.h"
#include "../platform/memory.h"
#include "../run/settings.h"
#include "../menufile/menu.h"
#include "../platform/toolkit/console.h"
#include "../platform/toolkit/input.h"
#include "../platform/toolkit/screen.h"
#include "clock.h"
#include "colors.h"
#include "countdown.h"
#include "menulines.h"

FramedWindow MenuWindow;

// What EraseMenuWindow gives back.
struct SavedConsole {
  uint8_t Left, Top, Right, Bottom;
  uint8_t Column, Row;
  uint8_t Attribute;
  uint16_t Shape;
};
static SavedConsole Before;

void ConfinePointerToMenu() {
  const FramedWindow& w = MenuWindow;
  ConfinePointer(w.InteriorLeft(), w.InteriorTop(), w.InteriorRight(), w.InteriorBottom());
}

void OpenMenuWindow() {
  // The loops' countdown and clock start with the window.
  StartCountdown();
  ResetTitleClock();
  TextWindow(&Before.Left, &Before.Top, &Before.Right, &Before.Bottom);
  Before.Column = WhereX();
  Before.Row = WhereY();
  Before.Attribute = TextAttr();
  Before.Shape = CursorShape();

  const ColorSet& c = Settings.Colors;
  WindowColors colors = {ChooseAttribute(c.NormalText), ChooseAttribute(c.Border), ChooseAttribute(c.Title),
                         ChooseAttribute(c.ShadowBorder)};
  if (!MenuWindow.Create(colors))
    return;  // cannot happen for widths up to 76
  // One update for the whole window: the pointer appears once it is complete.
  ScreenBeginUpdate();
  MenuWindow.SetStageDelay(Settings.StageDelay);
  Text empty;
  TextClear(empty);
  // The title, then the hint, the countdown and the clock, empty for now.
  for (uint8_t place = kTopLeft; place <= kTopRight; ++place)
    MenuWindow.AddHeader(place == kTopLeft ? MenuTitle() : empty, static_cast<HeaderPlace>(place));
  if (Settings.ShadowOn) MenuWindow.AddShadow();
  MenuWindow.Display();
  SetTextWindow(MenuWindow.InteriorLeft(), MenuWindow.InteriorTop(), MenuWindow.InteriorRight(), MenuWindow.InteriorBottom());
  SetTextAttr(colors.Normal);

  if (MousePresent()) {
    ConfinePointerToMenu();
    PutPointer(Settings.CheckBoxMode ? 5 : 1, CurrentLine);
    int16_t h, v;
    ReadMotion(&h, &v);
  }
  StartMouseEvents();
  SetPointerShape(0x0000, static_cast<uint16_t>(ChooseAttribute(c.OptionBar) * 256 + 4));
  ShowPointer();
  HideCursor();
  for (uint8_t i = 1; i <= ItemCount(); ++i) {
    MenuWindow.WriteAt(i, 2, MenuItem(i));
    if (!Settings.MessageMode) DrawMenuLine(i);
  }
  if (!Settings.MessageMode) DrawHighlightBar(CurrentLine);
  ScreenEndUpdate();
}

void SetFrameHeader(MenuHeader slot, const Text& text) { MenuWindow.ChangeHeader(slot, text); }

void SetFrameHeader(MenuHeader slot, const char* text) {
  UNCLEARED static Text t;  // out of the callers' frames
  TextSet(t, text);
  MenuWindow.ChangeHeader(slot, t);
}

void EraseMenuWindow() {
  HidePointer();
  MenuWindow.Erase();
  SetTextWindow(Before.Left, Before.Top, Before.Right, Before.Bottom);
  GotoXY(Before.Column, Before.Row);
  SetTextAttr(Before.Attribute);
  SetCursorShape(Before.Shape);
}
