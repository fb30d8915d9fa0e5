#include "../harness.h"
#include "run/settings.h"

using namespace sim;

class MenuWindowTest : public SimTest {
 protected:
  // The Overview's five-item menu, chosen at once so the window stays on the screen.
  Result Show(const std::string& options = "", const std::string& menu = FiveItems()) {
    AddKey(kEnter);
    return RunMenu(menu, " A MENU " + options);
  }
  void Pattern() {
    for (uint8_t r = 1; r <= 25; ++r)
      for (uint8_t c = 1; c <= 80; ++c)
        PokeW(0xB800, static_cast<uint16_t>(((r - 1) * 80 + c - 1) * 2), static_cast<uint16_t>(((r * 7 + c) & 0x7F) << 8 | ('A' + (r + c) % 26)));
  }
  std::vector<uint8_t> Video() { return std::vector<uint8_t>(PC.Memory.begin() + 0xB8000, PC.Memory.begin() + 0xB8000 + 4000); }
};

TEST_F(MenuWindowTest, TheDefaultWindowHasItsFrameColoursShadowAndBar) {
  PC.StartHour = 9; PC.StartMinute = 5; PC.StartSecond = 7;
  Pattern();
  Result r = Show();
  SCREEN_TRACE();
  ASSERT_EQ(r.Status, 1);
  // Width 20, five lines: interior 30..51 x 11..15, frame 29..52 x 10..16.
  EXPECT_EQ(Char(29, 10), 0xD5);
  EXPECT_EQ(Char(52, 10), 0xB8);
  EXPECT_EQ(Char(29, 16), 0xD4);
  EXPECT_EQ(Char(52, 16), 0xBE);
  EXPECT_EQ(Char(40, 16), 0xCD);
  EXPECT_EQ(Char(29, 12), 0xB3);
  EXPECT_EQ(Char(52, 12), 0xB3);
  EXPECT_EQ(Attr(29, 10), 0x1E);
  EXPECT_EQ(RowText(10, 30, 9), "Main menu");
  EXPECT_EQ(Attr(30, 10), 0x1B);
  EXPECT_EQ(RowText(10, 47, 5), "09:05");  // the clock ends in the last interior column
  EXPECT_EQ(Attr(51, 10), 0x1B);
  EXPECT_EQ(RowText(11, 30, 22), " Word processor       ");
  EXPECT_EQ(Attr(30, 11), 0x4F) << "bar on line 1";
  EXPECT_EQ(Attr(51, 11), 0x4F);
  EXPECT_EQ(RowText(12, 31, 11), "Spreadsheet");
  EXPECT_EQ(Attr(31, 12), 0x1F) << "hot key S";
  EXPECT_EQ(Attr(32, 12), 0x17);
  EXPECT_EQ(Attr(30, 12), 0x17);
  // The shadow keeps what was there and turns it light grey on black.
  for (uint8_t row = 11; row <= 17; ++row) {
    EXPECT_EQ(Attr(53, row), 0x07) << row;
    EXPECT_EQ(Attr(54, row), 0x07) << row;
    EXPECT_EQ(Char(54, row), 'A' + (row + 54) % 26) << row;
  }
  for (uint8_t col = 31; col <= 54; ++col) EXPECT_EQ(Attr(col, 17), 0x07) << col;
  EXPECT_EQ(Attr(30, 17), ((17 * 7 + 30) & 0x7F)) << "the strip starts two columns in";
  EXPECT_EQ(Attr(53, 10), ((10 * 7 + 53) & 0x7F)) << "and one row down";
  EXPECT_EQ(PC.CursorRow, 17 - 1);
}

TEST_F(MenuWindowTest, MonochromeModesTakeTheMonoMembersUnlessAColourOptionForcesColour) {
  PC.VideoMode = 7;
  FillScreen(0x0720);
  PC.Memory[0xB0000 + 1] = 0x07;
  Show();
  EXPECT_EQ(PeekW(0xB000, ((11 - 1) * 80 + 30 - 1) * 2) >> 8, 0x78) << "bar";
  EXPECT_EQ(PeekW(0xB000, ((12 - 1) * 80 + 30 - 1) * 2) >> 8, 0x10) << "text";
  EXPECT_EQ(PeekW(0xB000, ((10 - 1) * 80 + 29 - 1) * 2) >> 8, 0x10) << "frame";
  EXPECT_EQ(PeekW(0xB000, ((12 - 1) * 80 + 31 - 1) * 2) >> 8, 0x18) << "hot key";

  Reset();
  PC.VideoMode = 7;
  PC.InColor = true;
  FillScreen(0x0720);
  Show();
  EXPECT_EQ(PeekW(0xB000, ((11 - 1) * 80 + 30 - 1) * 2) >> 8, 0x4F) << "mode 7 on an InColor card shows colours";

  Reset();
  PC.VideoMode = 2;
  Show();
  EXPECT_EQ(Attr(30, 11), 0x78);
  Reset();
  PC.VideoMode = 2;
  Show("C1");
  EXPECT_EQ(Attr(30, 11), 0x4F) << "any C option forces the colour members";

  Reset();
  Show("CM");
  EXPECT_EQ(Attr(30, 12), 0x10);
  EXPECT_EQ(Attr(30, 11), 0x78);
  EXPECT_EQ(Attr(53, 12), 0x78) << "shadow";
}

