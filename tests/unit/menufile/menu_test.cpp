/*
 * Feeds small batch files to the menu reader and checks the records it fills (Menu, MenuWidth,
 * TitleClock), the exit status and the error texts on the screen. Most tests make a whole
 * simulated run through Read, RunMenu or Start; RemoveCommentMarker and ExpandReferences are also
 * called directly on a Text. The records are global and hold the last run's menu, so a test with
 * several runs calls Reset first and queues its keys and files after that.
 */
#include "platform/toolkit/toolkit.h"
#include "reader.h"
#include "ui/clock.h"
#include "ui/placement.h"

using namespace sim;

TEST_F(MenuReader, TheWorkedExampleGivesItsTextsHotKeysAndWidth) {
  Result r = Read(Batch({"ECHO OFF", "PICK_BAT A %0", "REM Main menu", "REM Word processor", ":: Work files",
                         "REM Files on %DRIVE%", "REM 5 Quit", "IF ERRORLEVEL 4 GOTO END"}),
                  "", {"DRIVE=D:"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(Title(), "Main menu");
  EXPECT_EQ(Item(1), "Word processor");
  EXPECT_EQ(Item(2), "Work files");
  EXPECT_EQ(Item(3), "Files on D:");
  EXPECT_EQ(Item(4), "5 Quit");
  EXPECT_EQ(ItemCount(), 4);
  // Hot keys count from 1, and 0 means none: "Work files" gets 0 because "Word processor" has
  // taken its only capital. The explicit length 4 keeps the zero byte in the comparison.
  EXPECT_EQ(std::string(Menu.HotKeys + 1, 4), std::string("W\0F5", 4));
  EXPECT_EQ(MenuWidth, 20);
  EXPECT_TRUE(TitleClock.Shown);
  EXPECT_EQ(TitleClock.DatePicture.Length, 0);
}

TEST_F(MenuReader, CallLineRules) {
  struct Case {
    std::string Batch;
    int Status;
  };
  // Status 1 means that Enter picked the first item, 27 that no call line was found, and 28 that
  // the line right behind the call is no menu line, even if a REM follows further down.
  // PREMIUM.BAT gives 27 because a line with REM anywhere in it cannot be the call line.
  const Case cases[] = {
      {Batch({"CALL C:\\UTIL\\pick_bat a %0 T5", "REM T", "REM One", "REM Two", "X"}), 1},
      {Batch({"PICK_BAT AB %0", "REM From AB", "REM Two", "X", "PICK_BAT A %0", "REM T", "REM X", "X"}), 1},
      {Batch({"PICK_BAT A PREMIUM.BAT", "REM T", "REM One", "X"}), 27},
      {Batch({"REM PICK_BAT A %0", "REM T", "REM One", "X"}), 27},
      {Batch({"PICK_BAT.EXE A %0", "REM T", "REM One", "X"}), 27},
      {Batch({"PICK_BAT  A %0", "REM T", "REM One", "X"}), 27},
      {"REM T\r\nREM One\r\nPICK_BAT A %0", 27},      // the last line is never the call line
      {"PICK_BAT A %0\nREM T\nREM One\nX\n", 27},     // line feeds alone: one long line
      {Batch({"PICK_BAT A %0", "", "REM One"}), 28},
      {Batch({"PICK_BAT A %0", "ECHO hello", "REM One"}), 28},
      {"PICK_BAT A %0\r\n\x1AREM T\r\nREM One\r\n", 27},  // Ctrl-Z ends the text
      // A label or a "::" remark never runs, so it is not the call line; a
      // command that names the program (ECHO) still is.
      {Batch({":: This file shows how PICK_BAT adds a menu.", "@ECHO OFF", "PICK_BAT A %0", "REM T", "REM One", "X"}), 1},
      {Batch({":PICK_BAT A", "PICK_BAT A %0", "REM T", "REM One", "X"}), 1},
      {Batch({" @ \t:: PICK_BAT A %0", "ECHO", "PICK_BAT A %0", "REM T", "REM One", "X"}), 1},
      {Batch({":: PICK_BAT A %0", "REM T", "REM One", "X"}), 27},
      {Batch({"@PICK_BAT A %0", "REM T", "REM One", "X"}), 1},
      {Batch({"ECHO :: PICK_BAT A %0", "ECHO", "REM One", "X"}), 28},
      {Batch({"ECHO Next: PICK_BAT A %0", "REM T", "REM One", "X"}), 1},
  };
  for (const Case& c : cases) {
    Reset();
    // An error message waits for a key, so the cases with 27 and 28 need an Enter to end.
    AddKey(kEnter, 100);
    AddKey(kEnter, 200);
    Result r = Read(c.Batch);
    EXPECT_EQ(r.Status, c.Status) << c.Batch;
  }
}

TEST_F(MenuReader, ErrorMessagesNameTheFullPathAsReceived) {
  PC.CurrentDir['C'] = "WORK";
  MakeDirectory("C:\\WORK");
  PutFile("C:\\BAT\\MENU.BAT", Batch({"ECHO", "REM x", "X"}));
  AddKey(kEnter, 100);
  // C:\WORK holds no MENU.BAT, so the file is found through PATH, as 27 instead of 26 shows; the
  // message still names the path built from the current directory.
  StandardMemory({"PATH=C:\\BAT"});
  Result r = Start(" a menu");
  SCREEN_TRACE();
  EXPECT_EQ(r.Status, 27);
  EXPECT_EQ(RowText(4, 1, 46), "Did not find \"Pick_Bat A\" in C:\\WORK\\MENU.BAT ");

  Reset();
  AddKey(kEnter, 100);
  r = Start(" A ..\\NOWHERE");
  EXPECT_EQ(r.Status, 26);
  EXPECT_EQ(RowText(4, 1, 30), "File C:\\NOWHERE.BAT not found.");

  Reset();
  AddKey(kEnter, 100);
  PutFile("C:\\MENU.BAT", Batch({"PICK_BAT A", "ECHO"}));
  r = Start(" A MENU");
  EXPECT_EQ(r.Status, 28);
  EXPECT_EQ(RowText(4, 1, 45), "Error in Bat File. Was not able to read data.");
}

TEST_F(MenuReader, CommentMarkersAreRemovedByPosition) {
  // A leading "::" goes with one blank behind it. Any other line loses its first four characters
  // whatever they are: "@REM Word" loses "@REM" and keeps the blank, and "REMWord" loses its W.
  const char* cases[][2] = {
      {"REM Word processor", "Word processor"}, {"REM   Word", "  Word"}, {"REM", ""}, {"REMWord", "ord"},
      {"@REM Word", " Word"}, {":: Word", "Word"}, {"::Word processor", "Word processor"}, {"::   Word", "  Word"},
      {"::", ""}, {"ECHO :: Word", " :: Word"},
  };
  for (auto& c : cases) {
    Text t;
    TextSet(t, c[0]);
    RemoveCommentMarker(t);
    EXPECT_EQ(std::string(t.Chars, t.Length), c[1]) << c[0];
  }
  Read(Batch({"PICK_BAT A %0", "   REM    padded   ", "REM x", "X"}));
  EXPECT_EQ(Title(), "   padded") << "blanks are trimmed before the marker goes";
}

TEST_F(MenuReader, ReferencesExpandFromTheProgramsEnvironment) {
  const std::string v(75, 'v');
  StandardMemory({"PATH=C:\\DOS", "DRIVE=D:", "LOOP=%LOOP%x", "A=%B%", "B=bee", "EMPTY=", "LONG=" + v});
  ToolkitStart();
  // Names match in any case, and a value is searched again, so %A% gives %B% and then bee. An
  // undefined or empty variable leaves its reference as it stands, which also keeps "50% off, 20%
  // more" whole.
  const char* cases[][2] = {
      {"%PATH%", "C:\\DOS"},     {"%path% here", "C:\\DOS here"}, {"%UNDEFINED%", "%UNDEFINED%"},
      {"100%%", "100%%"},        {"a % alone", "a % alone"},        {"50% off, 20% more", "50% off, 20% more"},
      {"%A%", "bee"},            {"%EMPTY%%DRIVE%", "%EMPTY%D:"},   {"%DRIVE=%", "D:"},
  };
  for (auto& c : cases) {
    Text t;
    TextSet(t, c[0]);
    ExpandReferences(t);
    EXPECT_EQ(std::string(t.Chars, t.Length), c[1]) << c[0];
  }
  // The line keeps its first 80 characters, also when a value pushes its tail or
  // the next reference's closing "%" out.
  const std::string cut[][2] = {
      {"1234567890%LONG%tail", "1234567890" + std::string(70, 'v')},
      {"%LONG%%LONG%", v + "%LONG"},
      {"%B% and %LONG%", "bee and " + std::string(72, 'v')},
  };
  // In the second case the first value fills 75 columns and leaves 5 for "%LONG", which has lost
  // its closing "%" and stays as text. In the third, "bee and " takes 8 columns and leaves 72.
  for (auto& c : cut) {
    Text t;
    TextSet(t, c[0].c_str());
    ExpandReferences(t);
    EXPECT_EQ(std::string(t.Chars, t.Length), c[1]) << c[0];
  }
  Text loop;
  TextSet(loop, "%LOOP%");
  ExpandReferences(loop);  // ends: at most 32 replacements
  // Each replacement adds one x, so the x's count the rounds. The result has 6 + 32 = 38
  // characters, so the limit on rounds stops it and not the 80 columns.
  EXPECT_EQ(std::string(loop.Chars, loop.Length), "%LOOP%" + std::string(32, 'x'));
}

TEST_F(MenuReader, HotKeysAreTheFirstFreeCapitalOrDigit) {
  Read(Batch({"PICK_BAT A %0", "REM T", "REM WORD", "REM Write", "REM 1st line", "REM Write", "REM", "REM \x82t\x82",
              "X"}));
  // The literal is split because "\01" would be read as a single octal escape. Lower-case letters
  // and the bytes 0x82 give no hot key.
  EXPECT_EQ(std::string(Menu.HotKeys + 1, ItemCount()), std::string("W\0" "1\0\0\0", 6));
}

TEST_F(MenuReader, LongTextsAreCutBeforeTheHotKeyIsChosen) {
  // These 84 characters are cut to 80, so the marker leaves 76 a's and no capital Z that could
  // become the hot key.
  std::string item = "REM " + std::string(76, 'a') + "ZZZZ";
  Read(Batch({"PICK_BAT A %0", "REM T", item.c_str(), "X"}));
  EXPECT_EQ(MenuItem(1).Length, 76);
  EXPECT_EQ(Menu.HotKeys[1], 0);
  Reset();
  Read(Batch({"PICK_BAT A %0", "REM T", item.c_str(), "X"}), "X");
  EXPECT_EQ(MenuItem(1).Length, 76) << "72 characters and the check-box prefix";
  EXPECT_EQ(Item(1).substr(0, 4), "[X] ");
}

TEST_F(MenuReader, WidthStartsFromTheCountdownOrCheckBoxMode) {
  struct Case {
    const char* Options;
    uint16_t Width;
  };
  // Check boxes: 15, and two columns per digit of a countdown beyond the first 14.
  for (Case c : {Case{"", 20}, Case{"T5", 26}, Case{"T50", 27}, Case{"T500", 28}, Case{"X", 15}, Case{"X T5", 16},
                 Case{"X T50", 18}, Case{"X T500", 20}, Case{"X T65535", 24}}) {
    Reset();
    // One-character texts do not widen the window, so the starting width shows by itself. Without
    // check boxes a countdown gives 25 columns and one per digit: 26 for T5, 28 for T500.
    Read(Batch({"PICK_BAT A %0", "REM T", "REM a", "X"}), c.Options);
    EXPECT_EQ(MenuWidth, c.Width) << c.Options;
  }
}

TEST_F(MenuReader, TheTitleDecidesTheClock) {
  struct Case {
    size_t TitleLength;
    const char* Options;
    bool Clock;
    bool Date;
    uint16_t Width;
  };
  // With a clock the title needs its length and 10 columns, at most 76: 5 gives 15, 66 gives 76,
  // and 67 and 69 stay at 76. At 70 the clock is dropped and the title needs only its own length.
  const Case cases[] = {
      {9, "", true, false, 30},  {9, "X", true, false, 19}, {5, "X", true, false, 15},
      {69, "", true, false, 76}, {67, "", true, false, 76}, {66, "", true, false, 76},
      {70, "", false, false, 70},
  };
  for (const Case& c : cases) {
    Reset();
    std::string title = "REM " + std::string(c.TitleLength, 't');
    // The short item lets the title set the width in check-box mode; the 30 columns otherwise set
    // it for the title of 9.
    std::string item = "REM " + std::string(c.Options[0] ? 1 : 30, 'i');
    Read(Batch({"PICK_BAT A %0", title.c_str(), item.c_str(), "X"}), c.Options);
    SCOPED_TRACE(std::to_string(c.TitleLength) + " " + c.Options);
    EXPECT_EQ(TitleClock.Shown, c.Clock);
    EXPECT_EQ(TitleClock.DatePicture.Length != 0, c.Date);
    EXPECT_EQ(MenuWidth, c.Width);
  }
  Reset();
  Read(Batch({"PICK_BAT A %0", "REM Menu", ("REM " + std::string(40, 'i')).c_str(), "X"}));
  EXPECT_TRUE(TextEquals(TitleClock.DatePicture, "mm-dd-yy "));
  EXPECT_TRUE(TextEquals(TitleClock.TimePicture, "hh:mm"));
}

TEST_F(MenuReader, AtMost23ItemsAndCommandsWithRemAreMenuLines) {
  std::string b = "PICK_BAT A %0\r\nREM T\r\n";
  for (int i = 1; i <= 30; ++i) b += "REM item " + std::to_string(i) + "\r\n";
  Read(b);
  EXPECT_EQ(ItemCount(), 23);
  EXPECT_EQ(Item(23), "item 23");
  Reset();
  // REM counts anywhere in the line, so GOTO REMOVE becomes an item and loses "GOTO" as its
  // marker. A "::" line is an item even when it holds another call.
  Read(Batch({"PICK_BAT A %0", "REM T", "REM One", "GOTO REMOVE", ":: PICK_BAT B %0", "ECHO"}));
  EXPECT_EQ(ItemCount(), 3);
  EXPECT_EQ(Item(2), " REMOVE");
  EXPECT_EQ(Item(3), "PICK_BAT B %0");
}

TEST_F(MenuReader, OneMenuLineIsTheSingleItemUnderAnEmptyTitle) {
  Result r = Read(Batch({"PICK_BAT A %0", "REM Only Item", "X"}));
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(Title(), "");
  EXPECT_EQ(Item(1), "Only Item");
  EXPECT_EQ(ItemCount(), 1);
  // A single item gets no hot key, although its text has capitals.
  EXPECT_EQ(Menu.HotKeys[1], 0);
  Reset();
  Read(Batch({"PICK_BAT A %0", "REM Only Item", "X"}), "X");
  EXPECT_EQ(Item(1), "[X] Only Item");
  EXPECT_EQ(MenuWidth, 15);
}

TEST_F(MenuReader, AnEmptyItemHasNoHotKeyAndStaysSelectable) {
  // Down moves to the empty second item and Enter picks it. Read queues only an Enter, so this
  // test calls RunMenu itself.
  AddKey(kDown, 0);
  StandardMemory({});
  AddKey(kEnter, 0);
  Result r = RunMenu(Batch({"PICK_BAT A %0", "REM T", "REM One", "REM", "X"}), " A MENU");
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(Item(2), "");
}
