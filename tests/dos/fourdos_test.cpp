// End-to-end: what 4DOS users meet. 4DOS runs NAME.BTM before NAME.BAT and
// gives %0 as typed, without an extension; it takes call lines longer than
// the 126 characters a command tail holds and puts the whole line into
// CMDLINE. Under the other shells a .BTM is never read.
#include <gtest/gtest.h>
#include "runner.h"

static std::string MenuFile(const char* title) {
  return Crlf(std::string("@ECHO OFF\nPICK_BAT A %0\nREM ") + title + "\nREM One\nREM Two\n");
}

struct BtmCase {
  const char* Name;
  bool Btm, Bat;
  const char* Call;
  // What the screen shows and the level, under 4DOS and under the others;
  // OtherSeen nullptr: the other shells never start the program (the case
  // runs under 4DOS only).
  const char* FourDosSeen;
  int FourDosLevel;
  const char* OtherSeen;
  int OtherLevel;
};

static void PrintTo(const BtmCase& c, std::ostream* os) { *os << c.Name; }

class DosBtm : public ::testing::TestWithParam<BtmCase> {};

TEST_P(DosBtm, OnlyFourDosReadsTheMenuOfABareNamesBtm) {
  const BtmCase& c = GetParam();
  const bool fourDos = CurrentDos() == DosKind::FourDos;
  if (!fourDos && !c.OtherSeen) GTEST_SKIP() << "only 4DOS runs a .BTM: the shell never starts the program";
  const char* seen = fourDos ? c.FourDosSeen : c.OtherSeen;
  DosCase d;
  if (c.Btm) d.Files["MENU.BTM"] = MenuFile("From the BTM");
  if (c.Bat) d.Files["MENU.BAT"] = MenuFile("From the BAT");
  // The key after /I answers the wait after an error.
  d.Batch = std::string("CLS\nKEYS 5000 1C0D /I 1C0D\n") + c.Call;
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  for (const char* title : {"From the BTM", "From the BAT"})
    EXPECT_EQ(o.Text().find(title) != std::string::npos, std::string(seen).find(title) != std::string::npos) << title;
  EXPECT_NE(o.Text().find(seen), std::string::npos) << seen;
  EXPECT_EQ(o.ErrorLevel, fourDos ? c.FourDosLevel : c.OtherLevel);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DosBtm,
    ::testing::Values(
        BtmCase{"BesideItsBat", true, true, "CALL MENU", "From the BTM", 2, "From the BAT", 2},
        BtmCase{"NamedWithItsBat", true, true, "CALL MENU.BAT", "From the BAT", 2, "From the BAT", 2},
        BtmCase{"AloneCalledByItsBareName", true, false, "CALL MENU", "From the BTM", 2, nullptr, 0},
        BtmCase{"AloneGivenToTheProgram", true, false, "PICK_BAT A MENU", "From the BTM", 2,
                "File C:\\MENU.BAT not found.", 26}),
    [](const ::testing::TestParamInfo<BtmCase>& i) { return std::string(i.param.Name); });

struct LongLineCase {
  const char* Name;
  const char* Before;  // in front of PICK_BAT
  size_t Length;       // of the call line
  int Level;           // the line Enter takes: the last L option read
};

static void PrintTo(const LongLineCase& c, std::ostream* os) { *os << c.Name; }

class DosLongCallLine : public ::testing::TestWithParam<LongLineCase> {};

TEST_P(DosLongCallLine, KeepsItsLastOption) {
  if (CurrentDos() != DosKind::FourDos) GTEST_SKIP() << "only 4DOS takes call lines longer than 126 characters";
  const LongLineCase& c = GetParam();
  std::string call = std::string(c.Before) + "PICK_BAT A %0 L2 ";
  // Letters the scanner skips, then blanks that only part the words.
  std::string filler(60, 'Q');
  filler += std::string(c.Length - call.size() - filler.size() - 3, ' ');
  call += filler + " L3";
  ASSERT_EQ(call.size(), c.Length);
  DosCase d;
  d.Batch = "CLS\nKEYS 1C0D\n" + call + "\nREM Menu\nREM One\nREM Two\nREM Three";
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(o.ErrorLevel, c.Level);
  EXPECT_NE(o.Text().find("Menu"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DosLongCallLine,
    ::testing::Values(LongLineCase{"Of160Characters", "", 160, 3},
                      // The length byte (300 modulo 256) says 44: the line is still read whole.
                      LongLineCase{"Of300Characters", "", 300, 3},
                      // No CMDLINE after "@": the tail's 126 characters, without the L3.
                      LongLineCase{"Of160CharactersAfterAnAt", "@", 160, 2}),
    [](const ::testing::TestParamInfo<LongLineCase>& i) { return std::string(i.param.Name); });
