#include "../harness.h"
#include "run/settings.h"

using namespace sim;

class Help : public SimTest {};

// The help text exactly, line by line.
static const char* const kPage1[] = {
    "PICK_BAT, Version 2.11",
    "",
    "         Syntax: PICK_BAT identifier batch-file-name [option a] [option b] ...",
    "OR",
    "         Syntax: PICK_BAT ![identifier[-identifier...]]",
    "                 Clears environment variables, set when PICK_BAT is run in CHECK",
    "                 BOX mode. No identifier will clear all.",
    "",
    "     identifier: A unique character to identify the location in the batch-file-",
    "                 name batch file from where this call was made.",
    "",
    "batch-file-name: Batch file name or the batch file variable %0.",
    "",
};
// Stands between the two pages on the screen and is left out on the printer, where no next screen
// exists.
static const char* const kScreenOnlyLines[] = {
    "        options: Options are listed on the next screen.",
    "",
};
// The tests pass the table lengths by hand (13, 2 and 21), so a line added to or removed from a
// table needs its number changed there as well.
static const char* const kPage2[] = {
    "        options: B#####-##### Sound pitch in Hz and length in milliseconds made",
    "                         when the window is displayed.",
    "                 C##     Color set code (0-15).",
    "                 CM      Force to mono color set.",
    "                 C{X}### Color code X. (B=Border, H=Highlighted text,",
    "                                        N=Non-highlighted text, O=Option bar,",
    "                                        S=Shadow border, T=Title).",
    "                 EB      Erase the screen Before PICK_BAT is displayed.",
    "                 EA      Erase the screen After a choice is made.",
    "                 F+      Will enable blinking.",
    "                 L##     Line to place highlight on at start.",
    "                 M#####  Number of seconds to display the menu as a message.",
    "                 P{V}{H} Menu position.",
    "                         Vertical code   V (T=top, C=center, B=bottom).",
    "                         Horizontal code H (L=left, C=center, R=right).",
    "                 S-      No shadow border.",
    "                 T#####  Number of seconds for the user to respond.",
    "                 V{E}    Environments to use E (M=Master, O=Command-for Windows",
    "                                                U=Current, A=All Environments",
    "                 W#####  Number of milliseconds between window build stages.",
    "                 X[##[-##...]] CHECK BOX mode, ## line will be marked ON.",
};

// The lines of a page, each with its CR LF; the counts follow the arrays.
template <size_t N>
static std::string Lines(const char* const (&lines)[N]) {
  std::string s;
  for (const char* line : lines) s += std::string(line) + "\r\n";
  return s;
}

static const char kQuestion[] = "Would you like the help screens printed (Y)es/(N)o, Enter=N)?";

TEST_F(Help, ScreenModeShowsTwoPagesEachWithItsPause) {
  PC.StdoutRedirected = true;
  AddKey(kEnter, 10);
  AddKey('a', 10);  // typed ahead of the first pause: thrown away
  AddKey('b', 1000);
  AddKey('c', 2000);
  PC.CursorRow = 24;
  Result r = Start("");
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(PC.NextKey, 4u) << "both pauses waited for their own key";
  EXPECT_EQ(PC.Stdout, std::string("\r\n") + kQuestion + "\r\n" + Lines(kPage1) + Lines(kScreenOnlyLines) +
                           "Press any key to continue!\r\n" + Lines(kPage2) + "Press any key to continue!\r\n")
      << "in a file every answered prompt ends its line";
  EXPECT_EQ(PC.CursorRow, 24) << "column 1 of the message row computed at start";
  EXPECT_EQ(PC.CursorColumn, 0);
}

// Each page is whole on an 80 x 25 screen while its pause waits, started
// from the bottom row: its first line has not scrolled away.
TEST_F(Help, EachPageFitsTheScreenAtItsPause) {
  for (const char* first : {"PICK_BAT, Version 2.11", kPage2[0]}) {
    Reset();
    PC.CursorRow = 24;
    PC.TimeLimitMs = 5000;
    AddKey(kEnter, 10);
    if (first == kPage2[0]) AddKey('a', 1000);  // past the first pause
    EXPECT_THROW(Start(""), Hang) << "still at the pause";
    SCREEN_TRACE();
    EXPECT_EQ(RowText(static_cast<uint8_t>(PC.CursorRow + 1), 1, 26), "Press any key to continue!");
    EXPECT_NE(ScreenText().find(first), std::string::npos) << "scrolled off at the pause: " << first;
  }
}

