// End-to-end: the screen the batch file leaves PICK_BAT. Text screens of
// other sizes are used as they are, graphics modes give way to text mode 3.
#include <gtest/gtest.h>
#include "runner.h"

static const char kMenu[] = "\nREM Menu\nREM One\nREM Two";

// FreeDOS, with FreeCOM or 4DOS, and MS-DOS run in QEMU.
static bool OnQemu() { return CurrentDos() != DosKind::DosBox && CurrentDos() != DosKind::DosBoxX; }

struct ScreenCase {
  const char* Name;
  const char* Video;  // VIDEO's mode, page, font and cursor row
  bool S3Only;        // mode 54h: DOSBox's S3 card has it, QEMU's and DOSBox-X's video BIOSes not
  int Columns, Rows;
  int FrameLeft, FrameTop;  // the two-item window, after the batch file's next line
  int NextRow;              // where that line (ECHO next) lands
  const char* Mode;         // the mode and active page the program leaves (VIDEO's report)
};

static void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.Name; }

class DosScreenSize : public ::testing::TestWithParam<ScreenCase> {};

// The window is centred on the whole screen, the cursor left below it, and
// the batch file's next line comes below the window; from the last row it
// scrolls the whole screen.
TEST_P(DosScreenSize, TheWindowIsCentredOnTheWholeScreenAndTheNextLineComesBelowIt) {
  const ScreenCase& c = GetParam();
  if (c.S3Only && CurrentDos() != DosKind::DosBox) GTEST_SKIP() << "no 132-column text mode in this video BIOS";
  DosCase d;
  d.Batch = std::string("VIDEO ") + c.Video + "\nKEYS 5000 1C0D\nPICK_BAT A %0" + kMenu + "\n" + LevelToFile("C:\\PB.TXT") +
            "VIDEO > C:\\MODE.TXT\nECHO next";
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(atoi(o.Files["PB.TXT"].c_str()), 2);
  EXPECT_EQ(o.Files["MODE.TXT"], std::string(c.Mode) + "\r\n");
  ASSERT_EQ(o.Columns, c.Columns);
  ASSERT_EQ(o.Rows, c.Rows);
  EXPECT_EQ(o.Char(c.FrameLeft, c.FrameTop), 0xD5);
  EXPECT_EQ(o.Row(c.FrameTop).substr(c.FrameLeft, 4), "Menu");
  EXPECT_EQ(o.Row(c.FrameTop + 2).substr(c.FrameLeft + 1, 4), "Two ");
  EXPECT_EQ(o.Char(c.FrameLeft + 23, c.FrameTop + 3), 0xBE);
  EXPECT_EQ(o.Row(c.NextRow).substr(0, 5), "next ");
  EXPECT_EQ(o.CursorRow, c.NextRow + 1 > c.Rows ? c.Rows : c.NextRow + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, DosScreenSize,
    ::testing::Values(
        // The 8x8 font: 50 rows. From the top the message row is the row below the frame.
        ScreenCase{"FiftyRowsFromTheTop", "3 0 8", false, 80, 50, 29, 24, 28, "03 0"},
        // From the last row the next line scrolls the screen, window and all, up one row.
        ScreenCase{"FiftyRowsFromTheLastRow", "3 0 8 50", false, 80, 50, 29, 23, 49, "03 0"},
        ScreenCase{"TwentyEightRowsFromTheLastRow", "3 0 14 28", false, 80, 28, 29, 12, 27, "03 0"},
        // Mode 54h: 132 x 43.
        ScreenCase{"OneHundredThirtyTwoColumns", "84 0", true, 132, 43, 55, 20, 24, "84 0"},
        // 40 columns: switched to the 80 of mode 3, and left there with the window on the screen.
        ScreenCase{"FortyColumnsBecomeEighty", "1 0", false, 80, 25, 29, 11, 15, "03 0"},
        // Drawn on the page that shows (SCRDUMP copies it), with that page's cursor.
        ScreenCase{"TheActiveDisplayPage", "3 1", false, 80, 25, 29, 11, 15, "03 1"}),
    [](const ::testing::TestParamInfo<ScreenCase>& i) { return std::string(i.param.Name); });

struct GraphicsCase {
  const char* Name;
  int Mode;  // decimal, for VIDEO
  bool NotOnQemu;
};

static void PrintTo(const GraphicsCase& c, std::ostream* os) { *os << c.Name; }

class DosGraphicsMode : public ::testing::TestWithParam<GraphicsCase> {
 protected:
  void SetUp() override {
    if (GetParam().NotOnQemu && OnQemu()) GTEST_SKIP() << "a VGA graphics mode hangs QEMU's headless runs";
  }
};

// Text mode 3 first, and it stays, with the window readable on it.
TEST_P(DosGraphicsMode, TheMenuRunsInTextModeThree) {
  DosCase d;
  d.Batch = "VIDEO " + std::to_string(GetParam().Mode) + " 0\nKEYS 5000 1C0D\nPICK_BAT A %0" + kMenu + "\n" +
            LevelToFile("C:\\PB.TXT") + "VIDEO > C:\\MODE.TXT";
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(atoi(o.Files["PB.TXT"].c_str()), 2);
  EXPECT_EQ(o.Files["MODE.TXT"], "03 0\r\n");
  EXPECT_EQ(o.Char(29, 11), 0xD5);
  EXPECT_EQ(o.Row(11).substr(29, 4), "Menu");
  EXPECT_EQ(o.Char(52, 14), 0xBE);
}

// An error waits for a key with its lines on the text screen.
TEST_P(DosGraphicsMode, AnErrorIsReadable) {
  DosCase d;
  d.Batch = "VIDEO " + std::to_string(GetParam().Mode) + " 0\nKEYS /I 1C0D\nPICK_BAT A NOSUCH\n" +
            LevelToFile("C:\\PB.TXT") + "VIDEO > C:\\MODE.TXT";
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(atoi(o.Files["PB.TXT"].c_str()), 26);
  EXPECT_EQ(o.Files["MODE.TXT"], "03 0\r\n");
  EXPECT_NE(o.Text().find("File C:\\NOSUCH.BAT not found."), std::string::npos);
  EXPECT_NE(o.Text().find("ERROR in Pick_Bat press any key to continue!"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Modes, DosGraphicsMode,
                         ::testing::Values(GraphicsCase{"CgaFourColours", 4, false}, GraphicsCase{"CgaTwoColours", 6, false},
                                           GraphicsCase{"VgaSixteenColours", 0x12, true},
                                           GraphicsCase{"VgaTwoHundredFiftySixColours", 0x13, true}),
                         [](const ::testing::TestParamInfo<GraphicsCase>& i) { return std::string(i.param.Name); });
