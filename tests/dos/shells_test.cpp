// End-to-end: a batch file run by a secondary shell, started with COMMAND /C or
// reading its commands from a file. On FreeDOS and MS-DOS the secondary shell
// is its own parent while it runs, so the memory chain holds two interpreters:
// the first is the master, the last the command interpreter. DOSBox's is not;
// it is the program that started PICK_BAT, a COMMAND by the name in its
// control block.
#include <gtest/gtest.h>
#include "runner.h"

struct ShellCase {
  const char* Name;
  const char* Before;  // lines the primary shell runs first
  bool FromFile;       // the secondary shell reads its commands from a file, not /C
  const char* Call;    // the call line in SUB.BAT
  bool Menu;           // a check-box menu below it, confirmed with Enter
  bool Secondary, Primary;  // where A1=T and A2=F are afterwards
};

static void PrintTo(const ShellCase& c, std::ostream* os) { *os << c.Name; }

class DosSecondaryShell : public ::testing::TestWithParam<ShellCase> {};

TEST_P(DosSecondaryShell, VariablesLandInTheChosenShell) {
  const ShellCase& c = GetParam();
  DosCase d;
  std::string sub = std::string("@ECHO OFF\n") + (c.Menu ? "KEYS 1C0D\n" : "") + "PICK_BAT " + c.Call + "\n";
  if (c.Menu) sub += "REM Options\nREM One\nREM Two\n";
  sub += LevelToFile("C:\\SUBEL.TXT") + "SET>C:\\SUB.TXT\nMCBS>C:\\MCBS.TXT\n";
  d.Files["SUB.BAT"] = Crlf(sub);
  d.Files["CMDS.TXT"] = Crlf("C:\\SUB.BAT\nEXIT");
  d.Batch = std::string(c.Before) + (c.FromFile ? "%COMSPEC% < C:\\CMDS.TXT" : "%COMSPEC% /C C:\\SUB.BAT");
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  SCOPED_TRACE("memory as a program in the secondary shell sees it:\n" + o.Files["MCBS.TXT"]);
  ASSERT_TRUE(o.Finished) << o.Log;
  ASSERT_EQ(o.Files.count("SUB.TXT"), 1u);
  EXPECT_EQ(atoi(o.Files["SUBEL.TXT"].c_str()), 0);
  const std::string& secondary = o.Files["SUB.TXT"];
  for (const char* v : {"A1=T", "A2=F"}) {
    EXPECT_EQ(HasLine(secondary, v), c.Secondary) << v << " in the secondary shell:\n" << secondary;
    EXPECT_EQ(o.HasVariable(v), c.Primary) << v << " in the primary shell:\n" << o.Set;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shells, DosSecondaryShell,
    ::testing::Values(ShellCase{"CommandIsTheSecondary", "", false, "A %0 X1", true, true, false},
                      ShellCase{"ReadingAFileToo", "", true, "A %0 X1", true, true, false},
                      ShellCase{"VmIsThePrimary", "", false, "A %0 X1 VM", true, false, true},
                      ShellCase{"VaIsBoth", "", false, "A %0 X1 VA", true, true, true},
                      ShellCase{"VuIsNeither", "", false, "A %0 X1 VU", true, false, false},
                      // The secondary shell starts with a copy of the primary's variables.
                      ShellCase{"ClearTakesTheSecondarysOnly", "SET A1=T\nSET A2=F\n", false, "!A", false, false, true},
                      ShellCase{"ClearAfterVmTakesThePrimarysOnly", "SET A1=T\nSET A2=F\n", false, "A NOPE VM !A", false, true,
                                false}),
    [](const ::testing::TestParamInfo<ShellCase>& i) { return std::string(i.param.Name); });
