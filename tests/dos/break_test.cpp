// End-to-end: Ctrl-C and Ctrl-Break typed while the window is up, with DOS's
// break checking as the user set it. With BREAK ON, DOS looks for a break at
// nearly every DOS call and echoes "^C" and a line end at the cursor, which
// sits in the window; the program keeps the checks off for the run and gives
// the user's setting back at the end.
#include <gtest/gtest.h>
#include "runner.h"

const char kCtrlC[] = "2E03", kCtrlBreak[] = "0000";  // for KEYS

struct BreakCase {
  const char* Name;
  const char* Break;  // BREAK ON or OFF before the run
  const char* Key;
  const char* Call;   // the call line behind PICK_BAT A
  const char* Shown;  // on the screen afterwards
  int Level;
};

static void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.Name; }

class DosCtrlC : public ::testing::TestWithParam<BreakCase> {};

TEST_P(DosCtrlC, StaysOutOfTheWindowAndBreakIsAsBefore) {
  if (CurrentDos() == DosKind::DosBox) GTEST_SKIP() << "DOSBox's shell has no BREAK command";
  const BreakCase& c = GetParam();
  DosCase d;
  // The key two seconds in, when the window is up and the countdown running
  // (or an error waits for a key); Enter a second later.
  d.Batch = std::string("CLS\nBREAK ") + c.Break + "\nKEYS /W 36 " + c.Key + " /W 18 1C0D\nPICK_BAT A " + c.Call +
            "\nREM Menu\nREM Alpha\nREM Beta\n" + LevelToFile("C:\\LEVEL.TXT") + "BREAK>C:\\BREAK.TXT";
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(atoi(o.Files["LEVEL.TXT"].c_str()), c.Level);
  EXPECT_NE(o.Text().find(c.Shown), std::string::npos);
  // A Ctrl-Break also leaves DOS a break of its own, which it reports ("^C")
  // once BREAK is on again as the program ends: below the window.
  int frameEnd = 25;  // the row of the frame's bottom left corner
  for (int row = 1; row <= 25; ++row)
    if (o.Row(row).find('\xD4') != std::string::npos) frameEnd = row;
  for (int row = 1; row <= (c.Key == kCtrlC ? 25 : frameEnd); ++row)
    EXPECT_EQ(o.Row(row).find("^C"), std::string::npos) << "row " << row;
  std::string setting = o.Files["BREAK.TXT"];
  for (char& ch : setting) ch = static_cast<char>(tolower(static_cast<unsigned char>(ch)));
  std::string wanted = std::string("break is ") + (std::string(c.Break) == "ON" ? "on" : "off");
  EXPECT_NE(setting.find(wanted), std::string::npos) << "BREAK says: " << o.Files["BREAK.TXT"];
}

INSTANTIATE_TEST_SUITE_P(
    Break, DosCtrlC,
    ::testing::Values(BreakCase{"SelectionCountdown", "ON", kCtrlC, "%0 T30", " Alpha ", 1},
                      BreakCase{"CheckBoxCountdown", "ON", kCtrlC, "%0 X T30", " [X] Alpha ", 0},
                      BreakCase{"CtrlBreakInTheCountdown", "ON", kCtrlBreak, "%0 T30", " Alpha ", 1},
                      BreakCase{"ErrorWait", "ON", kCtrlC, "NOPE.BAT", "ERROR in Pick_Bat press any key to continue!", 26},
                      BreakCase{"BreakOffStaysOff", "OFF", kCtrlC, "%0 T30", " Alpha ", 1}),
    [](const ::testing::TestParamInfo<BreakCase>& i) { return std::string(i.param.Name); });
