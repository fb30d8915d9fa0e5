// End-to-end: the screen the batch file leaves PICK_BAT. Text screens of
// other sizes are used as they are, graphics modes give way to text mode 3.
#include <gtest/gtest.h>
#include "runner.h"

static const char kMenu[] = "\nREM Menu\nREM One\nREM Two";

// FreeDOS, with FreeCOM or 4DOS, and MS-DOS run in QEMU.
static bool OnQemu() { return CurrentDos() != DosKind::DosBox && CurrentDos() != DosKind::DosBoxX; }

// Whose video BIOS gives the size: a VGA's fonts, an S3 card's mode 54h
// (DOSBox's card has it, QEMU's and DOSBox-X's video BIOSes not), an EGA's
// 8x8 font of 43 rows.
enum class SizeOf { Vga, S3, Ega };

struct ScreenCase {
  const char* Name;
  const char* Video;  // VIDEO's mode, page, font and cursor row
  SizeOf Of;
  int Columns, Rows;
  int FrameLeft, FrameTop;  // the two-item window, after the batch file's next line
  int NextRow;              // where that line (ECHO next) lands
};

static void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.Name; }

class DosScreenSize : public ::testing::TestWithParam<ScreenCase> {};

// The window is centred on the whole screen, the cursor left below it, and
// the batch file's next line comes below the window; from the last row it
// scrolls the whole screen.
TEST_P(DosScreenSize, TheWindowIsCentredOnTheWholeScreenAndTheNextLineComesBelowIt) {
  const ScreenCase& c = GetParam();
  if (CurrentAdapter() != Adapter::Vga && CurrentAdapter() != Adapter::Ega)
    GTEST_SKIP() << "the video BIOSes before the EGA load no fonts and know no other text size";
  if (c.Of == SizeOf::S3 && (CurrentDos() != DosKind::DosBox || CurrentAdapter() != Adapter::Vga))
    GTEST_SKIP() << "no 132-column text mode in this video BIOS";
  if ((c.Of == SizeOf::Ega) != (CurrentAdapter() == Adapter::Ega))
    GTEST_SKIP() << "an EGA's and a VGA's fonts give other sizes";
  DosCase d;
  d.Batch = std::string("VIDEO ") + c.Video + "\nKEYS 5000 1C0D\nPICK_BAT A %0" + kMenu + "\n" + LevelToFile("C:\\PB.TXT") +
            "ECHO next";
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(atoi(o.Files["PB.TXT"].c_str()), 2);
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
        ScreenCase{"FiftyRowsFromTheTop", "3 0 8", SizeOf::Vga, 80, 50, 29, 24, 28},
        // From the last row the next line scrolls the screen, window and all, up one row.
        ScreenCase{"FiftyRowsFromTheLastRow", "3 0 8 50", SizeOf::Vga, 80, 50, 29, 23, 49},
        ScreenCase{"TwentyEightRowsFromTheLastRow", "3 0 14 28", SizeOf::Vga, 80, 28, 29, 12, 27},
        // Mode 54h: 132 x 43.
        ScreenCase{"OneHundredThirtyTwoColumns", "84 0", SizeOf::S3, 132, 43, 55, 20, 24},
        ScreenCase{"FortyThreeRowsOfAnEga", "3 0 8", SizeOf::Ega, 80, 43, 29, 20, 24}),
    [](const ::testing::TestParamInfo<ScreenCase>& i) { return std::string(i.param.Name); });

// The adapters whose BIOS has a mode.
enum class ModeOf { Cga, Vga, Tandy, PcJr };

struct GraphicsCase {
  const char* Name;
  int Mode;  // decimal, for VIDEO
  ModeOf Of;
};

static bool HasMode(ModeOf of) {
  switch (of) {
    case ModeOf::Cga: return CurrentAdapter() != Adapter::Hercules;
    case ModeOf::Vga: return CurrentAdapter() == Adapter::Vga;
    case ModeOf::Tandy: return CurrentAdapter() == Adapter::Tandy;
    case ModeOf::PcJr: return CurrentAdapter() == Adapter::PcJr;
  }
  return false;
}

static void PrintTo(const GraphicsCase& c, std::ostream* os) { *os << c.Name; }

class DosGraphicsMode : public ::testing::TestWithParam<GraphicsCase> {
 protected:
  void SetUp() override {
    if (GetParam().Of == ModeOf::Vga && OnQemu()) GTEST_SKIP() << "a VGA graphics mode hangs QEMU's headless runs";
    if (!HasMode(GetParam().Of)) GTEST_SKIP() << "a mode this adapter's BIOS has not";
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
                         ::testing::Values(GraphicsCase{"CgaFourColours", 4, ModeOf::Cga},
                                           GraphicsCase{"CgaTwoColours", 6, ModeOf::Cga},
                                           GraphicsCase{"VgaSixteenColours", 0x12, ModeOf::Vga},
                                           GraphicsCase{"VgaTwoHundredFiftySixColours", 0x13, ModeOf::Vga},
                                           GraphicsCase{"TandySixteenColours", 9, ModeOf::Tandy},
                                           GraphicsCase{"PcJrFourColoursInEightyColumns", 10, ModeOf::PcJr}),
                         [](const ::testing::TestParamInfo<GraphicsCase>& i) { return std::string(i.param.Name); });
