// End-to-end: variables in the shell's environment under DOS.
#include <gtest/gtest.h>
#include <algorithm>
#include "rooms.h"
#include "runner.h"

TEST(DosEnvironment, ClearOneIdentifierLeavesEveryOtherVariableAsItWas) {
  DosCase before;
  before.Batch = "SET KEEP=1\nSET B1=T";
  std::vector<std::string> base = TextLines(RunDos(before).Set);
  DosCase d;
  d.Batch = "SET KEEP=1\nSET A1=T\nSET A2=F\nSET MENUA=X\nSET B1=T\nCLS\nPICK_BAT !A\nIF \"%A1%%A2%%MENUA%\"==\"\" SET SEEN=none";
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(o.ErrorLevel, 0);
  EXPECT_EQ(o.Row(1).substr(0, 35), "All Environments have been cleared.");
  std::vector<std::string> after = TextLines(o.Set);
  base.push_back("SEEN=none");
  EXPECT_EQ(after, InShellOrder(base));
}

// Z1=F counts as much as a T, so Z2 goes too. AB1 stays because its identifier has two letters, Q5
// because there is no Q1.
TEST(DosEnvironment, ClearAllTakesEveryOneCharacterIdentifier) {
  DosCase d;
  d.Batch = "SET A1=T\nSET Z1=F\nSET Z2=T\nSET AB1=T\nSET Q5=T\nPICK_BAT !";
  DosOutcome o = RunDos(d);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(o.ErrorLevel, 0);
  EXPECT_FALSE(o.HasVariable("A1=T"));
  EXPECT_FALSE(o.HasVariable("Z1=F"));
  EXPECT_FALSE(o.HasVariable("Z2=T"));
  EXPECT_TRUE(o.HasVariable("AB1=T"));
  EXPECT_TRUE(o.HasVariable("Q5=T")) << "no line-1 variable: not found";
}

// After a program SvarCOM writes COMSPEC last, so the variables stand in
// front of it; its resident part reloads the shell from where COMSPEC's value
// was. Replacing longer values and clearing both move it: the next program
// must still start, and the shell still knows COMSPEC.
TEST(DosEnvironment, ChangesInFrontOfComspecLeaveTheShellAbleToRunTheNextProgram) {
  DosCase d;
  d.Batch = "SET A1=LONGER\nSET A2=LONGER\nVIDEO > C:\\V0.TXT\nKEYS 1C0D\nPICK_BAT A %0 X1\nREM Options\nREM One\n"
            "REM Two\nVIDEO > C:\\V1.TXT\nSET SEEN=%A1%%A2%\nPICK_BAT !A\nVIDEO > C:\\V2.TXT";
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(o.Files.count("V1.TXT"), 1u) << "the program after the check boxes ran";
  EXPECT_EQ(o.Files.count("V2.TXT"), 1u) << "the program after the clear ran";
  EXPECT_TRUE(o.HasVariable("SEEN=TF")) << o.Set;
  EXPECT_EQ(o.Set.find("A1="), std::string::npos) << o.Set;
  EXPECT_NE(o.Set.find("COMSPEC="), std::string::npos) << o.Set;
}

TEST(DosCheckBox, AnIdentifierHoldingEqualsEndsWith30AndWritesNothing) {
  DosCase d;
  d.Batch = "SET MENU=keep\nCLS\nKEYS /W 10 1C0D\nPICK_BAT PATH= %0 X\nREM Options\nREM One\nREM Two";
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(o.ErrorLevel, 30);
  EXPECT_EQ(o.Row(2).substr(0, 60), "The identifier must not hold \"=\" in check-box or clear mode.");
  EXPECT_EQ(o.Row(3).substr(0, 44), "ERROR in Pick_Bat press any key to continue!");
  EXPECT_TRUE(o.HasVariable("MENU=keep"));
  // Identifier, line number and "=" joined would give PATH=1=..., which the shell reads as a new
  // value for PATH.
  EXPECT_EQ(o.Set.find("PATH=1="), std::string::npos) << o.Set;
}

TEST(DosCheckBox, TicksReachTheBatchFile) {
  DosCase d;
  d.Batch = "SET A9=old\nKEYS 3920 1C0D\nPICK_BAT A %0 X2\nREM Options\nREM One\nREM Two\nREM Three\n"
            "SET SEEN=%A1%%A2%%A3%";
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(o.ErrorLevel, 0);
  EXPECT_TRUE(o.HasVariable("A1=T"));
  EXPECT_TRUE(o.HasVariable("A2=T"));
  EXPECT_TRUE(o.HasVariable("A3=F"));
  EXPECT_TRUE(o.HasVariable("SEEN=TTF")) << o.Set;
  EXPECT_FALSE(o.HasVariable("A9=old")) << "an earlier, longer menu's variables are cleared";
}

TEST(DosCheckBox, VuPublishesNothingTheBatchFileCanSee) {
  DosCase d;
  d.Batch = "KEYS 1C0D\nPICK_BAT A %0 X VU\nREM Options\nREM One\nREM Two";
  DosOutcome o = RunDos(d);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(o.ErrorLevel, 0);
  EXPECT_EQ(o.Set.find("A1="), std::string::npos) << o.Set;
}

TEST(DosMessage, EndsByItselfAfterASecondWithTheWindowLeft) {
  DosCase d;
  // No keys are queued, so only the one second of M1 can end the message.
  d.Batch = "CLS\nPICK_BAT A %0 M1\nREM Note\nREM Backup done";
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(o.ErrorLevel, 0);
  EXPECT_NE(o.Text().find("Backup done"), std::string::npos);
  EXPECT_NE(o.Text().find("\u2552Note"), std::string::npos);
}

