#include "../harness.h"

using namespace sim;

class ProgramFlow : public SimTest {};

TEST_F(ProgramFlow, OneParameterEndsWith29AfterAKey) {
  AddKey(0x1C0D, 100);
  Result r = Start(" A");
  SCREEN_TRACE();
  EXPECT_EQ(r.Status, 29);
  EXPECT_EQ(RowText(4, 1, 53), "There are less then 2 parameters on the command line.");
  EXPECT_EQ(RowText(5, 1, 44), "ERROR in Pick_Bat press any key to continue!");
}
