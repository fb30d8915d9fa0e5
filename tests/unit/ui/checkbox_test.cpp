#include "../harness.h"
#include "run/settings.h"
#include "ui/checkbox.h"
#include "run/exit.h"

using namespace sim;

class CheckBox : public SimTest {
 protected:
  Layout L;
  std::vector<std::string> Published() {
    std::vector<std::string> out;
    for (const std::string& s : EnvironmentStrings(L.ShellEnv, 1088))
      if (s[0] == 'A' && s[1] >= '0' && s[1] <= '9') out.push_back(s);
    return out;
  }
  Result Run(const std::string& options, int items = 5) {
    L = StandardMemory({"PATH=C:\\DOS"});
    std::string b = "PICK_BAT A %0\r\nREM Options\r\n";
    const char* names[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo"};
    for (int i = 0; i < items; ++i) b += std::string("REM ") + names[i] + "\r\n";
    return RunMenu(b + "X\r\n", " A MENU X" + options);
  }
  std::vector<std::string> Marks(std::initializer_list<int> on, int items = 5) {
    std::vector<std::string> out;
    for (int i = 1; i <= items; ++i)
      out.push_back("A" + std::to_string(i) + "=" + (std::find(on.begin(), on.end(), i) != on.end() ? "T" : "F"));
    return out;
  }
};

TEST_F(CheckBox, KeysTickLines) {
  struct Case {
    std::vector<uint16_t> Keys;
    const char* Options;
    std::vector<std::string> Expected;
  };
  const std::vector<Case> cases = {
      {{kSpace, kEnter}, "24", Marks({1})},
      {{kSpace, kSpace, kEsc}, "24", Marks({1, 2})},
      {{kTab, kEnter}, "24 L5", Marks({5})},
      {{kShiftTab, kShiftTab, kEnter}, "24", Marks({1, 5})},
      {{'d', kEnter}, "24", Marks({4})},
      {{'D', 'd', kEnter}, "24", Marks({})},
      {{kIns, kEnter}, "24 L3", Marks({1, 2, 3, 4, 5})},
      {{kDel, kEnter}, "", Marks({})},
      {{kEnd, kSpace, kHome, kSpace, kEnter}, "24", Marks({1, 5})},
      {{kRight, kSpace, kEnter}, "24", Marks({2})},
      {{kLeft, kSpace, kEnter}, "24", Marks({5})},
      {{kDown, kDown, kUp, kSpace, kEnter}, "2-3", Marks({3})},
      {{'x', 'q', kF1, kEnter}, "1", Marks({1})},
  };
  for (const Case& c : cases) {
    Reset();
    for (uint16_t k : c.Keys) AddKey(k);
    Result r = Run(c.Options);
    SCOPED_TRACE(std::string("X") + c.Options + ", first key " + std::to_string(c.Keys[0]));
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(Published(), c.Expected);
  }
}

TEST_F(CheckBox, InsPassesEveryLineAndStopsWhereItWas) {
  AddKey(kIns);
  AddKey(kEnter, 1000);
  Result r = Run("24 L3");
  SCREEN_TRACE();
  EXPECT_EQ(r.Status, 0);
  for (uint8_t row = 11; row <= 15; ++row) EXPECT_EQ(Char(33, row), 'X') << row;
  EXPECT_EQ(Attr(40, 13), 0x4F) << "bar back on line 3";
  EXPECT_EQ(Attr(40, 14), 0x17);
  EXPECT_TRUE(CheckMarks[23]) << "Ins sets all 23";
}

TEST_F(CheckBox, ClicksToggleTheLineUnderThePointerRightButtonPublishes) {
  AddMouse(500, 40, 12, 1);  // left on line 2
  AddMouse(550, 40, 12, 0);
  AddMouse(700, 40, 14, 4);  // centre on line 4
  AddMouse(750, 40, 14, 0);
  AddMouse(750, 40, 15, 0);  // moved on before the click is read: line 4 still counts
  AddMouse(900, 40, 14, 2);  // right: like Enter
  AddMouse(950, 40, 14, 0);
  Result r = Run("24");
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(Published(), Marks({2, 4}));
}

TEST_F(CheckBox, ACountdownPublishesLikeEnter) {
  std::vector<std::string> seen;
  PC.OnWait = [&](uint16_t ms) {
    if (ms == 200 && PC.NowMs > 250) seen.push_back(RowText(16, 49, 1));
  };
  Result r = Run("2 T3");
  SCREEN_TRACE();
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(Published(), Marks({2}));
  std::vector<std::string> expected = {"3", "3", "3"};
  for (const char* v : {"2", "1"})
    for (int i = 0; i < 5; ++i) expected.push_back(v);
  expected.push_back("0");
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(Char(49, 16), '0') << "the window stays with 0 in its corner";
  EXPECT_EQ(RowText(16, 33, 15), std::string(15, '\xCD')) << "the hint is gone";
}

TEST_F(CheckBox, MouseMovementStopsTheCountdown) {
  AddMouse(1000, 45, 12, 0);
  PC.TimeLimitMs = 20000;
  EXPECT_THROW(Run("2 T3"), Hang);
  EXPECT_EQ(Char(49, 16), 0xCD);
}

TEST_F(CheckBox, EraseAfterWritesTheClosingText) {
  PC.CursorRow = 2;
  AddKey(kEnter);
  Result r = Run(" EA");
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(RowText(5, 1, 41), "Your selections are set in the Envorment!");
  EXPECT_EQ(MessageRow, 6);
}

TEST_F(CheckBox, TheHintShowsWhileTicking) {
  std::string hint;
  AddKey(kF1, 1000);
  AddKey(kEnter, 2000);
  PC.OnWait = [&](uint16_t) { hint = RowText(16, 33, 15); };
  Run("24 T9");
  EXPECT_EQ(hint, "\x11\xD9=OK,Space=Chg");
}

// The bottom frame line between its corners.
static std::string BottomEdge() {
  for (uint8_t row = 25; row >= 1; --row) {
    std::string r = Row(row);
    size_t left = r.find('\xD4'), right = r.find('\xBE');
    if (left != std::string::npos && right != std::string::npos) return r.substr(left + 1, right - left - 1);
  }
  return "";
}

TEST_F(CheckBox, TheCountdownStandsApartFromTheHint) {
  const std::string hint = "\x11\xD9=OK,Space=Chg";
  for (const char* seconds : {"5", "30", "300", "3000", "30000"}) {
    Reset();
    std::string edge;
    PC.OnWait = [&](uint16_t ms) {
      if (ms == 200 && edge.empty()) edge = BottomEdge();
    };
    AddKey(kEnter, 1000);
    Run(std::string(" T") + seconds);
    SCOPED_TRACE(std::string("T") + seconds + ", bottom edge: " + edge);
    size_t at = edge.find(hint);
    ASSERT_NE(at, std::string::npos);
    std::string behind = edge.substr(at + hint.size());
    EXPECT_EQ(behind, std::string(behind.size() - strlen(seconds), '\xCD') + seconds);
    EXPECT_GE(behind.size(), strlen(seconds) + 1) << "a frame cell between hint and countdown";
    EXPECT_LE(behind.size(), strlen(seconds) + 2) << "no more room than that";
  }
}
