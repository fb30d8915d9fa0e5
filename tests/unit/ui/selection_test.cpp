#include <algorithm>
#include "../harness.h"
#include "run/settings.h"
#include "ui/menuwindow.h"
#include "run/exit.h"

using namespace sim;

class Selection : public SimTest {
 protected:
  // Countdown header texts seen at every 200 ms tick (width 27 for T10: interior 26..54, bottom row 16).
  std::vector<std::string> Countdowns(uint8_t row, uint8_t right) {
    auto shown = std::make_shared<std::vector<std::string>>();
    seen = shown;
    PC.OnWait = [=](uint16_t ms) {
      if (ms != 200) return;
      std::string edge = RowText(row, right - 4, 5);
      size_t from = edge.find_last_of('\xCD');
      shown->push_back(from == std::string::npos ? edge : edge.substr(from + 1));
    };
    return {};
  }
  std::shared_ptr<std::vector<std::string>> seen;
};

// A menu of n items for identifier A, ended by a command.
static std::string Items(int n) {
  std::string b = "PICK_BAT A %0\r\nREM T\r\n";
  for (int i = 1; i <= n; ++i) b += "REM item " + std::to_string(i) + "\r\n";
  return b + "GOTO X\r\n";
}

TEST_F(Selection, KeysChooseLines) {
  struct Case {
    std::vector<uint16_t> Keys;
    std::string Menu;
    const char* Options;
    int Status;
  };
  const std::string accented = Batch({"PICK_BAT A %0", "REM T", "REM One", "REM Edit", "X"});
  const Case cases[] = {
      {{'s'}, FiveItems(), "", 2},
      {{'S'}, FiveItems(), "", 2},
      {{kEnter}, FiveItems(), "L3", 3},
      {{kDown, kDown, kEnter}, FiveItems(), "", 3},
      {{kEsc, kTab, kSpace, kF1, 'x', kEnter}, FiveItems(), "", 1},
      {{'q'}, FiveItems(), "", 5},
      {{0x0082}, accented, "", 2},  // e acute is upper-cased to E
      {{kEnd, kEnter}, Items(23), "", 23},
      {{kUp, kEnter}, Items(23), "", 23},
  };
  for (const Case& c : cases) {
    Reset();
    for (uint16_t k : c.Keys) AddKey(k);
    Result r = RunMenu(c.Menu, std::string(" A MENU ") + c.Options);
    EXPECT_EQ(r.Status, c.Status) << c.Options << " first key " << c.Keys[0];
  }
}

TEST_F(Selection, AChoiceLeavesTheBarOnItsLineAndAnEmptyHint) {
  AddKey('d');
  Result r = RunMenu(FiveItems(), " A MENU");
  SCREEN_TRACE();
  EXPECT_EQ(r.Status, 3);
  EXPECT_EQ(Attr(30, 13), 0x4F);
  EXPECT_EQ(Attr(30, 11), 0x17);
  EXPECT_EQ(RowText(16, 29, 24), "\xD4" + std::string(22, '\xCD') + "\xBE");
  EXPECT_EQ(PC.CursorRow + 1, MessageRow);
  EXPECT_EQ(PC.CursorColumn, 0);
}

TEST_F(Selection, TheHintShowsWhileTheMenuWaits) {
  // The hint is cleared on the choice; look at the window while it waits instead.
  std::string hint;
  AddKey(kF1, 1000);
  AddKey(kEnter, 3000);
  PC.OnWait = [&](uint16_t) { hint = RowText(16, 36, 9); };
  RunMenu(FiveItems(), " A MENU T20");
  EXPECT_EQ(hint.substr(0, 9), std::string("\x11\xD9=Select"));
}

TEST_F(Selection, MouseClicksChooseTheLineUnderThePointerChordsDoNothing) {
  AddMouse(500, 35, 14, 1);  // left on line 4
  AddMouse(550, 35, 14, 0);
  Result r = RunMenu(FiveItems(), " A MENU");
  EXPECT_EQ(r.Status, 4);

  for (uint8_t button : {2, 4}) {
    Reset();
    AddMouse(500, 35, 12, button);
    AddMouse(550, 35, 12, 0);
    EXPECT_EQ(RunMenu(FiveItems(), " A MENU").Status, 2) << int(button);
  }

  Reset();
  AddMouse(500, 35, 14, 1);
  AddMouse(520, 35, 14, 3);  // right joins: a chord
  AddMouse(600, 35, 14, 2);
  AddMouse(650, 35, 14, 0);
  AddKey(kEnter, 2000);
  EXPECT_EQ(RunMenu(FiveItems(), " A MENU").Status, 1) << "the chord chose nothing";
}

TEST_F(Selection, AClickCountsWhereItWasPressedNotWhereThePointerWentAfter) {
  AddMouse(500, 35, 12, 1);  // pressed and released on line 2 ...
  AddMouse(500, 35, 12, 0);
  AddMouse(500, 35, 14, 0);  // ... and moved on to line 4 before the click is read
  EXPECT_EQ(RunMenu(FiveItems(), " A MENU").Status, 2);
}

