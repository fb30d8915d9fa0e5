// End-to-end: variables in the shell's environment under DOS.
#include <gtest/gtest.h>
#include <sstream>
#include "runner.h"

static std::vector<std::string> Lines(const std::string& set) {
  std::vector<std::string> out;
  std::istringstream in(set);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) out.push_back(line);
  }
  return out;
}

TEST(DosEnvironment, ClearOneIdentifierLeavesEveryOtherVariableAsItWas) {
  DosCase before;
  before.Batch = "SET KEEP=1\nSET B1=T";
  std::vector<std::string> base = Lines(RunDos(before).Set);
  DosCase d;
  d.Batch = "SET KEEP=1\nSET A1=T\nSET A2=F\nSET MENUA=X\nSET B1=T\nCLS\nPICK_BAT !A\nIF \"%A1%%A2%%MENUA%\"==\"\" SET SEEN=none";
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(o.ErrorLevel, 0);
  EXPECT_EQ(o.Row(1).substr(0, 35), "All Environments have been cleared.");
  std::vector<std::string> after = Lines(o.Set);
  base.push_back("SEEN=none");
  EXPECT_EQ(after, base);
}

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
  EXPECT_EQ(o.CursorRow, 2);
}
