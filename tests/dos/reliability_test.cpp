// End-to-end: hostile input, low memory and the machine's state, in DOSBox.
#include <gtest/gtest.h>
#include <algorithm>
#include "runner.h"

static const char kMenu[] = "\nREM Menu\nREM One\nREM Two";

// After a program that stays resident with memory taken (EATMEM, GUARD) 4DOS
// cannot load its transient part again: it stops ("PANIC: MCB chain
// corrupted") before the next program starts, PICK_BAT or any other.
static bool ShellSurvivesMemoryEaters() { return CurrentDos() != DosKind::FourDos; }
static const char kNoMemoryEaters[] = "4DOS halts after a resident memory eater: the memory cases run on FreeCOM";
// SvarCOM reloads its shell after every program and keeps a block for every
// CALLed batch file: with about 50 KiB free or less it stops the machine, or
// refuses the CALL that reads the level.
static bool RoomForSvarCom() { return CurrentDos() != DosKind::EdrDos; }
static const char kSvarComRoom[] = "SvarCOM needs more than 50 KiB free to reload its shell and CALL a batch file";

// EATMEM n leaves a block of n KiB; GUARD n one of about n KiB with a 16 KiB
// pattern right above it, which must still be intact after the run. DOSBox
// leaves SP at FFFEh for a block below 64 KiB, above the block: the stack must
// lie inside it, and the refusal, too, keeps to the block.
struct MemoryCase {
  const char* Name;
  const char* Eater;
  int Level;  // 102: refused before anything is shown; 2: the menu ran (Down Enter)
};

static void PrintTo(const MemoryCase& c, std::ostream* os) { *os << c.Name; }

class DosMemory : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(DosMemory, TheProgramRunsOrIsRefusedWithinItsBlock) {
  if (!ShellSurvivesMemoryEaters()) GTEST_SKIP() << kNoMemoryEaters;
  const MemoryCase& c = GetParam();
  const bool guarded = std::string(c.Eater).rfind("GUARD", 0) == 0;
  if (c.Level == 102 && !RoomForSvarCom()) GTEST_SKIP() << kSvarComRoom;
  DosCase d;
  // Enter alone where the run is refused: a menu shown by mistake ends at once.
  d.Batch = std::string("CLS\n") + c.Eater + (c.Level == 2 ? "\nKEYS 5000 1C0D" : "\nKEYS 1C0D") + "\nPICK_BAT A %0" + kMenu +
            "\n" + LevelToFile("C:\\PB.TXT") + (guarded ? "GUARD C > C:\\GUARD.TXT" : "");
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(atoi(o.Files["PB.TXT"].c_str()), c.Level);
  if (c.Level == 102) {
    EXPECT_EQ(o.Row(1).substr(0, 31), "Not enough memory for PICK_BAT.");
    EXPECT_EQ(o.Text().find("\u2552"), std::string::npos) << "no window";
  } else {
    EXPECT_NE(o.Text().find("\u2552Menu"), std::string::npos);
  }
  if (guarded) {
    EXPECT_EQ(o.Files["GUARD.TXT"], "intact\r\n");
  }
}

// About 50 KiB is less than the program needs, and the pattern above it
// reaches past FFF0h; 56 KiB and 60 KiB are enough.
INSTANTIATE_TEST_SUITE_P(
    Blocks, DosMemory,
    ::testing::Values(MemoryCase{"TooLittleRoomEndsWith102BeforeAnythingIsShown", "EATMEM 36", 102},
                      MemoryCase{"ABlockBelow64KiBWithRoomRunsTheMenu", "EATMEM 60", 2},
                      MemoryCase{"TooLittleRoomKeepsTheMemoryAboveTheBlock", "GUARD 50", 102},
                      MemoryCase{"TheStackStaysInsideABlockBelow64KiB", "GUARD 56", 2}),
    [](const ::testing::TestParamInfo<MemoryCase>& i) { return std::string(i.param.Name); });

// The BIOS tick count since midnight (TICKS), and the ticks from one reading
// to a later one: at midnight the count goes back to 0.
static long TicksBetween(long from, long to) {
  const long kTicksADay = 1573040;
  return (to - from + kTicksADay) % kTicksADay;
}