TEST_F(Selection, TheCountdownShowsEverySecondAndTimesOutOnTheBar) {
  Countdowns(16, 54);
  Result r = RunMenu(FiveItems(), " A MENU T10 L2 B700-100");
  SCREEN_TRACE();
  EXPECT_EQ(r.Status, 2);
  std::vector<std::string> expected;
  for (int i = 0; i < 3; ++i) expected.push_back("10");
  for (int v = 9; v >= 1; --v)
    for (int i = 0; i < 5; ++i) expected.push_back(std::to_string(v));
  expected.push_back("0");
  EXPECT_EQ(*seen, expected);
  EXPECT_EQ(RowText(16, 31, 19), "You Made No Choice!");
  EXPECT_EQ(RowText(16, 50, 5), std::string(5, '\xCD')) << "countdown header emptied";
  EXPECT_NEAR(PC.NowMs, 10000, 400);
}

TEST_F(Selection, TimeOutWithEraseAfterWritesTheNoChoiceLine) {
  PC.CursorRow = 2;
  Result r = RunMenu(FiveItems(), " A MENU T1 EA");
  SCREEN_TRACE();
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(Row(5).substr(0, 38), "You Made No Choice !" + std::string(18, ' '));
  EXPECT_EQ(MessageRow, 6);
  EXPECT_EQ(PC.CursorRow, 5);
}

TEST_F(Selection, AnyInputOrMouseMovementStopsTheCountdownForGood) {
  for (int kind = 0; kind < 3; ++kind) {
    Reset();
    if (kind == 0) AddKey(kEsc, 1500);
    if (kind == 1) AddMouse(1500, 40, 5, 0);  // vertical only
    if (kind == 2) AddKey(kF1, 1500);
    PC.TimeLimitMs = 40000;
    EXPECT_THROW(RunMenu(FiveItems(), " A MENU T10"), Hang) << kind;
    SCREEN_TRACE();
    EXPECT_EQ(RowText(16, 50, 5), std::string(5, '\xCD')) << kind;
  }
}

TEST_F(Selection, LongCountdownsDoNotWrapAround) {
  // 5 x 20000 passes the 16-bit range: a 16-bit count would end after about 6.9 minutes.
  PC.TimeLimitMs = 20001000;
  AddKey(kEnter, 19000000);
  Result r = RunMenu(FiveItems(), " A MENU T20000");
  EXPECT_EQ(r.Status, 1);
  EXPECT_GE(PC.NowMs, 19000000u) << "still counting down after 19000 seconds";
}

TEST_F(Selection, TypedAheadChoiceWithEraseAfterNeverDrawsTheWindow) {
  // EA takes a drawn window away again: look at the screen at every wait
  // instead (a drawn window pauses W37 after each stage of its opening).
  PC.CursorRow = 2;
  AddKey(kDown);
  AddKey('x');
  AddKey('g');
  std::vector<uint16_t> waits;
  bool framed = false;
  PC.OnWait = [&](uint16_t ms) {
    waits.push_back(ms);
    framed = framed || ScreenText().find("\u2552") != std::string::npos;
  };
  Result r = RunMenu(FiveItems(), " A MENU EA W37");
  SCREEN_TRACE();
  EXPECT_EQ(r.Status, 4);
  EXPECT_EQ(RowText(5, 1, 25), "Your Choice was \"Games\"! ");
  EXPECT_FALSE(framed) << "a frame was on the screen during a wait";
  EXPECT_EQ(std::count(waits.begin(), waits.end(), 37), 0) << "no build stage was shown";
  EXPECT_EQ(PC.Tones.size(), 1u) << "the beep still sounds";
}

