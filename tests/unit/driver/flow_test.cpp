#include <functional>
#include "../harness.h"
#include "run/settings.h"
#include "ui/menuwindow.h"
#include "run/exit.h"

using namespace sim;

class ProgramFlow : public SimTest {};

TEST_F(ProgramFlow, OneParameterEndsWith29AfterAKey) {
  AddKey(kEnter, 100);
  Result r = Start(" A");
  SCREEN_TRACE();
  EXPECT_EQ(r.Status, 29);
  EXPECT_EQ(RowText(4, 1, 53), "There are less then 2 parameters on the command line.");
  EXPECT_EQ(RowText(5, 1, 44), "ERROR in Pick_Bat press any key to continue!");
}

// The key that ends the wait ends the line too, so the batch file's next
// output starts on a row of its own; on the last row the screen scrolls.
TEST_F(ProgramFlow, TheErrorWaitEndsItsLineOnceTheKeyIsRead) {
  for (uint8_t start : {2, 24}) {
    Reset();
    PC.CursorRow = start;
    AddKey(kEnter, 100);
    Result r = Start(" A");
    SCREEN_TRACE();
    EXPECT_EQ(r.Status, 29);
    uint8_t row = start == 2 ? 5 : 24;  // the general line, 1-based
    EXPECT_EQ(RowText(row, 1, 45), "ERROR in Pick_Bat press any key to continue! ");
    EXPECT_EQ(PC.CursorRow, row) << "column 1 of the row below it";
    EXPECT_EQ(PC.CursorColumn, 0);
  }
}

TEST_F(ProgramFlow, AKeyTypedBeforeAnErrorDoesNotEndItsWait) {
  AddKey(kEnter, 0);
  EXPECT_THROW(Start(" A"), Hang);
}

TEST_F(ProgramFlow, AMouseButtonDoesNotEndTheErrorWait) {
  AddMouse(50, 10, 10, 1);
  AddMouse(60, 10, 10, 0);
  EXPECT_THROW(Start(" A"), Hang);
}

TEST_F(ProgramFlow, MessageRowFollowsTheCursorAtStart) {
  struct Case {
    uint8_t CursorRow;  // 0-based
    uint8_t Expected;
  };
  for (Case c : {Case{24, 25}, Case{23, 25}, Case{0, 2}, Case{2, 4}}) {
    Reset();
    PC.CursorRow = c.CursorRow;
    AddKey(kEnter, 100);
    Start(" A");
    EXPECT_EQ(MessageRow, c.Expected) << "cursor row " << int(c.CursorRow);
  }
}

TEST_F(ProgramFlow, TheWindowPushesTheMessageRowBelowItUnlessErasedAfter) {
  // 23 items: interior rows 2..24, so WindowBottom 24 and the message row 25.
  std::string menu = "PICK_BAT A %0\r\nREM T\r\n";
  for (int i = 1; i <= 23; ++i) menu += "REM item " + std::to_string(i) + "\r\n";
  menu += "GOTO X\r\n";
  PC.CursorRow = 2;
  AddKey(kEnter);
  Result r = RunMenu(menu, " A MENU");
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(MenuWindow.InteriorBottom(), 24);
  EXPECT_EQ(MessageRow, 25);
  EXPECT_EQ(PC.CursorRow, 24);

  // Five items centred: WindowBottom 15; with the message row at 4 it moves to 17.
  Reset();
  PC.CursorRow = 2;
  AddKey(kEnter);
  RunMenu(FiveItems(), " A MENU");
  EXPECT_EQ(MenuWindow.InteriorBottom(), 15);
  EXPECT_EQ(MessageRow, 17);
  EXPECT_EQ(PC.CursorRow, 16);

  Reset();
  PC.CursorRow = 2;
  AddKey(kEnter);
  RunMenu(FiveItems(), " A MENU EA");
  EXPECT_EQ(MessageRow, 4 + 2);  // unchanged by the window, then moved by the confirmation

  Reset();
  PC.CursorRow = 24;
  AddKey(kEnter);
  RunMenu(FiveItems(), " A MENU");
  EXPECT_EQ(MessageRow, 25);
}

TEST_F(ProgramFlow, ErasedWindowOnTheLastRowScrollsTheConfirmationAndStaysOnRow25) {
  PC.CursorRow = 24;
  AddKey(kEnter);
  Result r = RunMenu(FiveItems(), " A MENU EA");
  SCREEN_TRACE();
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(MessageRow, 25);
  EXPECT_EQ(RowText(24, 1, 34), "Your Choice was \"Word processor\"! ");
  EXPECT_EQ(PC.CursorRow, 24);
  EXPECT_EQ(PC.CursorColumn, 0);
}

