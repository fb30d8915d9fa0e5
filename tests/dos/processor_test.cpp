// The processor PICK_BAT needs. DOSBox-X emulates older ones: on an 8086, an
// 80186 and a 286 PICK_BAT ends with 103 and its one line before it changes
// anything. Every other DOSBox-X case runs on an emulated 386, where an
// instruction of a later processor traps.
#include <gtest/gtest.h>
#include "runner.h"

namespace {

const char kOnlyDosBoxX[] = "only DOSBox-X emulates the processor of a case";

class OlderProcessor : public ::testing::TestWithParam<const char*> {};

// Clear mode would take the menu's variables away at once on a 386.
TEST_P(OlderProcessor, EndsWith103WithItsLineAndChangesNothing) {
  if (CurrentDos() != DosKind::DosBoxX) GTEST_SKIP() << kOnlyDosBoxX;
  DosCase c;
  c.Processor = GetParam();
  c.Batch = "SET A1=T\nSET MENUA=X\nSET>C:\\BEFORE.TXT\nPICK_BAT !A >C:\\SAID.TXT";
  DosOutcome o = RunDos(c);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(o.ErrorLevel, 103);
  EXPECT_EQ(o.Files["SAID.TXT"], "PICK_BAT needs a 386 or better.\r\n");
  EXPECT_TRUE(o.HasVariable("A1=T")) << o.Set;
  EXPECT_EQ(o.Set, o.Files["BEFORE.TXT"]);
}

INSTANTIATE_TEST_SUITE_P(DosBoxX, OlderProcessor, ::testing::Values("8086", "80186", "286"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string("I") + i.param; });

TEST(DosBoxXProcessor, IsA386OnWhichA486InstructionTraps) {
  if (CurrentDos() != DosKind::DosBoxX) GTEST_SKIP() << kOnlyDosBoxX;
  DosCase c;
  c.Batch = "BSWAP";
  c.TimeoutSeconds = 20;
  DosOutcome o = RunDos(c);
  EXPECT_FALSE(o.Finished);
  EXPECT_NE(o.Log.find("[an instruction the emulated processor does not have (invalid opcode)]"), std::string::npos)
      << o.Log;
  EXPECT_EQ(o.Log.find("BSWAP ran"), std::string::npos) << o.Log;
}

}  // namespace
