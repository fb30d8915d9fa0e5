#include <functional>
#include "../harness.h"
#include "run/settings.h"
#include "ui/menuwindow.h"
#include "run/exit.h"

using namespace sim;

class ProgramFlow : public SimTest {};

// A menu of n items for identifier A, ended by a command.
static std::string Items(int n) {
  std::string b = "PICK_BAT A %0\r\nREM T\r\n";
  for (int i = 1; i <= n; ++i) b += "REM item " + std::to_string(i) + "\r\n";
  return b + "GOTO X\r\n";
}

TEST_F(ProgramFlow, AKeyTypedBeforeAnErrorDoesNotEndItsWait) {
  // Time 0 puts the key in the queue before the error appears, and the wait discards it. Nothing
  // else is queued, so the run can only end in Hang.
  AddKey(kEnter, 0);
  EXPECT_THROW(Start(" A"), Hang);
}

TEST_F(ProgramFlow, AMouseButtonDoesNotEndTheErrorWait) {
  // A press and its release, both well after the start: only a key may end this wait.
  AddMouse(50, 10, 10, 1);
  AddMouse(60, 10, 10, 0);
  EXPECT_THROW(Start(" A"), Hang);
}

// Where the program's own lines go and where it leaves the cursor (column 1):
// the message row is the row below the cursor at the start, pushed below a
// window that stays, and at most the last row. An error's key ends its line,
// so the batch file's next output starts on a row of its own; a closing line
// starts with a line end; on the last row each line end scrolls the screen.
TEST_F(ProgramFlow, TheProgramsLinesAndTheCursorEndUpBelowWhatItLeaves) {
  const char* kParameters = "There are less then 2 parameters on the command line.";
  const char* kError = "ERROR in Pick_Bat press any key to continue!";
  const char* kChoice = "Your Choice was \"Word processor\"!";
  struct Case {
    const char* What;
    uint8_t Rows;   // of the screen
    uint8_t Start;  // the cursor's row at the start, holding older output
    std::string Batch;
    const char* Tail;
    uint8_t LineRow;  // where the first of Lines ends up, the others below it
    std::vector<const char*> Lines;
    uint8_t Older;   // where the older output ends up (0: written over)
    uint8_t Cursor;  // the cursor's row at the end
  };
  const Case cases[] = {
      {"an error below row 1", 25, 1, FiveItems(), " A", 2, {kParameters, kError}, 1, 4},
      {"an error below row 3", 25, 3, FiveItems(), " A", 4, {kParameters, kError}, 3, 6},
      {"an error below row 24", 25, 24, FiveItems(), " A", 23, {kParameters, kError}, 22, 25},
      {"an error on the last row", 25, 25, FiveItems(), " A", 23, {kParameters, kError}, 0, 25},
      {"a window that stays (rows 10..16)", 25, 3, FiveItems(), " A MENU", 0, {}, 3, 17},
      {"23 items down to the last row", 25, 3, Items(23), " A MENU", 0, {}, 3, 25},
      {"a window that stays, cursor lower", 25, 25, FiveItems(), " A MENU", 0, {}, 25, 25},
      {"EA: the window pushes nothing", 25, 3, FiveItems(), " A MENU EA", 5, {kChoice}, 3, 6},
      {"EA on the last row", 25, 25, FiveItems(), " A MENU EA", 24, {kChoice}, 23, 25},
      {"50 rows, below row 25", 50, 41, FiveItems(), " A MENU", 0, {}, 41, 42},
      {"50 rows, EA below row 25", 50, 41, FiveItems(), " A MENU EA W0", 43, {kChoice}, 41, 44},
      {"50 rows, EA on the last row", 50, 50, FiveItems(), " A MENU EA W0", 49, {kChoice}, 48, 50},
  };
  const std::string older = "older output";
  for (const Case& c : cases) {
    Reset();
    if (c.Rows != 25) SetTextGeometry(80, c.Rows);
    for (size_t i = 0; i < older.size(); ++i)
      PokeW(0xB800, PageOffset(static_cast<uint8_t>(i), static_cast<uint8_t>(c.Start - 1)), static_cast<uint16_t>(0x0700 | older[i]));
    PC.CursorRow = static_cast<uint8_t>(c.Start - 1);
    AddKey(kEnter, 100);
    Result r = RunMenu(c.Batch, c.Tail);
    SCOPED_TRACE(c.What);
    SCREEN_TRACE();
    EXPECT_EQ(r.Status, std::string(c.Tail) == " A" ? 29 : 1);
    for (size_t i = 0; i < c.Lines.size(); ++i) {
      std::string line = c.Lines[i];
      EXPECT_EQ(RowText(static_cast<uint8_t>(c.LineRow + i), 1, static_cast<uint8_t>(line.size())), line);
    }
    if (c.Older != 0) {
      EXPECT_EQ(RowText(c.Older, 1, 12), older);
    }
    EXPECT_EQ(PC.CursorRow + 1, c.Cursor);
    EXPECT_EQ(PC.CursorColumn, 0);
  }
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
  // Publishing check boxes would end with status 0 too, so only the absence of A1 in the shell's
  // block at 0301h tells the two modes apart.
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

// "> NUL" after the call silences none of the program's own lines: they go
// onto the screen, not to standard output.
TEST_F(ProgramFlow, ItsOwnLinesStayOnTheScreenWhenStandardOutputIsRedirected) {
  struct Case {
    const char* Tail;
    std::vector<const char*> Lines;
    int Status;
  };
  const Case cases[] = {
      {" A MENU EA", {"Your Choice was \"Word processor\"!"}, 1},
      {" A MENU EA T1", {"You Made No Choice !"}, 1},
      {" !A", {"All Environments have been cleared."}, 0},
      {" A", {"There are less then 2 parameters on the command line.", "ERROR in Pick_Bat press any key to continue!"}, 29},
      {" A NOFILE", {"File C:\\NOFILE.BAT not found.", "ERROR in Pick_Bat press any key to continue!"}, 26},
  };
  for (const Case& c : cases) {
    Reset();
    PC.StdoutRedirected = true;
    AddKey(kEnter, c.Status == 1 && std::string(c.Tail).find('T') != std::string::npos ? 5000 : 100);
    Result r = RunMenu(FiveItems(), c.Tail);
    SCOPED_TRACE(r.Screen);
    EXPECT_EQ(r.Status, c.Status) << c.Tail;
    for (const char* line : c.Lines) EXPECT_NE(r.Screen.find(line), std::string::npos) << c.Tail << ": " << line;
    EXPECT_EQ(PC.Stdout, "") << c.Tail;
  }
}

TEST_F(ProgramFlow, QuestionMarkShowsTheHelpAndEndsWith25WithoutAnErrorLine) {
  PC.StdoutRedirected = true;
  // One key for the question about printing, then one for the pause after each of the two pages.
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
  // In first place the question mark is taken as the identifier, so one parameter is missing and
  // no help appears.
  AddKey(kEnter, 100);
  EXPECT_EQ(Start(" ?").Status, 29);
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

// A shell and the program, whose own environment of 128 bytes has 119 free:
// enough by the estimate of 5 bytes a line for 23 lines, but lines 10 to 23
// take 6 bytes each.
static void OwnEnvironmentOneLineShort() {
  // The blocks must join up, as the next one starts at segment + size + 1: 0100h + FFh + 1 =
  // 0200h, then 0245h, then 024Eh, marked Z as the last.
  MakeMcb(0x0100, 'M', 0x0101, 0x00FF);
  MakePsp(0x0101, 0x0101, 0x0201);
  MakeMcb(0x0200, 'M', 0x0101, 0x0044);
  MakeEnvironment(0x0201, {"PATH=C:\\DOS"}, "");
  MakeMcb(0x0245, 'M', 0x024F, 0x0008);
  // "P=12345" with its zero takes 8 bytes and the closing zero 1, so 119 of 128 are free. 23 * 5 =
  // 115 passes the estimate, while 9 * 5 + 14 * 6 = 129 does not fit.
  MakeEnvironment(0x0246, {"P=12345"}, "C:\\PICK_BAT.COM");
  MakeMcb(0x024E, 'Z', 0x024F, 0x9FFF - 0x024F);
  MakePsp(0x024F, 0x0101, 0x0246);
  PC.FirstMcb = 0x0100;
  PC.OwnPsp = 0x024F;
}

// The handler the window installs is gone, the pointer free on the whole
// screen and the cursor normal however the run ends (a help or an error that
// comes before the window never has a handler).
TEST_F(ProgramFlow, NoMouseHandlerIsLeftAndTheCursorIsNormalAfterAnyExit) {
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
      {"a line chosen with Enter", [] { AddKey(kEnter, 500); }, FiveItems(), " A MENU", 1},
      {"a line chosen by a click", [] { AddMouse(500, 35, 14, 1); AddMouse(550, 35, 14, 0); }, FiveItems(), " A MENU", 4},
      {"a line chosen before the window with EA", [] { AddKey('s'); }, FiveItems(), " A MENU EA", 2},
      {"the window removed after the choice", [] { AddKey(kEnter, 500); }, FiveItems(), " A MENU EA", 1},
      {"check boxes removed after the choice", [] { AddKey(kEnter, 500); }, Items(3), " A MENU X EA", 0},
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
      {"an error before the window", [] { AddKey(kEnter, 100); }, FiveItems(), " A", 29},
      {"a read that fails", [] { PC.FailReads = true; }, FiveItems(), " A MENU", 100},
  };
  for (const Case& c : cases) {
    Reset();
    c.Prepare();
    Result r = RunMenu(c.Batch, c.Tail);
    EXPECT_EQ(r.Status, c.Status) << c.What;
    EXPECT_FALSE(PC.HandlerInstalled) << c.What;
    EXPECT_EQ(PC.PointerVisible, 0) << c.What;
    EXPECT_EQ(PC.CursorShape, 0x0607) << c.What;
    EXPECT_EQ(std::vector<int>({PC.ConfineLeft, PC.ConfineTop, PC.ConfineRight, PC.ConfineBottom}),
              std::vector<int>({0, 0, 79, 24}))
        << c.What;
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