TEST_F(Help, PrinterModeSendsBothPagesWithoutPausesAndEndsWithAFormFeed) {
  for (const char* answer : {"Y", "y", "yes"}) {
    Reset();
    PC.StdoutRedirected = true;
    AddKeys(std::string(answer) + "\r", 10);
    Result r = Start("");
    EXPECT_EQ(r.Status, 0) << answer;
    EXPECT_EQ(PC.Stdout, std::string("\r\n") + kQuestion + "\r\n") << "only the question goes to the standard output";
    EXPECT_EQ(PC.Printer, Lines(kPage1) + Lines(kPage2) + "\x0C\r\n");
    EXPECT_EQ(PC.PrinterDeviceInfo, 0x00E0) << "raw mode: bit 5 set, DH cleared";
    EXPECT_EQ(PC.NextKey, PC.Keys.size());
  }
}

TEST_F(Help, ABlankBeforeYShowsTheHelpOnTheScreen) {
  // The first character decides, and a blank is not Y, so the answer counts as No and the two
  // pauses need their keys.
  AddKeys(" Y\r", 10);
  AddKey('a', 1000);
  AddKey('b', 2000);
  Result r = Start("");
  SCREEN_TRACE();
  EXPECT_EQ(r.Status, 0);
  EXPECT_TRUE(PC.Printer.empty());
  EXPECT_NE(PC.Stdout.find("Options are listed on the next screen"), std::string::npos);
  // Without redirection the text also has to arrive in the simulated screen memory.
  EXPECT_NE(ScreenText().find("X[##[-##...]] CHECK BOX mode"), std::string::npos) << "on the screen";
}

// After "?" the run ends below the help: the last pause's key ends its line,
// on the screen, and in a file also there.
TEST_F(Help, TheLastPauseEndsItsLineOnceTheKeyIsRead) {
  for (bool redirected : {false, true}) {
    Reset();
    PC.StdoutRedirected = redirected;
    AddKey(kEnter, 10);
    AddKey('a', 1000);
    AddKey('b', 2000);
    Result r = Start(" A NOFILE ?");
    SCREEN_TRACE();
    EXPECT_EQ(r.Status, 25);
    std::string end = redirected ? ".\r\nPress any key to continue!\r\n" : ".\r\nPress any key to continue!";
    EXPECT_EQ(PC.Stdout.substr(PC.Stdout.size() - end.size()), end);
    EXPECT_EQ(PC.CursorColumn, 0) << "redirected " << redirected;
    if (!redirected) {
      EXPECT_EQ(RowText(static_cast<uint8_t>(PC.CursorRow), 1, 27), "Press any key to continue! ");
    }
  }
}

TEST_F(Help, RedirectedOutputLeavesOnlyTheEchoAndLineEndsOnTheScreen) {
  PC.StdoutRedirected = true;
  PC.CursorRow = 2;
  AddKeys("n\r", 10);
  AddKey('a', 1000);
  AddKey('b', 2000);
  Start("");
  SCREEN_TRACE();
  // Row 2 counted from 0 is row 3 here. The line end before the question went to the redirected
  // output, so the echo stays on the row where the cursor started.
  EXPECT_EQ(RowText(3, 1, 2), "n ");
  EXPECT_EQ(ScreenText().find("PICK_BAT"), std::string::npos);
}

// A write that fails, or that takes fewer bytes than it was given (a full
// disk under "> HELP.TXT": here the question's), ends the run with 101 and the
// line on standard error.
TEST_F(Help, AFailedOrShortWriteIsARunTimeError) {
  struct Case {
    const char* What;
    bool PrinterFails;
    uint16_t WriteChunk;
    const char* Answer;
  };
  // The failing printer last: it ends the run inside a help line, which the
  // host's next run would find still begun (DOS clears it at every start).
  for (Case c : {Case{"a full disk under the help", false, 40, "\r"}, Case{"a printer that fails", true, 0, "Y\r"}}) {
    Reset();
    PC.StdoutRedirected = true;
    PC.PrinterFails = c.PrinterFails;
    PC.WriteChunk = c.WriteChunk;
    AddKeys(c.Answer, 10);
    Result r = Start("");
    EXPECT_EQ(r.Status, 101) << c.What;
    EXPECT_EQ(PC.Stderr, "\r\nRuntime error: output failed.\r\n") << c.What;
  }
}
