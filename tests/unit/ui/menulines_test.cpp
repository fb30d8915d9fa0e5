#include "../harness.h"
#include "run/settings.h"

using namespace sim;

class MenuLines : public SimTest {};

TEST_F(MenuLines, HotKeyLettersAreColouredWhereTheirLetterStands) {
  AddKey(kEnter);
  Result r = RunMenu(Batch({"PICK_BAT A %0", "REM Title", "REM Run Backup", "REM Run Backup", "REM run", "X"}), " A MENU L3");
  SCREEN_TRACE();
  ASSERT_EQ(r.Status, 3);
  // Width 20 -> interior 30..51, rows 12..14 for three lines.
  EXPECT_EQ(Attr(31, 12), 0x1F) << "R of line 1";
  EXPECT_EQ(Attr(35, 13), 0x1F) << "B of line 2, R being taken";
  EXPECT_EQ(Attr(31, 13), 0x17);
  for (uint8_t c = 30; c <= 51; ++c) EXPECT_EQ(Attr(c, 14), 0x4F) << "the bar covers the whole row";
}

TEST_F(MenuLines, CheckBoxLayoutKeepsTheBoxZoneInTheBorderColour) {
  AddKey(kEnter);
  Result r = RunMenu(Batch({"PICK_BAT A %0", "REM Title", "REM eXit", "REM other", "X"}), " A MENU X1 L2");
  SCREEN_TRACE();
  ASSERT_EQ(r.Status, 0);
  // Width 15 -> 17 columns at 32..48; two lines at rows 12..13.
  EXPECT_EQ(RowText(12, 32, 10), " [X] eXit ");
  EXPECT_EQ(Attr(38, 12), 0x1F) << "the X of eXit, interior column 7";
  EXPECT_EQ(Attr(34, 12), 0x1E) << "the mark keeps the border colour";
  for (uint8_t c = 32; c <= 35; ++c) EXPECT_EQ(Attr(c, 13), 0x1E) << c;
  for (uint8_t c = 36; c <= 48; ++c) EXPECT_EQ(Attr(c, 13), 0x4F) << c;
}

TEST_F(MenuLines, TheBarWrapsAroundAtBothEnds) {
  struct Case {
    std::vector<uint16_t> Keys;
    int Status;
  };
  const Case cases[] = {
      {{kUp, kEnter}, 5},         {{kEnd, kDown, kEnter}, 1}, {{kDown, kDown, kEnter}, 3},
      {{kRight, kLeft, kLeft, kEnter}, 5}, {{kEnd, kHome, kEnter}, 1}, {{kEnd, kEnter}, 5},
  };
  for (const Case& c : cases) {
    Reset();
    for (uint16_t k : c.Keys) AddKey(k);
    EXPECT_EQ(RunMenu(FiveItems(), " A MENU").Status, c.Status);
    for (uint8_t row = 11; row <= 15; ++row) EXPECT_EQ(Attr(30, row), row == 10 + c.Status ? 0x4F : 0x17) << row;
  }
  Reset();
  AddKey(kDown);
  AddKey(kUp);
  AddKey(kEnter);
  EXPECT_EQ(RunMenu(Batch({"PICK_BAT A %0", "REM only", "X"}), " A MENU").Status, 1);
}
