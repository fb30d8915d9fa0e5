/*
 * Checks how a command line becomes fields of the global Settings, from a single number up to a
 * whole run. The fixture lays out simulated memory, starts the toolkit and restores the defaults,
 * so a test can call the parser directly on a Text or on a tail poked into the PSP. Tests that
 * need the program's end result call Reset and Start instead and judge by the exit status or the
 * simulated machine. Settings and PC outlive a single case, so the loops that change them restore
 * them before the next one.
 */
#include <functional>
#include "../harness.h"
#include "driver/options.h"
#include "run/settings.h"
#include "driver/setup.h"
#include "platform/toolkit/toolkit.h"

using namespace sim;

class Options : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    StandardMemory({});
    ToolkitStart();
    SetDefaults();
  }
  // Restores no defaults first, so options add to whatever Settings already holds; a caller that
  // scans twice has to call SetDefaults between.
  void Scan(const std::string& s) {
    Text t;
    TextSet(t, s.c_str());
    ScanOptions(t);
  }
};

// From and Position count characters from 1: in "/T30/X", From 3 is the digit 3 and Position 4 the
// digit 0.
struct NumberCase {
  const char* Text;
  uint16_t From;
  uint16_t Value, Position;
};

// Without a digit at From the value is 0 and the position steps back by one, 3 to 2, so a scan
// that then moves on by one sees that character again. The value is kept modulo 65536: 99999 -
// 65536 = 34463.
TEST_F(Options, ReadNumberTakesAtMostFiveDigitsAndLeavesThePositionOnTheLast) {
  const NumberCase cases[] = {
      {"/T30/X", 3, 30, 4},        {"/T30", 3, 30, 7},      // a run to the end passes all five pieces
      {"123456", 1, 12345, 5},     {"/T", 3, 0, 2},         {"/T-5", 3, 0, 2},
      {"99999", 1, 34463, 5},      {"/B+7", 3, 0, 2},       {"7a", 1, 7, 1},
  };
  for (const NumberCase& c : cases) {
    Text t;
    TextSet(t, c.Text);
    // ReadNumber moves the position it is given, so it gets a copy and the const case keeps its
    // start.
    uint16_t position = c.From;
    EXPECT_EQ(ReadNumber(t, position), c.Value) << c.Text << " from " << c.From;
    EXPECT_EQ(position, c.Position) << c.Text << " from " << c.From;
  }
}

struct OptionCase {
  const char* Text;
  std::function<void()> Check;
};