// Keys waiting when the menu starts, typed ahead or pressed during the beep:
// with EA they choose the line they choose in the window without it.
TEST_F(Selection, TypedAheadKeysChooseWithEraseAfterWhatTheyChooseWithout) {
  struct Key {
    uint16_t Code;
    uint32_t AtMs;
  };
  struct Case {
    const char* What;
    std::vector<Key> Keys;
    const char* Options;
    int Status;
  };
  const Case cases[] = {
      {"Down Enter", {{kDown, 0}, {kEnter, 0}}, "", 2},
      {"End Enter", {{kEnd, 0}, {kEnter, 0}}, "", 3},
      {"Up wraps to the last line", {{kUp, 0}, {kEnter, 0}}, "", 3},
      {"Down wraps to the first line", {{kDown, 0}, {kDown, 0}, {kDown, 0}, {kEnter, 0}}, "", 1},
      {"Right and Left", {{kRight, 0}, {kRight, 0}, {kLeft, 0}, {kEnter, 0}}, "", 2},
      {"End Home", {{kEnd, 0}, {kHome, 0}, {kEnter, 0}}, "L2", 1},
      {"Up from line 3", {{kUp, 0}, {kEnter, 0}}, "L3", 2},
      {"a hot key after an arrow takes its own line", {{kDown, 0}, {'g', 0}}, "", 3},
      {"other keys change nothing", {{kDown, 0}, {kCtrlRight, 0}, {kEsc, 0}, {'x', 0}, {kEnter, 0}}, "", 2},
      {"pressed during the beep", {{kDown, 100}, {kEnter, 200}}, "B700-3000", 2},
      {"the window opens on the line moved to", {{kDown, 0}, {kEnter, 1000}}, "", 2},
  };
  const char* items[] = {"Alpha", "Beta", "Gamma"};
  for (const Case& c : cases) {
    for (const char* erase : {"", " EA"}) {
      SCOPED_TRACE(std::string(c.What) + erase);
      Reset();
      for (const Key& k : c.Keys) AddKey(k.Code, k.AtMs);
      Result r = RunMenu(Batch({"PICK_BAT A %0", "REM Menu", "REM Alpha", "REM Beta", "REM Gamma", "X"}),
                         std::string(" A MENU ") + c.Options + erase);
      EXPECT_EQ(r.Status, c.Status);
      if (*erase) {
        EXPECT_NE(r.Screen.find(std::string("Your Choice was \"") + items[c.Status - 1] + "\"!"), std::string::npos)
            << r.Screen;
      }
    }
  }
}

TEST_F(Selection, CtrlArrowsMoveTheWindowAndClicksFollowIt) {
  AddKey(kCtrlRight);
  AddKey(kAltLeft);
  AddKey(kCtrlRight);
  AddKey(kCtrlDown);
  AddMouse(500, 37, 15, 1);  // line 4 of the moved window
  AddMouse(550, 37, 15, 0);
  Result r = RunMenu(FiveItems(), " A MENU");
  SCREEN_TRACE();
  EXPECT_EQ(r.Status, 4);
  EXPECT_EQ(MenuWindow.InteriorLeft(), 31);
  EXPECT_EQ(MenuWindow.InteriorTop(), 12);
  EXPECT_EQ(Char(30, 11), 0xD5);
  EXPECT_EQ(PC.ConfineRight, 79) << "given back to the whole screen at the end";
  EXPECT_EQ(PC.ConfineLeft, 0);
}

// Five items centred open on rows 10..16 (frame), so the cursor goes to
// row 17 however the window was moved afterwards.
TEST_F(Selection, TheCursorIsLeftBelowWhereTheWindowWasOpenedNotWhereItWasMoved) {
  struct Case {
    std::vector<uint16_t> Moves;
    uint8_t FrameLeft, FrameTop;  // 1-based, where the frame ends up
  };
  for (const Case& c : {Case{{kCtrlDown, kCtrlDown}, 29, 12}, Case{{kAltUp, kCtrlUp, kCtrlLeft}, 28, 8}}) {
    Reset();
    PC.CursorRow = 2;
    for (uint16_t k : c.Moves) AddKey(k);
    AddKey(kEnter);
    Result r = RunMenu(FiveItems(), " A MENU");
    SCREEN_TRACE();
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(Char(c.FrameLeft, c.FrameTop), 0xD5) << "moved";
    EXPECT_EQ(PC.CursorRow + 1, 17) << "frame top " << int(c.FrameTop);
    EXPECT_EQ(PC.CursorColumn, 0);
  }
}

TEST_F(Selection, AMoveAtTheEdgeIsRefusedAndClicksStillHitTheirLine) {
  AddKey(kCtrlLeft);
  AddMouse(500, 5, 5, 1);  // line 4 at rows 2..6
  AddMouse(550, 5, 5, 0);
  Result r = RunMenu(FiveItems(), " A MENU PTL");
  EXPECT_EQ(r.Status, 4);
  EXPECT_EQ(MenuWindow.InteriorLeft(), 2);
  EXPECT_EQ(Char(1, 1), 0xD5);
}

TEST_F(Selection, WithoutAMouseTheKeyboardAloneWorks) {
  PC.MouseInstalled = false;
  AddMouse(500, 35, 14, 1);
  AddMouse(550, 35, 14, 0);
  AddKey(kEnd, 1000);
  AddKey(kEnter, 1100);
  EXPECT_EQ(RunMenu(FiveItems(), " A MENU").Status, 5);
}

TEST_F(Selection, CellsUnderTheVisiblePointerKeepTheirNewLook) {
  // The pointer rests on the S of line 2 while the bar moves onto that line.
  AddMouse(400, 31, 12, 0);
  AddKey(kDown, 600);
  AddKey(kEnter, 800);
  Result r = RunMenu(FiveItems(), " A MENU");
  SCREEN_TRACE();
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(Cell(31, 12), 0x4F00 | 'S');
  EXPECT_EQ(Attr(31, 11), 0x1F) << "the W of line 1 got its hot-key colour back";
}
