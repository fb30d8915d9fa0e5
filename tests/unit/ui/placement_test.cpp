#include "../harness.h"
#include "run/settings.h"
#include "ui/menuwindow.h"
#include "menufile/menu.h"
#include "platform/toolkit/screen.h"
#include "ui/placement.h"

struct RectCase {
  uint16_t Width;
  uint8_t Lines;
  const char* Place;
  uint8_t Left, Top, Right, Bottom;
  uint8_t Columns = 80, Rows = 25;  // the screen
};

// The steps of an 80 x 25 screen, with the screen's own columns and rows in
// place of 80 and 25 on a larger one.
TEST(WindowRectangle, FollowsTheTenSteps) {
  const RectCase cases[] = {
      {20, 5, "", 30, 11, 51, 15},   {21, 5, "", 29, 11, 51, 15},   {20, 4, "", 30, 11, 51, 14},
      {15, 1, "", 32, 13, 48, 13},   {76, 23, "", 2, 2, 79, 24},    {76, 23, "TBLR", 2, 2, 79, 24},
      {20, 5, "TL", 2, 2, 23, 6},    {20, 5, "BR", 57, 19, 78, 23}, {26, 22, "B", 27, 2, 54, 23},
      {26, 23, "B", 27, 2, 54, 24},
      {20, 5, "", 30, 23, 51, 27, 80, 50},      {20, 4, "", 30, 24, 51, 27, 80, 50},
      {20, 5, "BR", 57, 44, 78, 48, 80, 50},    {26, 23, "B", 27, 26, 54, 48, 80, 50},
      {20, 5, "", 30, 12, 51, 16, 80, 28},      {20, 5, "", 56, 20, 77, 24, 132, 43},
      {21, 5, "", 55, 20, 77, 24, 132, 43},     {76, 23, "", 28, 11, 105, 33, 132, 43},
      {20, 5, "BR", 109, 37, 130, 41, 132, 43}, {20, 5, "TL", 2, 2, 23, 6, 132, 43},
  };
  for (const RectCase& c : cases) {
    sim::Reset();
    sim::SetTextGeometry(c.Columns, c.Rows);
    ScreenInit();
    Settings = MenuSettings();
    MenuWidth = c.Width;
    Menu.Count = c.Lines;
    std::string p = c.Place;
    Settings.PlaceTop = p.find('T') != std::string::npos;
    Settings.PlaceBottom = p.find('B') != std::string::npos;
    Settings.PlaceLeft = p.find('L') != std::string::npos;
    Settings.PlaceRight = p.find('R') != std::string::npos;
    ComputeWindowRectangle();
    SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Lines) + " " + p + " on " +
                 std::to_string(c.Columns) + " x " + std::to_string(c.Rows));
    EXPECT_EQ(MenuWindow.InteriorLeft(), c.Left);
    EXPECT_EQ(MenuWindow.InteriorTop(), c.Top);
    EXPECT_EQ(MenuWindow.InteriorRight(), c.Right);
    EXPECT_EQ(MenuWindow.InteriorBottom(), c.Bottom);
  }
}