// Several rows pin how the scan goes on after an option. "/T123456" reads 12345, then meets the 6
// as a bare number, which sets the seconds again, to 6. "/PTEB" lets P go on past T and E to B, so
// both top and bottom are set and EB is never seen; the slash in "/PT/EB" ends P. Start line and
// colors keep the low byte, so 300 gives 300 - 256 = 44. "/VM/V" shows that a later V replaces the
// earlier choice.
TEST_F(Options, EveryOptionSetsItsFieldsAndLeavesTheScanWhereTheRulesSay) {
  MenuSettings& s = Settings;
  const OptionCase cases[] = {
      {"/30", [&] { EXPECT_EQ(s.WaitSeconds, 30); }},
      {"/T123456", [&] { EXPECT_EQ(s.WaitSeconds, 6); }},
      {"/T10/T20", [&] { EXPECT_EQ(s.WaitSeconds, 20); }},
      {"/B700-200", [&] { EXPECT_EQ(s.BeepPitch, 700); EXPECT_EQ(s.BeepLength, 200); }},
      {"/B700", [&] { EXPECT_EQ(s.BeepPitch, 700); EXPECT_EQ(s.BeepLength, 0); }},
      {"/B-200", [&] { EXPECT_EQ(s.BeepPitch, 0); EXPECT_EQ(s.BeepLength, 200); }},
      {"/B", [&] { EXPECT_EQ(s.BeepPitch, 0); EXPECT_EQ(s.BeepLength, 0); }},
      {"/C3", [&] { EXPECT_TRUE(s.ForceColor); EXPECT_EQ(s.Colors.NormalText.Color, 0x3F); }},
      {"/CN14", [&] { EXPECT_TRUE(s.ForceColor); EXPECT_EQ(s.Colors.NormalText.Color, 14); EXPECT_EQ(s.Colors.Border.Color, 0x1E); }},
      {"/CN", [&] { EXPECT_EQ(s.Colors.NormalText.Color, 0); }},
      {"/co300", [&] { EXPECT_EQ(s.Colors.OptionBar.Color, 300 & 0xFF); }},
      {"/CMT5", [&] {
         EXPECT_EQ(s.Colors.NormalText.Color, 0x10); EXPECT_EQ(s.Colors.ShadowBorder.Color, 0x78);
         EXPECT_EQ(s.WaitSeconds, 5);
       }},
      {"/CX", [&] { EXPECT_TRUE(s.ForceColor); EXPECT_EQ(s.Colors.NormalText.Color, 0x17); }},
      {"/EBS-T30", [&] { EXPECT_TRUE(s.EraseBefore); EXPECT_FALSE(s.ShadowOn); EXPECT_EQ(s.WaitSeconds, 30); }},
      {"/ea", [&] { EXPECT_TRUE(s.EraseAfter); EXPECT_FALSE(s.EraseBefore); }},
      {"/L0", [&] { EXPECT_EQ(s.StartLine, 1); }},
      {"/L300", [&] { EXPECT_EQ(s.StartLine, 44); }},
      {"/M", [&] { EXPECT_TRUE(s.MessageMode); EXPECT_EQ(s.WaitSeconds, 0); }},
      {"/m7", [&] { EXPECT_TRUE(s.MessageMode); EXPECT_EQ(s.WaitSeconds, 7); }},
      {"/PTL", [&] { EXPECT_TRUE(s.PlaceTop); EXPECT_TRUE(s.PlaceLeft); EXPECT_FALSE(s.PlaceBottom); EXPECT_FALSE(s.PlaceRight); }},
      {"/PBR", [&] { EXPECT_TRUE(s.PlaceBottom); EXPECT_TRUE(s.PlaceRight); }},
      {"/PCC", [&] { EXPECT_FALSE(s.PlaceTop || s.PlaceBottom || s.PlaceLeft || s.PlaceRight); }},
      {"/PT/EB", [&] { EXPECT_TRUE(s.PlaceTop); EXPECT_TRUE(s.EraseBefore); }},
      {"/PTEB", [&] { EXPECT_TRUE(s.PlaceTop); EXPECT_TRUE(s.PlaceBottom); EXPECT_FALSE(s.EraseBefore); }},
      {"/S", [&] { EXPECT_TRUE(s.ShadowOn); }},
      {"/VM", [&] { EXPECT_EQ(s.Environments, kUseMasterEnv); }},
      {"/VM/VU", [&] { EXPECT_EQ(s.Environments, kUseCurrentEnv); }},
      {"/va", [&] { EXPECT_EQ(s.Environments, kUseMasterEnv | kUseCommandEnv | kUseCurrentEnv); }},
      {"/VM/V", [&] { EXPECT_EQ(s.Environments, kUseCommandEnv); }},
      {"/VO", [&] { EXPECT_EQ(s.Environments, kUseCommandEnv); }},
      {"/W0", [&] { EXPECT_EQ(s.StageDelay, 0); }},
      {"/W70000", [&] { EXPECT_EQ(s.StageDelay, 70000 % 65536); }},
      {"/X", [&] { for (int i = 1; i <= 23; ++i) EXPECT_TRUE(s.CheckMarks[i]) << i; }},
      {"/X0", [&] { EXPECT_TRUE(s.CheckMarks[23]); EXPECT_TRUE(s.CheckBoxMode); }},
      {"/X2-5-7/T9", [&] {
         // The hyphens separate single lines and do not form a range: 3, 4 and 6 stay unmarked.
         // The slash ends the list, so T9 is still read.
         for (int i = 1; i <= 23; ++i) EXPECT_EQ(s.CheckMarks[i], i == 2 || i == 5 || i == 7) << i;
         EXPECT_EQ(s.WaitSeconds, 9);
       }},
      {"/X1-30", [&] { for (int i = 1; i <= 23; ++i) EXPECT_EQ(s.CheckMarks[i], i == 1) << i; }},
      {"/X5-0", [&] { for (int i = 1; i <= 23; ++i) EXPECT_EQ(s.CheckMarks[i], i == 5) << i; }},
      {"/X24", [&] { EXPECT_TRUE(s.CheckBoxMode); for (int i = 1; i <= 23; ++i) EXPECT_FALSE(s.CheckMarks[i]); }},
      {"/+/-/Q/Z", [&] { EXPECT_EQ(s.WaitSeconds, 0); EXPECT_TRUE(s.ShadowOn); }},
  };
  for (const OptionCase& c : cases) {
    // SetUp runs once per test, not per row; without this a mark or flag from one row would leak
    // into the next.
    SetDefaults();
    SCOPED_TRACE(c.Text);
    Scan(c.Text);
    c.Check();
  }
}

// Seen after the run (the batch file is missing: 26, a key ends its wait).
TEST_F(Options, FPlusSwitchesBlinkingOnAndFAloneDoesNot) {
  for (const char* tail : {" a MENU F F-", " a MENU F+"}) {
    Reset();
    // Blinking starts on, so the first tail passes only if the run itself switches it off.
    PC.Blinking = true;
    AddKey(kEnter, 100);
    EXPECT_EQ(Start(tail).Status, 26) << tail;
    EXPECT_EQ(PC.Blinking, std::string(tail).find('+') != std::string::npos) << tail;
  }
}