// Two seconds more of message take 36.4 BIOS ticks more (no beep, no build
// stages); the difference of two runs leaves out loading and ending. On a busy
// host loading only ever takes longer, so each length is the shorter of two
// runs; the bounds tell a wait that ends at once (0) or takes twice as long
// (73) from a right one. The clock is set first where a case names a time.
static void ExpectTwoSecondsMoreTake36TicksMore(const std::string& clock) {
  DosCase d;
  std::string runs = clock.empty() ? "" : "CLOCK " + clock + "\n";
  runs += "TICKS > C:\\T0.TXT";
  for (int n = 1; n <= 4; ++n)
    runs += std::string("\nPICK_BAT A %0 ") + (n % 2 ? "M1" : "M3") + " W0 B0-0" + kMenu + "\nTICKS > C:\\T" +
            std::to_string(n) + ".TXT";
  d.Batch = runs;
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(o.ErrorLevel, 0);
  long at[5];
  for (int n = 0; n <= 4; ++n) {
    std::string name = "T" + std::to_string(n) + ".TXT";
    ASSERT_TRUE(o.Files.count(name)) << name;
    at[n] = atol(o.Files[name].c_str());
  }
  long one = std::min(TicksBetween(at[0], at[1]), TicksBetween(at[2], at[3]));
  long three = std::min(TicksBetween(at[1], at[2]), TicksBetween(at[3], at[4]));
  EXPECT_GE(three - one, 30) << one << " then " << three;
  EXPECT_LE(three - one, 46) << one << " then " << three;
  if (!clock.empty()) {
    EXPECT_LT(at[4], at[0]) << "the runs crossed midnight";
  }
}

TEST(DosWait, TwoSecondsMoreOfMessageTake36BiosTicksMore) { ExpectTwoSecondsMoreTake36TicksMore(""); }

// Midnight comes during the second run: the message's own wait and the
// measurement both go on across it.
TEST(DosWait, TwoSecondsMoreOfMessageTake36BiosTicksMoreAcrossMidnight) {
  if (CurrentDos() == DosKind::DosBox) GTEST_SKIP() << "DOSBox's tick count does not wrap at midnight";
  ExpectTwoSecondsMoreTake36TicksMore("23:59:58");
}

// Two items: the frame on rows 11..14, the message row 15.
static void ExpectTheTwoItemWindow(const DosOutcome& o) {
  EXPECT_EQ(o.Char(29, 11), 0xD5);
  EXPECT_EQ(o.Row(11).substr(29, 4), "Menu");
  EXPECT_EQ(o.Char(52, 14), 0xBE);
}

TEST(DosScreen, AFortyColumnModeRunsTheMenuInEightyColumns) {
  if (CurrentAdapter() == Adapter::Hercules) GTEST_SKIP() << "an MDA or Hercules card has no 40-column mode";
  DosCase d;
  d.Batch = std::string("VIDEO 1 0\nKEYS 5000 1C0D\nPICK_BAT A %0") + kMenu + "\n" + LevelToFile("C:\\PB.TXT") +
            "VIDEO > C:\\MODE.TXT";
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(atoi(o.Files["PB.TXT"].c_str()), 2);
  EXPECT_EQ(o.Files["MODE.TXT"], "03 0\r\n") << "left in 80 columns with the window on the screen";
  ExpectTheTwoItemWindow(o);
}

TEST(DosScreen, TheMenuIsDrawnOnTheActiveDisplayPage) {
  if (CurrentAdapter() == Adapter::Hercules) GTEST_SKIP() << "an MDA's text mode has one display page";
  DosCase d;
  d.Batch = std::string("VIDEO 3 1\nKEYS 5000 1C0D\nPICK_BAT A %0") + kMenu + "\n" + LevelToFile("C:\\PB.TXT") +
            "VIDEO > C:\\MODE.TXT";
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(atoi(o.Files["PB.TXT"].c_str()), 2);
  EXPECT_EQ(o.Files["MODE.TXT"], "03 1\r\n");
  ExpectTheTwoItemWindow(o);  // SCRDUMP copies the active page
  EXPECT_EQ(o.CursorRow, 15) << "that page's cursor on the message row";
  EXPECT_EQ(o.CursorColumn, 1);
}
