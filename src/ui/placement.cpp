#include "placement.h"
#include "../run/settings.h"
#include "../menufile/menu.h"
#include "../platform/toolkit/screen.h"

// The interior is MenuWidth + 2 columns wide and one row a line high: centred
// on the whole screen, or against the edges option P names, right and bottom
// a cell in when there is room.
void ComputeWindowRectangle() {
  uint16_t w = Settings.MenuWidth;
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
  Settings.WindowLeft = left;
  Settings.WindowTop = top;
  Settings.WindowRight = static_cast<uint8_t>(left + w + 1);
  Settings.WindowBottom = static_cast<uint8_t>(top + n - 1);
}