// A set number above 15 counts round from set 0; the pointer is drawn in the
// bar's colour, on the bar's first cell while the menu waits.
TEST_F(MenuWindowTest, ColourSetsAndSingleColoursReachTheScreen) {
  struct Case {
    const char* Options;
    uint8_t Normal, Bar, Frame;
  };
  for (Case c : {Case{"C9 CO30 CB1", 0x97, 30, 1}, Case{"C20", 0x47, 0x1F, 0x4E}, Case{"C31", 0xF7, 0x4F, 0xFE},
                 Case{"C16", 0x07, 0x5F, 0x0E}}) {
    Reset();
    uint16_t pointer = 0;
    PC.OnWait = [&](uint16_t) {
      if (PC.PointerVisible > 0) pointer = Cell(static_cast<uint8_t>(PC.MouseColumn + 1), static_cast<uint8_t>(PC.MouseRow + 1));
    };
    AddKey(kEnter, 500);
    RunMenu(FiveItems(), std::string(" A MENU T30 ") + c.Options);  // the countdown waits
    SCREEN_TRACE();
    // The countdown widens the window: its frame is at columns 25..55.
    EXPECT_EQ(Attr(28, 12), c.Normal) << c.Options;
    EXPECT_EQ(Attr(26, 11), c.Bar) << c.Options << ": bar";
    EXPECT_EQ(Attr(25, 10), c.Frame) << c.Options << ": frame";
    EXPECT_EQ(pointer, c.Bar << 8 | 0x04) << c.Options << ": pointer";
  }
}

TEST_F(MenuWindowTest, NoShadowWithSMinus) {
  Pattern();
  Show("S-");
  EXPECT_EQ(Attr(53, 12), ((12 * 7 + 53) & 0x7F));
}

TEST_F(MenuWindowTest, EraseAfterGivesBackTheScreenByteForByte) {
  Pattern();
  PC.CursorRow = 2;
  PokeW(0xB800, (2 * 80) * 2, 0x1741);  // the start-up attribute comes from the cell under the cursor
  std::vector<uint8_t> before = Video();
  AddKey(kEnter);
  RunMenu(FiveItems(), " A MENU EA W0");
  std::vector<uint8_t> after = Video();
  // Rows 4 and 5 hold the confirmation; everything else is as before.
  for (int i = 0; i < 4000; ++i) {
    int row = i / 160 + 1;
    if (row == 4 || row == 5) continue;
    ASSERT_EQ(after[i], before[i]) << "row " << row << " column " << (i % 160) / 2 + 1;
  }
  EXPECT_EQ(RowText(5, 1, 33), "Your Choice was \"Word processor\"!");
  EXPECT_EQ(Attr(1, 5), 0x17) << "written in the start-up attribute, bit 7 cleared";
}

TEST_F(MenuWindowTest, MessageModeShowsNoBarAndNoHotKeys) {
  Show("M");
  EXPECT_EQ(Attr(30, 11), 0x17);
  EXPECT_EQ(Attr(31, 12), 0x17);
  EXPECT_EQ(RowText(11, 31, 14), "Word processor");
}

TEST_F(MenuWindowTest, AFortyColumnModeRunsInItsEightyColumnPartner) {
  for (uint8_t mode : {0, 1}) {
    Reset();
    PC.VideoMode = mode;
    Result r = Show();
    SCREEN_TRACE();
    ASSERT_EQ(r.Status, 1) << int(mode);
    EXPECT_EQ(PC.VideoMode, mode + 2) << "and stays so: the window stays on the screen";
    EXPECT_EQ(Char(29, 10), 0xD5);
    EXPECT_EQ(Char(52, 16), 0xBE);
    EXPECT_EQ(RowText(10, 30, 9), "Main menu");
    EXPECT_EQ(Attr(30, 11), mode == 0 ? 0x78 : 0x4F) << "mode 0 is black and white: the mono bar";
  }
}

TEST_F(MenuWindowTest, TheWindowAndTheCursorGoOnTheActiveDisplayPage) {
  Pattern();  // page 0, which is not shown
  std::vector<uint8_t> page0 = Video();
  PC.ActivePage = 1;
  PokeW(0x40, 0x4E, 0x1000);
  FillScreen(0x0720);
  PC.PageCursors[0] = 0x0305;
  PC.CursorRow = 2;
  Result r = Show();
  SCREEN_TRACE();
  ASSERT_EQ(r.Status, 1);
  EXPECT_EQ(Video(), page0) << "page 0 untouched";
  EXPECT_EQ(PC.PageCursors[0], 0x0305);
  EXPECT_EQ(Char(29, 10), 0xD5) << "on page 1";
  EXPECT_EQ(RowText(10, 30, 9), "Main menu");
  EXPECT_EQ(PC.CursorRow, 17 - 1) << "below the window, on page 1";
  EXPECT_EQ(PC.CursorColumn, 0);
}

