// The screen the program finds at its start: the size it takes from the BIOS
// data area, and the screens it switches to text mode 3 (or 7) first.
#include "../harness.h"
#include "platform/bios.h"

using namespace sim;

struct StartScreen {
  const char* Name;
  void (*Prepare)();
  uint8_t Mode;           // the video mode after the run
  bool Switched;          // the mode was set, which cleared the screen
  uint8_t Columns, Rows;  // the screen the window is centred on
  uint8_t Left, Top;      // where the centred frame's top-left corner is
};

void PrintTo(const StartScreen& c, std::ostream* os) { *os << c.Name; }

class StartUpScreen : public SimTest, public ::testing::WithParamInterface<StartScreen> {};

// The five-item menu (width 20) centred: its frame's top-left corner, and the
// cursor left on the row below the frame.
TEST_P(StartUpScreen, TheWindowIsCentredOnTheScreenItRunsOn) {
  const StartScreen& c = GetParam();
  c.Prepare();
  PokeW(VideoSegment(), PageOffset(0, 0), 0x075A);  // a 'Z' that a mode set clears
  AddKey(kEnter);
  Result r = RunMenu(FiveItems(), " A MENU");
  SCREEN_TRACE();
  ASSERT_EQ(r.Status, 1);
  EXPECT_EQ(PC.VideoMode, c.Mode);
  EXPECT_EQ(Char(1, 1) != 'Z', c.Switched);
  ASSERT_EQ(TextColumns(), c.Columns);
  ASSERT_EQ(TextRows(), c.Rows);
  uint8_t left = c.Left, top = c.Top;
  EXPECT_EQ(Char(left, top), 0xD5);
  EXPECT_EQ(RowText(top, left + 1, 9), "Main menu");
  EXPECT_EQ(Char(left + 23, top + 6), 0xBE);
  EXPECT_EQ(PC.CursorRow + 1, top + 7) << "the message row below the frame";
  EXPECT_EQ(PC.CursorColumn, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, StartUpScreen,
    ::testing::Values(
        StartScreen{"ColourTextEightyByTwentyFive", [] {}, 3, false, 80, 25, 29, 10},
        StartScreen{"MonochromeText", [] { BiosSetVideoMode(7); }, 7, false, 80, 25, 29, 10},
        StartScreen{"FiftyRowsOfTheEightByEightFont", [] { SetTextGeometry(80, 50); }, 3, false, 80, 50, 29, 22},
        StartScreen{"TwentyEightRowsOfTheEightByFourteenFont", [] { SetTextGeometry(80, 28); }, 3, false, 80, 28, 29, 11},
        StartScreen{"OneHundredThirtyTwoByFortyThree", [] { BiosSetVideoMode(0x54); }, 0x54, false, 132, 43, 55, 19},
        StartScreen{"OneHundredThirtyTwoByTwentyFive", [] { BiosSetVideoMode(0x55); }, 0x55, false, 132, 25, 55, 10},
        StartScreen{"AnOldBiosKeepsNoRowCount", [] { Poke(0x40, 0x84, 0); }, 3, false, 80, 25, 29, 10},
        StartScreen{"CgaGraphicsInFortyColumns", [] { BiosSetVideoMode(4); }, 3, true, 80, 25, 29, 10},
        StartScreen{"CgaGraphicsInEightyColumns", [] { BiosSetVideoMode(6); }, 3, true, 80, 25, 29, 10},
        StartScreen{"VgaGraphicsOfThirtyRows", [] { BiosSetVideoMode(0x12); }, 3, true, 80, 25, 29, 10},
        StartScreen{"VgaGraphicsInTwoHundredFiftySixColours", [] { BiosSetVideoMode(0x13); }, 3, true, 80, 25, 29, 10},
        StartScreen{"AnSvgaGraphicsMode", [] { BiosSetVideoMode(0x5C); }, 3, true, 80, 25, 29, 10},
        StartScreen{"GraphicsOnAMonochromeDisplay",
                    [] {
                      BiosSetVideoMode(0x0F);
                      PokeW(0x40, 0x10, 0x0030);
                    },
                    7, true, 80, 25, 29, 10},
        StartScreen{"MoreColumnsThanTheProgramHolds", [] { PokeW(0x40, 0x4A, 300); }, 3, true, 80, 25, 29, 10},
        StartScreen{"FewerRowsThanTheWindowNeeds", [] { Poke(0x40, 0x84, 13); }, 3, true, 80, 25, 29, 10},
        StartScreen{"APagePastTheEndOfVideoMemory",
                    [] {
                      SetTextGeometry(132, 60);
                      PokeW(0x40, 0x4E, 0x6000);
                      PC.ActivePage = 3;
                    },
                    3, true, 80, 25, 29, 10}),
    [](const ::testing::TestParamInfo<StartScreen>& i) { return std::string(i.param.Name); });

// An error after a graphics mode is written on the text screen, where it can be read.
TEST_F(SimTest, AnErrorAfterAGraphicsModeIsWrittenInTextMode) {
  BiosSetVideoMode(0x13);
  AddKey(kEnter, 1000);  // answers the error's key wait
  Result r = sim::Start(" A NOSUCH");
  SCREEN_TRACE();
  EXPECT_EQ(r.Status, 26);
  EXPECT_EQ(PC.VideoMode, 3);
  EXPECT_NE(r.Screen.find("File C:\\NOSUCH.BAT not found."), std::string::npos);
  EXPECT_NE(r.Screen.find("ERROR in Pick_Bat press any key to continue!"), std::string::npos);
}

// The mouse works in screen cells of the real size: a click on the third
// line of a window centred on 132 columns, and the pointer free on the whole
// screen at the end.
TEST_F(SimTest, TheMouseReachesTheWindowOnAWideScreen) {
  BiosSetVideoMode(0x54);
  AddMouse(1000, 60, 22, 1);
  AddMouse(1050, 60, 22, 0);
  Result r = RunMenu(FiveItems(), " A MENU");
  SCREEN_TRACE();
  EXPECT_EQ(r.Status, 3);
  EXPECT_EQ(PC.ConfineRight, 131);
  EXPECT_EQ(PC.ConfineBottom, 42);
}
