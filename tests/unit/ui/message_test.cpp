#include "../harness.h"
#include "run/settings.h"
#include "ui/menuwindow.h"
#include "run/exit.h"

using namespace sim;

class Message : public SimTest {};

TEST_F(Message, TheCountdownRunsDownAndTheWindowStays) {
  std::vector<std::string> seen;
  PC.OnWait = [&](uint16_t ms) {
    if (ms == 100) seen.push_back(RowText(16, 53, 2));  // width 26: interior 27..54
  };
  Result r = RunMenu(FiveItems(), " A MENU M2 B0-0");
  SCREEN_TRACE();
  EXPECT_EQ(r.Status, 0);
  std::vector<std::string> expected(8, "\xCD" "2");
  for (int i = 0; i < 10; ++i) expected.push_back("\xCD" "1");
  expected.push_back("\xCD" "0");
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(Char(26, 10), 0xD5) << "the window stays";
  EXPECT_EQ(RowText(10, 49, 6), std::string(6, '\xCD')) << "no clock in message mode";
  EXPECT_EQ(PC.CursorRow + 1, MessageRow);
}

TEST_F(Message, AnyCharacterOrSingleButtonEndsItExtendedKeysAndChordsDoNot) {
  struct Case {
    std::vector<uint16_t> Keys;
    std::vector<MouseEvent> Mouse;
    bool Ends;
  };
  const std::vector<Case> cases = {
      {{'a'}, {}, true}, {{kSpace}, {}, true}, {{kEsc}, {}, true}, {{kEnter}, {}, true},
      {{kF1}, {}, false}, {{kDown}, {}, false},
      {{}, {{500, 10, 12, 1}, {550, 10, 12, 0}}, true},
      {{}, {{500, 10, 12, 2}, {550, 10, 12, 0}}, true},
      {{}, {{500, 10, 12, 4}, {550, 10, 12, 0}}, true},
      {{}, {{500, 10, 12, 3}, {550, 10, 12, 0}}, false},
  };
  for (const Case& c : cases) {
    Reset();
    for (uint16_t k : c.Keys) AddKey(k, 500);
    for (const MouseEvent& e : c.Mouse) AddMouse(e.AtMs, e.Column, e.Row, e.Buttons);
    PC.TimeLimitMs = 5000;
    int status = -1;
    try {
      status = RunMenu(FiveItems(), " A MENU M0").Status;
    } catch (const Hang&) {
    }
    EXPECT_EQ(status == 0, c.Ends) << (c.Keys.empty() ? 0 : c.Keys[0]);
  }
}

TEST_F(Message, CtrlLeftMovesTheWindowAndTheCountdownGoesOn) {
  AddKey(kCtrlLeft, 500);
  Result r = RunMenu(FiveItems(), " A MENU M1");
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(MenuWindow.InteriorLeft(), 26);
  EXPECT_EQ(Char(25, 10), 0xD5);
  EXPECT_GE(PC.NowMs, 1000u);
}

TEST_F(Message, EraseAfterRemovesItAndMarksShowWithoutPublishing) {
  Layout l = StandardMemory({"PATH=C:\\DOS"});
  Result r = RunMenu(FiveItems(), " A MENU M1 EA X2");
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(ScreenText().find("\u2552"), std::string::npos);
  EXPECT_EQ(EnvironmentStrings(l.ShellEnv, 1088), (std::vector<std::string>{"PATH=C:\\DOS"}));

  Reset();
  AddKey('x', 500);
  RunMenu(FiveItems(), " A MENU M X2");
  EXPECT_EQ(RowText(12, 31, 4), "[X] ");
  EXPECT_EQ(RowText(11, 31, 4), "[ ] ");
}