TEST_F(ProgramFlow, LineOptionBeyondTheMenuHighlightsTheLastLine) {
  AddKey(kEnter);
  Result r = RunMenu(FiveItems(), " A MENU L9");
  EXPECT_EQ(r.Status, 5);
}

TEST_F(ProgramFlow, MessageModeWinsOverCheckBoxMode) {
  StandardMemory({"PATH=C:\\DOS"});
  AddKey(kEnter);
  Result r = RunMenu(FiveItems(), " A MENU X M");
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(Settings.MessageMode, true);
  for (const std::string& s : EnvironmentStrings(0x0301, 1088)) EXPECT_NE(s.substr(0, 2), "A1") << s;
}

TEST_F(ProgramFlow, Code91WritesOnlyTheGeneralErrorLineAndWaits) {
  // The program's own environment keeps 50 bytes free: the estimate for ten
  // lines passes, the last write (A10=T, 6 bytes) does not.
  Layout l = StandardMemory({"PATH=C:\\DOS"}, 1088, "");
  uint16_t size = static_cast<uint16_t>(PeekW(static_cast<uint16_t>(l.ProgramEnv - 1), 3) * 16);
  MakeEnvironment(l.ProgramEnv, {"PATH=C:\\DOS", "F=" + std::string(size - 12 - 1 - 3 - 50, 'x')}, "");
  std::string menu = "PICK_BAT A %0\r\nREM T\r\n";
  for (int i = 1; i <= 10; ++i) menu += "REM item " + std::to_string(i) + "\r\n";
  menu += "GOTO X\r\n";
  AddKey(kEnter);
  AddKey(kEnter, 500);
  Result r = RunMenu(menu, " A MENU X VU");
  SCREEN_TRACE();
  EXPECT_EQ(r.Status, 91);
  EXPECT_EQ(RowText(MessageRow, 1, 44), "ERROR in Pick_Bat press any key to continue!");
  EXPECT_EQ(ScreenText().find("SUFFICIENT"), std::string::npos);
}

TEST_F(ProgramFlow, QuestionMarkShowsTheHelpAndEndsWith25WithoutAnErrorLine) {
  PC.StdoutRedirected = true;
  AddKey(kEnter, 10);
  AddKey(kEnter, 20);
  AddKey(kEnter, 30);
  Result r = Start(" A NOFILE ?");
  EXPECT_EQ(r.Status, 25);
  EXPECT_EQ(PC.Stdout.find("ERROR"), std::string::npos);
  EXPECT_NE(PC.Stdout.find("PICK_BAT, Version 2.11"), std::string::npos);
  EXPECT_EQ(ScreenText().find("ERROR"), std::string::npos);
}

TEST_F(ProgramFlow, QuestionMarkAsIdentifierIsAParameterShortfall) {
  AddKey(kEnter, 100);
  EXPECT_EQ(Start(" ?").Status, 29);
}

TEST_F(ProgramFlow, TheMouseHandlerIsGoneAndTheCursorNormalOnEveryWayOut) {
  AddKey(kEnter);
  Result r = RunMenu(FiveItems(), " A MENU");
  EXPECT_EQ(r.Status, 1);
  EXPECT_FALSE(PC.HandlerInstalled);
  EXPECT_EQ(PC.PointerVisible, 0);
  EXPECT_EQ(PC.CursorShape, 0x0607);
  EXPECT_EQ(PC.ConfineRight, 79);
  EXPECT_EQ(PC.ConfineBottom, 24);
}

// With BREAK ON, DOS would echo a Ctrl-C typed during the countdown at its next
// call (the clock's) into the window. It reaches the menu as a key that means
// nothing there, and BREAK is on again afterwards.
TEST_F(ProgramFlow, ACtrlCWithBreakOnLeavesTheWindowAsItWas) {
  struct Case {
    const char* Tail;
    const char* Line1;  // item 1 as the window shows it
    int Status;
  };
  for (Case c : {Case{" A MENU T30", " Word processor ", 1}, Case{" A MENU X T30", " [X] Word processor ", 0}}) {
    Reset();
    PC.BreakChecks = true;
    AddKey(0x2E03, 2000);
    AddKey(kEnter, 3000);
    Result r = RunMenu(FiveItems(), c.Tail);
    SCOPED_TRACE(r.Screen);
    EXPECT_EQ(r.Status, c.Status) << c.Tail;
    EXPECT_EQ(r.Screen.find("^C"), std::string::npos) << c.Tail;
    EXPECT_NE(r.Screen.find(c.Line1), std::string::npos) << c.Tail;
    EXPECT_TRUE(PC.BreakChecks) << c.Tail;
  }
}

