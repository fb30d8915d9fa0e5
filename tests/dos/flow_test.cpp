// End-to-end: the real program under DOS, branching on its ERRORLEVEL.
#include <gtest/gtest.h>
#include "runner.h"

// The error lines are the program's own: on the screen even with standard
// output sent to NUL. The key that ends the wait ends the line, so the batch
// file's next output starts on the row below.
struct ErrorRunCase {
  const char* Name;
  const char* Redirection;  // behind the call
};

static void PrintTo(const ErrorRunCase& c, std::ostream* os) { *os << c.Name; }

class DosErrorRun : public ::testing::TestWithParam<ErrorRunCase> {};

TEST_P(DosErrorRun, OneParameterEndsWith29AfterOneKeyWithItsLinesOnTheScreen) {
  DosCase c;
  c.Batch = std::string("CLS\nKEYS /I 1C0D\nPICK_BAT A") + GetParam().Redirection + "\nECHO NEXT";
  DosOutcome o = RunDos(c);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(o.ErrorLevel, 29);
  EXPECT_EQ(o.Row(2).substr(0, 54), "There are less then 2 parameters on the command line. ");
  EXPECT_EQ(o.Row(3), "ERROR in Pick_Bat press any key to continue!" + std::string(36, ' '));
  EXPECT_EQ(o.Row(4).substr(0, 5), "NEXT ");
}

INSTANTIATE_TEST_SUITE_P(Output, DosErrorRun,
                         ::testing::Values(ErrorRunCase{"ToTheConsole", ""}, ErrorRunCase{"ToNul", " > NUL"}),
                         [](const ::testing::TestParamInfo<ErrorRunCase>& i) { return std::string(i.param.Name); });

TEST(DosFlow, AHungProgramFailsWithinItsBound) {
  DosCase c;
  c.Batch = "PICK_BAT A";  // waits for a key that never comes
  c.TimeoutSeconds = 8;
  DosOutcome o = RunDos(c);
  EXPECT_FALSE(o.Finished);
  EXPECT_EQ(o.ErrorLevel, -1);
  EXPECT_NE(o.Text().find("ERROR in Pick_Bat press any key to continue!"), std::string::npos)
      << "the screen at the limit:\n" << o.Text();
}

TEST(DosFlow, TheBatchFileReadsBackEveryLevelAProgramEndsWith) {
  // Where the level is found in steps and then among the step's candidates,
  // the edges of a step are where a reading goes wrong.
  const int levels[] = {0, 1, 7, 8, 9, 15, 16, 17, 100, 247, 248, 254, 255};
  DosCase c;
  for (int level : levels) {
    std::string name = "LV" + std::to_string(level);
    // MOV AH,4Ch; MOV AL,level; INT 21h
    c.Files[name + ".COM"] = std::string("\xB4\x4C\xB0", 3) + static_cast<char>(level) + "\xCD\x21";
    c.Batch += name + "\n" + LevelToFile("C:\\" + name + ".TXT");
  }
  DosOutcome o = RunDos(c);
  ASSERT_TRUE(o.Finished) << o.Log;
  for (int level : levels) {
    std::string file = "LV" + std::to_string(level) + ".TXT";
    EXPECT_EQ(o.Files[file], std::to_string(level) + "\r\n") << file;
  }
}
