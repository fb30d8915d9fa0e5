// End-to-end: the real program under DOS, branching on its ERRORLEVEL.
#include <gtest/gtest.h>
#include "runner.h"

TEST(DosFlow, OneParameterEndsWith29AfterOneKey) {
  DosCase c;
  c.Batch = "KEYS /I 1C0D\nPICK_BAT A";
  DosOutcome o = RunDos(c);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(o.ErrorLevel, 29);
  std::string all = o.Text();
  EXPECT_NE(all.find("There are less then 2 parameters on the command line."), std::string::npos);
  EXPECT_NE(all.find("ERROR in Pick_Bat press any key to continue!"), std::string::npos);
}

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
