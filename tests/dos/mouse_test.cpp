// End-to-end: the mouse in a real DOSBox window, driven through an X server of
// the run's own; in DOSBox-X, driven through the emulator's own mouse events;
// and on the QEMU machines under CuteMouse, driven through QEMU's monitor.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include "rooms.h"
#include "runner.h"

class DosMouse : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why = MouseDriverUnavailable();
    if (!why.empty()) GTEST_SKIP() << why;
  }
};

static const char kNoPicture[] = "the screen's picture is read on a 640 x 400 window of 8 x 16 cells";

// Cases with mouse steps, which look at DOSBox's window.
class DosMouseSteps : public DosMouse {
 protected:
  void SetUp() override {
    DosMouse::SetUp();
    if (CurrentAdapter() == Adapter::Hercules) GTEST_SKIP() << kNoPicture;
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

class DosMouseClick : public DosMouseSteps, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(DosMouseClick, ChoosesTheLineUnderThePointer) {
  const ClickCase& c = GetParam();
  if (c.Button == kMiddleButton && CurrentDos() == DosKind::DosBox)
    GTEST_SKIP() << "DOSBox keeps the middle button to itself in this mode";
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
                                           ClickCase{"Right", kRightButton, 2, " Spreadsheet "},
                                           ClickCase{"Middle", kMiddleButton, 5, " Quit "}),
                         [](const ::testing::TestParamInfo<ClickCase>& i) { return std::string(i.param.Name); });

TEST_F(DosMouseSteps, AChordDoesNothingAndALaterClickDecides) {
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

TEST_F(DosMouseSteps, CheckBoxesToggleByClickAndARightClickPublishes) {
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

// Every way out leaves the driver as the batch file had it: no event handler
// of the program's, the pointer hidden, confined to no part of the screen.
// MOUSEHDL shows the handler, the pointer's counter and range before the
// program and after it. The driver is there without mouse steps too (on
// DOSBox without the X server), so only the case that clicks has them.
struct HandlerCase {
  const char* Name;
  std::string (*Batch)();  // the lines up to and with the call and its menu; empty when they cannot be made
  std::vector<MouseStep> Mouse;
  int Level;
  const char* Shown;  // a text on the screen afterwards, or null
};

static void PrintTo(const HandlerCase& c, std::ostream* os) { *os << c.Name; }

// The shell's environment filled until not even one A1=T fits.
static std::string FullEnvironment() {
  std::string fill;
  for (int i = 1; i <= 12; ++i) fill += "SET F" + std::to_string(i) + "=" + std::string(90, 'x') + "\n";
  for (int i = 1; i <= 12; ++i) fill += "SET G" + std::to_string(i) + "=xxxxxxxx\n";
  for (int i = 1; i <= 12; ++i) fill += "SET H" + std::to_string(i) + "=x\n";
  return fill;
}

// VU with one line more than the program's own copy takes: the last write
// fails. Under 4DOS the call line is in the copy too (CMDLINE): measured with
// its length.
static std::string OwnCopyOneLineShort() {
  Room shell, own;
  auto call = [](int letters) { return std::string(letters, 'Q') + " %0 X VU"; };
  int letters = 10;  // longer where the copy is larger (DOSBox-X), so that 23 lines fill it
  MeasureRooms("", &shell, &own, call(letters));
  if (::testing::Test::HasFatalFailure()) return "";
  while (LinesThatDoNotFit(letters, own.Free()) > 23) ++letters;
  if (letters != 10) MeasureRooms("", &shell, &own, call(letters));
  if (::testing::Test::HasFatalFailure()) return "";
  int count = LinesThatDoNotFit(letters, own.Free());
  if (5 * count > own.Free()) return "";
  return "KEYS 1C0D /I 1C0D\nPICK_BAT " + call(letters) + MenuLines(count);
}

static const HandlerCase kHandlerCases[] = {
    {"MessageTimeOutIs0", [] { return FiveItems("M1"); }, {}, 0, nullptr},
    {"ChosenLine", [] { return "KEYS 2064\n" + FiveItems(); }, {}, 3, nullptr},
    // The help runs before any window, so no handler is ever put in: nothing may be left either.
    {"HelpIs25", [] { return std::string("KEYS 1C0D /I 2D78 2D78\nPICK_BAT A %0 ?"); }, {}, 25, nullptr},
    // A right click publishes; the key wait is answered once its line shows.
    {"RightClickPublishIs90",
     [] { return FullEnvironment() + FiveItems("X"); },
     {PointAt(36, 12), Press(kRightButton), Release(kRightButton), AwaitColour(1, 17, kLightGrey), TypeKey("Return")},
     90, "THERE IS NOT SUFFICIENT ENVIRONMENT SPACE!!!"},
    {"OwnCopyLastWriteIs91", OwnCopyOneLineShort, {}, 91, "ERROR in Pick_Bat press any key to continue!"},
};

class DosMouseHandler : public DosMouse, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(DosMouseHandler, TheDriverIsLeftAsTheBatchFileHadIt) {
  const HandlerCase& c = GetParam();
  if (!c.Mouse.empty() && CurrentAdapter() == Adapter::Hercules) GTEST_SKIP() << kNoPicture;
  std::string batch = c.Batch();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_FALSE(batch.empty()) << "no menu ends with this code here";
  DosCase d;
  d.MouseDriver = true;
  // "@": 4DOS puts no CMDLINE into an environment some cases fill.
  d.Batch = "@MOUSEHDL > C:\\BEFORE.TXT\n" + batch + "\n" + LevelToFile("C:\\PB.TXT") + "MOUSEHDL > C:\\HANDLER.TXT";
  d.Mouse = c.Mouse;
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_TRUE(c.Mouse.empty() || o.MouseDone) << o.Log;
  EXPECT_EQ(atoi(o.Files["PB.TXT"].c_str()), c.Level);
  if (c.Shown) {
    EXPECT_NE(o.Text().find(c.Shown), std::string::npos);
  }
  EXPECT_EQ(o.ErrorLevel, 0) << o.Files["HANDLER.TXT"];
  EXPECT_EQ(o.Files["HANDLER.TXT"].substr(0, 9), "mask 0000");
  EXPECT_EQ(o.Files["HANDLER.TXT"], o.Files["BEFORE.TXT"]) << "the pointer's counter or range";
  ExpectNoPointer(o);
}

INSTANTIATE_TEST_SUITE_P(Ends, DosMouseHandler, ::testing::ValuesIn(kHandlerCases),
                         [](const ::testing::TestParamInfo<HandlerCase>& i) { return std::string(i.param.Name); });

// Runs that write much to the screen while a driver may show the pointer
// leave the same screen as without a driver: the pointer is hidden around
// every write and at the end, and nothing of it is left. Without: NOMOUSE
// takes DOSBox's driver away; the QEMU machines load none.
struct DriverCase {
  const char* Name;
  const char* Batch;  // after CLS
};

static void PrintTo(const DriverCase& c, std::ostream* os) { *os << c.Name; }

#define FIVE "\nREM Main menu\nREM Word processor\nREM Spreadsheet\nREM Database\nREM Games\nREM Quit"
static const DriverCase kDriverCases[] = {
    {"StagedWindow", "KEYS 1C0D\nPICK_BAT A %0 W40" FIVE},
    {"MovedByKeys", "KEYS 7400 7400 9100 9B00 5000 1C0D\nPICK_BAT A %0" FIVE},  // Ctrl+Right twice, Ctrl+Down, Alt+Left
    {"EraseAfter", "KEYS 5000 1C0D\nPICK_BAT A %0 EA" FIVE "\nECHO next output"},
    {"TimeOut", "PICK_BAT A %0 T1" FIVE},
    {"Help", "KEYS 1C0D /I 2D78 2D78\nPICK_BAT A NOFILE ?"},
    {"ErrorWait", "KEYS /I 1C0D\nPICK_BAT A\nECHO NEXT"},
    {"CheckBoxes", "KEYS 3920 5000 3920 5200 1C0D\nPICK_BAT A %0 X2" FIVE},
    {"Message", "PICK_BAT A %0 M1" FIVE},
};
#undef FIVE

// The time in the window's top frame row differs between two runs.
static std::string WithoutClock(const DosOutcome& o) {
  std::string cells(o.Screen.begin(), o.Screen.end());
  for (int row = 1; row <= o.Rows; ++row) {
    std::string text = o.Row(row);
    if (text.find('\xD5') == std::string::npos) continue;
    for (int column = 1; column <= o.Columns; ++column)
      if (strchr("0123456789:.-", text[column - 1])) cells[((row - 1) * o.Columns + column - 1) * 2] = '#';
  }
  return cells;
}

class DosMouseDriver : public DosMouse, public ::testing::WithParamInterface<DriverCase> {};

TEST_P(DosMouseDriver, LeavesTheScreenAsWithoutOne) {
  const DriverCase& c = GetParam();
  DosCase with, without;
  with.MouseDriver = true;
  with.Batch = std::string("CLS\n") + c.Batch;
  without.Batch = std::string("NOMOUSE\nCLS\n") + c.Batch;
  DosOutcome a = RunDos(with), b = RunDos(without);
  DOS_SCREEN(a);
  ASSERT_TRUE(a.Finished) << a.Log;
  ASSERT_TRUE(b.Finished) << b.Log;
  EXPECT_EQ(a.ErrorLevel, b.ErrorLevel);
  ExpectNoPointer(a);
  EXPECT_EQ(WithoutClock(a), WithoutClock(b)) << "without a driver:\n" << b.Text();
  EXPECT_EQ(a.CursorRow, b.CursorRow);
  EXPECT_EQ(a.CursorColumn, b.CursorColumn);
}

INSTANTIATE_TEST_SUITE_P(Writes, DosMouseDriver, ::testing::ValuesIn(kDriverCases),
                         [](const ::testing::TestParamInfo<DriverCase>& i) { return std::string(i.param.Name); });
