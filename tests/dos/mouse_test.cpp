// End-to-end: the mouse in a real DOSBox window, driven through an X server of
// the run's own. DOSBox only: the QEMU machines run without a mouse driver.
// The middle button never reaches the program in this DOSBox mode, so the
// chords here are left and right.
#include <gtest/gtest.h>
#include "runner.h"

class DosMouse : public ::testing::Test {
 protected:
  void SetUp() override {
    if (CurrentDos() != DosKind::DosBox) GTEST_SKIP() << "mouse runs need DOSBox's window";
  }
};

static const int kRed = 4, kLightGrey = 7;

// After CLS the message row is 2; five items open the window on rows 10..16,
// the lines on rows 11..15 from column 30 (Width 20: frame 29..52).
static std::string FiveItems(const std::string& options = "") {
  return "CLS\nPICK_BAT A %0 " + options +
         "\nREM Main menu\nREM Word processor\nREM Spreadsheet\nREM Database\nREM Games\nREM Quit";
}

// The software pointer writes character 04h into the screen; hidden, it
// gives the cell back.
static void ExpectNoPointer(const DosOutcome& o) {
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column)
      EXPECT_NE(o.Char(column, row), 0x04) << "the pointer is left at " << column << "," << row;
}

struct ClickCase {
  const char* Name;
  int Button;
  int Line;
  const char* Text;  // the line, from the interior's first column
};

static void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.Name; }

class DosMouseClick : public DosMouse, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(DosMouseClick, ChoosesTheLineUnderThePointer) {
  const ClickCase& c = GetParam();
  DosCase d;
  d.Batch = FiveItems();
  d.Mouse = {PointAt(34, 10 + c.Line), Press(c.Button), Release(c.Button)};
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_TRUE(o.MouseDone) << o.Log;
  EXPECT_EQ(o.ErrorLevel, c.Line);
  for (int row = 11; row <= 15; ++row) EXPECT_EQ(o.Attr(30, row), row == 10 + c.Line ? 0x4F : 0x17) << "row " << row;
  ExpectNoPointer(o);
  std::string text = c.Text;
  EXPECT_EQ(o.Row(10 + c.Line).substr(29, text.size()), text) << "the cell under the pointer is given back";
}

INSTANTIATE_TEST_SUITE_P(Buttons, DosMouseClick,
                         ::testing::Values(ClickCase{"Left", kLeftButton, 4, " Games "},
                                           ClickCase{"Right", kRightButton, 2, " Spreadsheet "}),
                         [](const ::testing::TestParamInfo<ClickCase>& i) { return std::string(i.param.Name); });

TEST_F(DosMouse, AChordDoesNothingAndALaterClickDecides) {
  // The chord is the first input, made where the program put the pointer (line
  // 1): it stops the countdown, which shows that it was read; had it chosen,
  // the run would end with 1. With T30 the frame is 25..55: the countdown's
  // last digit at 54,16 turns into the frame's double line.
  DosCase d;
  d.Batch = FiveItems("T30");
  d.Mouse = {AwaitPointer(),       Press(kLeftButton),
             Press(kRightButton),  Release(kRightButton),
             Release(kLeftButton), AwaitSameGlyph(54, 16, 26, 16),
             PointAt(34, 15),      Press(kLeftButton),
             Release(kLeftButton)};
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_TRUE(o.MouseDone) << o.Log;
  EXPECT_EQ(o.ErrorLevel, 5);
  ExpectNoPointer(o);
}

TEST_F(DosMouse, CheckBoxesToggleByClickAndARightClickPublishes) {
  DosCase d;
  d.Batch = "CLS\nPICK_BAT A %0 X2\nREM Options\nREM One\nREM Two\nREM Three\nREM Four";
  // Each click waits for the bar on its line before the pointer moves on.
  d.Mouse = {PointAt(36, 12), Press(kLeftButton), Release(kLeftButton), AwaitColour(48, 12, kRed),
             PointAt(36, 13), Press(kLeftButton), Release(kLeftButton), AwaitColour(48, 13, kRed),
             Press(kRightButton), Release(kRightButton)};
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_TRUE(o.MouseDone) << o.Log;
  EXPECT_EQ(o.ErrorLevel, 0);
  EXPECT_TRUE(o.HasVariable("A1=F")) << o.Set;
  EXPECT_TRUE(o.HasVariable("A2=F")) << o.Set;
  EXPECT_TRUE(o.HasVariable("A3=T")) << o.Set;
  EXPECT_TRUE(o.HasVariable("A4=F")) << o.Set;
  ExpectNoPointer(o);
}

TEST_F(DosMouse, TheHandlerIsRemovedAfterA90Exit) {
  // The shell's environment is filled until not even one A1=T fits, then a
  // right click publishes: 90, whose key wait is answered once its line shows.
  DosCase d;
  std::string fill;
  for (int i = 1; i <= 12; ++i) fill += "SET F" + std::to_string(i) + "=" + std::string(90, 'x') + "\n";
  for (int i = 1; i <= 12; ++i) fill += "SET G" + std::to_string(i) + "=xxxxxxxx\n";
  for (int i = 1; i <= 12; ++i) fill += "SET H" + std::to_string(i) + "=x\n";
  d.Batch = fill + FiveItems("X") + "\n" + LevelToFile("C:\\PB.TXT") + "MOUSEHDL > C:\\HANDLER.TXT";
  d.Mouse = {PointAt(36, 12), Press(kRightButton), Release(kRightButton), AwaitColour(1, 17, kLightGrey),
             TypeKey("Return")};
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_TRUE(o.MouseDone) << o.Log;
  EXPECT_EQ(o.Files["PB.TXT"].substr(0, 2), "90");
  EXPECT_EQ(o.Row(17).substr(0, 44), "THERE IS NOT SUFFICIENT ENVIRONMENT SPACE!!!");
  EXPECT_EQ(o.ErrorLevel, 0) << o.Files["HANDLER.TXT"];
  EXPECT_EQ(o.Files["HANDLER.TXT"].substr(0, 9), "mask 0000");
  ExpectNoPointer(o);
}
