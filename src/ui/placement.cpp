#include "placement.h"
#include "../driver/settings.h"
#include "../menufile/menu.h"

void ComputeWindowRectangle() {
  uint16_t w = Settings.MenuWidth;
  uint8_t n = ItemCount();
  uint8_t left = static_cast<uint8_t>(static_cast<uint16_t>(80 - w) >> 1);
  uint8_t top = static_cast<uint8_t>(((25 - n) >> 1) + 1);
  uint8_t right = static_cast<uint8_t>(80 - left);
  uint8_t bottom = static_cast<uint8_t>(25 - top);
  if ((static_cast<uint16_t>(78 - w) & 1) == 0) ++right;
  if (n & 1) ++bottom;
  if (Settings.PlaceLeft) {
    right = static_cast<uint8_t>(right - (left - 2));
    left = 2;
  }
  if (Settings.PlaceRight) {
    left = static_cast<uint8_t>(left + (79 - right));
    right = 79;
    if (left > 2) { --left; --right; }
  }
  if (Settings.PlaceTop) {
    bottom = static_cast<uint8_t>(bottom - (top - 2));
    top = 2;
  }
  if (Settings.PlaceBottom) {
    top = static_cast<uint8_t>(top + (24 - bottom));
    bottom = 24;
    if (top > 2) { --top; --bottom; }
  }
  Settings.WindowLeft = left;
  Settings.WindowTop = top;
  Settings.WindowRight = right;
  Settings.WindowBottom = bottom;
}
