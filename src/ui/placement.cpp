#include "placement.h"
#include "../run/settings.h"
#include "../menufile/menu.h"
#include "../platform/toolkit/screen.h"
#include "clock.h"
#include "menuwindow.h"

uint16_t MenuWidth;

static uint16_t InitialWidth() {
  uint8_t digits = 0;
  for (uint16_t left = Settings.WaitSeconds; left != 0; left = static_cast<uint16_t>(left / 10)) ++digits;
  if (digits == 0) return Settings.CheckBoxMode ? 15 : 20;
  // In check-box mode the countdown ends in the last column, right of the
  // centred 15-character hint with a frame cell between: each digit takes two
  // columns, since widening by one moves the hint half a column.
  if (Settings.CheckBoxMode) return static_cast<uint16_t>(14 + 2 * digits);
  return digits > 3 ? 28 : static_cast<uint16_t>(25 + digits);
}

void DecideMenuWidth() {
  uint16_t width = InitialWidth();
  if (MenuTextWidth > width) width = MenuTextWidth;
  MenuWidth = FitTitleClock(width, MenuTitle().Length);
}

// The interior is MenuWidth + 2 columns wide and one row a line high: centred
// on the whole screen, or against the edges option P names, right and bottom
// a cell in when there is room.
void ComputeWindowRectangle() {
  uint16_t w = MenuWidth;
  uint8_t n = ItemCount(), columns = ScreenColumns(), rows = ScreenRows();
  uint8_t left = static_cast<uint8_t>(static_cast<uint16_t>(columns - w) >> 1);
  uint8_t top = static_cast<uint8_t>(((rows - n) >> 1) + 1);
  if (Settings.PlaceLeft) left = 2;
  if (Settings.PlaceRight) {
    left = static_cast<uint8_t>(columns - 2 - w);
    if (left > 2) --left;
  }
  if (Settings.PlaceTop) top = 2;
  if (Settings.PlaceBottom) {
    top = static_cast<uint8_t>(rows - n);
    if (top > 2) --top;
  }
  MenuWindow.Place(left, top, static_cast<uint8_t>(left + w + 1), static_cast<uint8_t>(top + n - 1));
}
