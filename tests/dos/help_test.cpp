// End-to-end: the help screens under DOS.
#include <gtest/gtest.h>
#include "runner.h"

TEST(DosHelp, NoParametersShowsTheHelpAndEndsWith0) {
  DosCase d;
  // Enter takes the default No at the question about printing; the two other keys answer the two
  // pauses of the help.
  d.Batch = "CLS\nKEYS 1C0D /I 2D78 2D78\nPICK_BAT";
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(o.ErrorLevel, 0);
  EXPECT_NE(o.Text().find("X[##[-##...]] CHECK BOX mode, ## line will be marked ON."), std::string::npos);
  EXPECT_EQ(o.CursorRow, 2) << "column 1 of the message row computed at start";
  EXPECT_EQ(o.CursorColumn, 1);
}

// A "?" ends the run before the batch file is looked for. The key that ends
// the last pause ends its line: the batch file's next output starts on the
// row below.
TEST(DosHelp, AQuestionMarkEndsWith25BeforeTheBatchFileIsOpenedAndTheLastPauseEndsItsLine) {
  DosCase d;
  d.Batch = "KEYS 1C0D /I 2D78 2D78\nPICK_BAT A NOFILE ?\nECHO NEXT";
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(o.ErrorLevel, 25);
  EXPECT_EQ(o.Text().find("not found"), std::string::npos);
  int row = 25;
  while (row > 1 && o.Row(row).substr(0, 4) != "NEXT") --row;
  ASSERT_GT(row, 1);
  EXPECT_EQ(o.Row(row - 1), "Press any key to continue!" + std::string(54, ' '));
}

TEST(DosHelp, RedirectedHelpGoesToTheFile) {
  DosCase d;
  d.Batch = "KEYS 1C0D /I 2D78 2D78\nPICK_BAT > HELP.TXT";
  d.Batch += "\nIF EXIST HELP.TXT SET HAVEFILE=1";
  DosOutcome o = RunDos(d);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_TRUE(o.HasVariable("HAVEFILE=1"));
  EXPECT_EQ(o.Files.count("HELP.TXT"), 1u);
  const std::string& help = o.Files.at("HELP.TXT");
  EXPECT_NE(help.find("Would you like the help screens printed (Y)es/(N)o, Enter=N)?"), std::string::npos);
  EXPECT_NE(help.find("PICK_BAT, Version 2.11"), std::string::npos);
  EXPECT_NE(help.find("W#####  Number of milliseconds between window build stages."), std::string::npos);
  // Each answered prompt ends its line in the file too.
  EXPECT_NE(help.find("Enter=N)?\r\nPICK_BAT, Version 2.11\r\n"), std::string::npos) << help;
  EXPECT_NE(help.find("\r\nPress any key to continue!\r\n        options: B"), std::string::npos) << help;
  const std::string end = "marked ON.\r\nPress any key to continue!\r\n";
  EXPECT_EQ(help.substr(help.size() < end.size() ? 0 : help.size() - end.size()), end);
}
