#include "../harness.h"
#include "driver/settings.h"
#include "menufile/menu.h"
#include "ui/placement.h"

struct RectCase {
  uint16_t Width;
  uint8_t Lines;
  const char* Place;
  uint8_t Left, Top, Right, Bottom;
};

TEST(WindowRectangle, FollowsTheTenSteps) {
  const RectCase cases[] = {
      {20, 5, "", 30, 11, 51, 15},   {21, 5, "", 29, 11, 51, 15},   {20, 4, "", 30, 11, 51, 14},
      {15, 1, "", 32, 13, 48, 13},   {76, 23, "", 2, 2, 79, 24},    {76, 23, "TBLR", 2, 2, 79, 24},
      {20, 5, "TL", 2, 2, 23, 6},    {20, 5, "BR", 57, 19, 78, 23}, {26, 22, "B", 27, 2, 54, 23},
      {26, 23, "B", 27, 2, 54, 24},
  };
  for (const RectCase& c : cases) {
    Settings = MenuSettings();
    Settings.MenuWidth = c.Width;
    HotKeyString.Length = c.Lines;
    std::string p = c.Place;
    Settings.PlaceTop = p.find('T') != std::string::npos;
    Settings.PlaceBottom = p.find('B') != std::string::npos;
    Settings.PlaceLeft = p.find('L') != std::string::npos;
    Settings.PlaceRight = p.find('R') != std::string::npos;
    ComputeWindowRectangle();
    SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Lines) + " " + p);
    EXPECT_EQ(Settings.WindowLeft, c.Left);
    EXPECT_EQ(Settings.WindowTop, c.Top);
    EXPECT_EQ(Settings.WindowRight, c.Right);
    EXPECT_EQ(Settings.WindowBottom, c.Bottom);
  }
}