TEST_F(Options, ExtensionRuleAddsBatOnlyWhereThereIsNone) {
  // Only a dot in the last path part with something after it counts as an extension, so the dot in
  // "DOS.OLD" is ignored and "MENU." gains a second dot.
  const char* cases[][2] = {
      {"MENU", "MENU.bat"},           {"MENU.BAT", "MENU.BAT"},       {"MENU.B", "MENU.B"},
      {"C:\\DOS.OLD\\MENU", "C:\\DOS.OLD\\MENU.bat"}, {"MENU.", "MENU..bat"},
  };
  for (auto& c : cases) {
    Text t;
    TextSet(t, c[0]);
    AddDefaultExtension(t);
    EXPECT_TRUE(TextEquals(t, c[1])) << c[0];
  }
  Text longName;
  TextSet(longName, std::string(90, 'N').c_str());
  AddDefaultExtension(longName);
  EXPECT_EQ(longName.Length, 78);  // cut, then cut again after ".bat"
  // The last character kept is still an N, so nothing of the added ".bat" survives in a name this
  // long.
  EXPECT_EQ(longName.Chars[77], 'N');
}

TEST_F(Options, ParametersSplitAtEveryControlCharacterAndBlank) {
  std::string tail = " A\tB\x01" "T7  X";
  // The PSP holds the tail's length at 0x80 and its text from 0x81; the closing carriage return is
  // not counted in the length.
  Poke(PC.OwnPsp, 0x80, static_cast<uint8_t>(tail.size()));
  for (size_t i = 0; i < tail.size(); ++i) Poke(PC.OwnPsp, static_cast<uint16_t>(0x81 + i), static_cast<uint8_t>(tail[i]));
  Poke(PC.OwnPsp, static_cast<uint16_t>(0x81 + tail.size()), 0x0D);
  ReadCommandLine();
  EXPECT_TRUE(TextEquals(Settings.Identifier, "A"));
  EXPECT_TRUE(TextEquals(Settings.BatchFileName, "B.bat"));
  EXPECT_EQ(Settings.WaitSeconds, 7);  // the options "/T7/X"
  EXPECT_TRUE(Settings.CheckBoxMode);
}

// 4DOS passes only 126 characters of a longer line, with the whole length
// (modulo 256) in the tail's length byte, and the whole line in CMDLINE.
TEST_F(Options, ACutTailIsReadFromCmdLineBoundedAsTheTail) {
  const std::string spaces(150, ' '), filler(150, 'Q');
  struct Case {
    const char* What;
    bool FourDos;
    std::string Tail;
    const char* CmdLine;  // nullptr: none
    int Status;  // the line Enter takes: the last L option
  };
  const std::string longLine = " A MENU L2" + spaces + "L3";  // 164: L3 is past the 126th
  // The length is taken modulo 256, so the byte alone looks like a short, whole tail; the case
  // passes only if CMDLINE is still consulted.
  const std::string wrapped = " A MENU L2" + spaces + spaces + "L3";  // 314: the byte says 58
  const std::string cmdLong = "PICK_BAT" + longLine;
  const std::string cmdWrapped = "PICK_BAT" + wrapped;
  // Cut at 512 characters, past the longest line 4DOS writes (511): L3 is lost.
  const std::string cmdTooLong = "PICK_BAT A MENU L2" + std::string(600, ' ') + "L3";
  const std::string cmdPathed = "  \tC:\\UTIL\\PICK_BAT.COM\t A MENU L2 " + filler + " L3";
  // CmdLine points into the strings above, so they must stay alive and unchanged while the table
  // is used. The case with FourDos false has a CMDLINE that disagrees with its tail, L2 against
  // L3, and expects the tail to win.
  const Case cases[] = {
      {"a long line", true, longLine, cmdLong.c_str(), 3},
      {"a long line called with @, so no CMDLINE", true, longLine, nullptr, 2},
      {"a length byte that wrapped", true, wrapped, cmdWrapped.c_str(), 3},
      {"a CMDLINE longer than 4DOS writes", true, " A MENU L2" + spaces, cmdTooLong.c_str(), 2},
      {"the program named by its path, blanks and tabs around", true, " A MENU L2" + filler, cmdPathed.c_str(), 3},
      {"a whole tail, CMDLINE of an earlier program", false, " A MENU L3", "PICK_BAT A MENU L2", 3},
      {"only the name in CMDLINE", true, longLine, "PICK_BAT", 0},  // no parameters: the help
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Reset();
    PutFile("C:\\MENU.BAT", FiveItems());
    std::vector<std::string> vars = {"PATH=C:\\DOS"};
    // Adding a null pointer to a std::string is undefined, so a case without CMDLINE must skip
    // this.
    if (c.CmdLine) vars.push_back(std::string("CMDLINE=") + c.CmdLine);
    StandardMemory(vars);
    PC.FourDos = c.FourDos;
    // Takes the highlighted line in the menu cases; when the help comes up instead, it answers the
    // question about printing.
    AddKey(kEnter, 100);
    AddKey(kEnter, 200);  // the help's pauses
    AddKey(kEnter, 300);
    Result r = Start(c.Tail);
    EXPECT_EQ(r.Status, c.Status) << r.Screen;
  }
}