TEST(DosMessage, EraseAfterRemovesIt) {
  DosCase d;
  d.Batch = "CLS\nPICK_BAT A %0 M1 EA\nREM Note\nREM Backup done";
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(o.ErrorLevel, 0);
  EXPECT_EQ(o.Text().find("Backup done"), std::string::npos);
  // With the window erased the cursor returns to the message row, 2 after CLS, and not to the row
  // below a window.
  EXPECT_EQ(o.CursorRow, 2);
}

// SET lines that take exactly bytes (at least 8) more of the shell's
// environment, in variables short enough for a batch line.
static std::string Fill(int bytes) {
  // A variable needs at least 8 bytes, since SET with an empty value would remove it instead.
  std::string lines;
  for (char letter = 'A'; bytes > 0; ++letter) {
    int take = std::min(bytes, 96);
    // Shortens this variable so that the last one still gets 8 bytes: 100 is split into 92 and 8,
    // not 96 and 4.
    if (bytes - take > 0 && bytes - take < 8) take = bytes - 8;
    lines += std::string("SET FILL") + letter + "=" + std::string(take - 7, 'x') + "\n";  // FILLx=, value, zero
    bytes -= take;
  }
  return lines;
}

struct RoomCase {
  const char* Name;
  int Free;   // bytes left free in the shell's environment at the call
  int Level;
  int Written;  // variables A1 .. A<Written> in the shell afterwards (X ticks every line)
};

static void PrintTo(const RoomCase& c, std::ostream* os) { *os << c.Name; }

class DosRoom : public ::testing::TestWithParam<RoomCase> {};

// Twelve lines with identifier A need 63 bytes; the estimate asks for 60.
TEST_P(DosRoom, TwelveLinesInTheShellsEnvironment) {
  const RoomCase& c = GetParam();
  Room shell, own;
  ASSERT_NO_FATAL_FAILURE(MeasureRooms("", &shell, &own, "A %0 X"));
  ASSERT_GE(shell.Free(), 63 + 8) << "too little room to fill";
  DosCase d;
  d.Batch = Fill(shell.Free() - c.Free) + "KEYS 1C0D /I 1C0D\nPICK_BAT A %0 X" + MenuLines(12);
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(o.ErrorLevel, c.Level);
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(o.HasVariable("A" + std::to_string(n) + "=T"), n <= c.Written) << "A" << n;
  EXPECT_EQ(o.Text().find("THERE IS NOT SUFFICIENT ENVIRONMENT SPACE!!!") != std::string::npos, c.Level == 90);
}

// A1=T to A9=T take 5 bytes each with the closing zero, A10=T to A12=T take 6: 45 + 18 = 63. The
// estimate counts 5 for each line, 60, so 59 is refused before any write. With 62, eleven
// variables use 57 and the 5 left are too few for A12=T.
INSTANTIATE_TEST_SUITE_P(Fills, DosRoom,
                         ::testing::Values(RoomCase{"BelowTheEstimateIs90", 59, 90, 0},
                                           RoomCase{"LastWriteRefusedIs90", 62, 90, 11},
                                           RoomCase{"ExactRoomTakesAll", 63, 0, 12}),
                         [](const ::testing::TestParamInfo<RoomCase>& i) { return std::string(i.param.Name); });

// VU writes into the program's own copy, whose size DOS chooses. Of a
// ten-letter identifier, the menu one line longer than fits there passes the
// estimate and fails its last write: 91, with only the general line; one line
// less is written (and vanishes with the program). DOSBox-X gives the copy
// 1024 bytes more than it holds: there a longer identifier fills it within 23 lines.
TEST(DosRoom, OwnEnvironmentOneLineMoreThanFitsIs91) {
  Room shell, own;
  auto call = [](int letters) { return std::string(letters, 'Q') + " %0 X VU"; };
  int letters = 10;
  ASSERT_NO_FATAL_FAILURE(MeasureRooms("", &shell, &own, call(letters)));
  while (LinesThatDoNotFit(letters, own.Free()) > 23) ++letters;
  // Under 4DOS the call line is in the copy too (CMDLINE): measured with its length.
  if (letters != 10) {
    ASSERT_NO_FATAL_FAILURE(MeasureRooms("", &shell, &own, call(letters)));
  }
  int count = LinesThatDoNotFit(letters, own.Free());
  ASSERT_GE(count, 2);
  ASSERT_LE(5 * count, own.Free()) << "the estimate would fail first";
  for (int lines : {count - 1, count}) {
    DosCase d;
    d.Batch = "CLS\nKEYS 1C0D /I 1C0D\nPICK_BAT " + call(letters) + MenuLines(lines);
    DosOutcome o = RunDos(d);
    DOS_SCREEN(o);
    ASSERT_TRUE(o.Finished) << o.Log;
    EXPECT_EQ(o.ErrorLevel, lines == count ? 91 : 0)
        << lines << " lines of a " << letters << "-letter identifier, " << own.Free() << " bytes free";
    EXPECT_EQ(o.Text().find("ERROR in Pick_Bat press any key to continue!") != std::string::npos, lines == count);
    EXPECT_EQ(o.Text().find("THERE IS NOT SUFFICIENT"), std::string::npos);
  }
}