// A menu of n items for identifier A, ended by a command.
static std::string Items(int n) {
  std::string b = "PICK_BAT A %0\r\nREM T\r\n";
  for (int i = 1; i <= n; ++i) b += "REM item " + std::to_string(i) + "\r\n";
  return b + "GOTO X\r\n";
}

// A shell and the program, whose own environment of 128 bytes has 119 free:
// enough by the estimate of 5 bytes a line for 23 lines, but lines 10 to 23
// take 6 bytes each.
static void OwnEnvironmentOneLineShort() {
  MakeMcb(0x0100, 'M', 0x0101, 0x00FF);
  MakePsp(0x0101, 0x0101, 0x0201);
  MakeMcb(0x0200, 'M', 0x0101, 0x0044);
  MakeEnvironment(0x0201, {"PATH=C:\\DOS"}, "");
  MakeMcb(0x0245, 'M', 0x024F, 0x0008);
  MakeEnvironment(0x0246, {"P=12345"}, "C:\\PICK_BAT.COM");
  MakeMcb(0x024E, 'Z', 0x024F, 0x9FFF - 0x024F);
  MakePsp(0x024F, 0x0101, 0x0246);
  PC.FirstMcb = 0x0100;
  PC.OwnPsp = 0x024F;
}

// The handler the window installs is gone however the run ends (a help or an
// error that comes before the window never has one).
TEST_F(ProgramFlow, NoMouseHandlerIsLeftAfterAnyExit) {
  struct Case {
    const char* What;
    std::function<void()> Prepare;
    std::string Batch, Tail;
    int Status;
  };
  const auto rightClick = [] {
    AddMouse(500, 40, 12, 2);
    AddMouse(550, 40, 12, 0);
    AddKey(kEnter, 2000);  // answers an error's key wait
  };
  const Case cases[] = {
      {"message mode's time-out", [] {}, FiveItems(), " A MENU M1", 0},
      {"check boxes published by a right click", rightClick, Items(3), " A MENU X", 0},
      {"a line chosen by a click", [] { AddMouse(500, 35, 14, 1); AddMouse(550, 35, 14, 0); }, FiveItems(), " A MENU", 4},
      {"the highlighted line at the time-out", [] {}, FiveItems(), " A MENU T1", 1},
      {"the help for a question mark",
       [] {
         PC.StdoutRedirected = true;
         AddKey(kEnter, 10);
         AddKey(kEnter, 20);
         AddKey(kEnter, 30);
       },
       FiveItems(), " A MENU ?", 25},
      {"no room in the shell's environment",
       [&] {
         StandardMemory({"PATH=C:\\DOS", "F=" + std::string(1088 - 1 - 12 - 3 - 60, 'x')});  // 60 bytes free
         rightClick();
       },
       Items(12), " A MENU X", 90},
      {"no room in the program's own environment",
       [&] {
         OwnEnvironmentOneLineShort();
         rightClick();
       },
       Items(23), " A MENU X VU", 91},
  };
  for (const Case& c : cases) {
    Reset();
    c.Prepare();
    Result r = RunMenu(c.Batch, c.Tail);
    EXPECT_EQ(r.Status, c.Status) << c.What;
    EXPECT_FALSE(PC.HandlerInstalled) << c.What;
    EXPECT_EQ(PC.PointerVisible, 0) << c.What;
  }
}

// F+ switches blinking on for good, before a "?" or a "!" ends the run; what
// follows them is never read, and an early error leaves the set-up's "off".
TEST_F(ProgramFlow, BlinkingAfterTheRunFollowsTheOptionsReadBeforeItEnded) {
  struct Case {
    const char* Tail;
    int Status;
    bool Blinking;
  };
  const Case cases[] = {{" a MENU F+ ?", 25, true}, {" a MENU ? F+", 25, false}, {" a MENU F+ !a", 0, true},
                        {" a MENU !a F+", 0, false}, {" a", 29, false},         {" a= MENU F+ X", 30, true}};
  for (const Case& c : cases) {
    Reset();
    PC.Blinking = true;
    AddKey(kEnter, 10);
    AddKey('a', 1000);
    AddKey('b', 2000);
    Result r = Start(c.Tail);
    EXPECT_EQ(r.Status, c.Status) << c.Tail;
    EXPECT_EQ(PC.Blinking, c.Blinking) << c.Tail;
  }
}
