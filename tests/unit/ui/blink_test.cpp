// The blink switch on every adapter: the video BIOS's call where it has one,
// the mode control register and the BIOS's copy of it on a CGA and an MDA.
#include "../harness.h"

using namespace sim;

struct BlinkCase {
  const char* Name;
  int Adapter;  // 0 a VGA, 1 a CGA, 2 an MDA
  const char* Options;
  bool Blinking;
  uint8_t Copy;  // 40:65h after the run
};

static void PrintTo(const BlinkCase& c, std::ostream* os) { *os << c.Name; }

class BlinkSwitch : public SimTest, public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(BlinkSwitch, BrightBackgroundsUnlessFPlusAndTheBiosCopyAgrees) {
  const BlinkCase& c = GetParam();
  if (c.Adapter != 0) UseOldAdapter(c.Adapter == 2);
  AddKey(kEnter);
  Result r = RunMenu(Batch({"PICK_BAT A %0", "REM T", "REM One"}), std::string(" A MENU ") + c.Options);
  SCREEN_TRACE();
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(PC.Blinking, c.Blinking);
  EXPECT_EQ(Peek(0x40, 0x65), c.Copy);
}

INSTANTIATE_TEST_SUITE_P(
    Adapters, BlinkSwitch,
    ::testing::Values(BlinkCase{"Vga", 0, "", false, 0x29}, BlinkCase{"VgaFPlus", 0, "F+", true, 0x29},
                      BlinkCase{"Cga", 1, "C9", false, 0x09}, BlinkCase{"CgaFPlus", 1, "C9 F+", true, 0x29},
                      BlinkCase{"Mda", 2, "", false, 0x09}, BlinkCase{"MdaFPlus", 2, "F+", true, 0x29}),
    [](const ::testing::TestParamInfo<BlinkCase>& i) { return std::string(i.param.Name); });
