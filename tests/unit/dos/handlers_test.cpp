// The interrupt-time handlers of the real PICK_BAT.COM (the critical-error
// handler and the mouse event handler), run on the interpreter.
#include "interpreter.h"

namespace {

// DOS calls the critical-error handler with what is allowed in AH and this
// stack: its own return, the caller's registers at INT 21h, the caller's return.
struct CriticalCase {
  const char* Name;
  uint8_t Allowed;   // AH
  int Answer;        // AL back to DOS, or -1: back to the program as a failed call
};

void PrintTo(const CriticalCase& c, std::ostream* os) { *os << c.Name; }

class CriticalError : public ::testing::TestWithParam<CriticalCase> {};

TEST_P(CriticalError, NeverAnswersWhatDosWouldTurnIntoAbort) {
  const CriticalCase& c = GetParam();
  Interpreter x = Loaded();
  std::map<std::string, uint16_t> s = Symbols();
  ASSERT_TRUE(s.count("AnswerCriticalError"));
  const uint16_t kProgram = 0x4321, kDos = 0x7777;
  x.Push(0x0202);  // the program's flags at INT 21h, carry clear
  x.Push(x.Cs);
  x.Push(kProgram);
  const uint16_t regs[] = {0xE5E5, 0xD5D5, 0xB9B9, 0xD1D1, 0x5151, 0xD2D2, 0xC1C1, 0xB1B1, 0x3F00};  // ES DS BP DI SI DX CX BX AX
  for (uint16_t r : regs) x.Push(r);
  x.Push(0x0002);
  x.Push(0xF000);
  x.Push(kDos);
  uint16_t spAtEntry = x.R[4];
  x.R[0] = static_cast<uint16_t>(c.Allowed << 8);
  x.Ip = s["AnswerCriticalError"];
  x.Run(c.Answer >= 0 ? kDos : kProgram);
  ASSERT_EQ(x.Stop, "returned");
  if (c.Answer >= 0) {
    EXPECT_EQ(x.Get8(0), c.Answer);
    EXPECT_EQ(x.R[4], spAtEntry + 6);
  } else {
    EXPECT_EQ(x.Flags & 1, 1) << "the call failed";
    EXPECT_EQ(x.R[4], 0xFFFE) << "the whole frame is gone";
    EXPECT_EQ(x.Es, 0xE5E5);
    EXPECT_EQ(x.Ds, 0xD5D5);
    EXPECT_EQ(x.R[5], 0xB9B9);
    EXPECT_EQ(x.R[7], 0xD1D1);
    EXPECT_EQ(x.R[6], 0x5151);
    EXPECT_EQ(x.R[2], 0xD2D2);
    EXPECT_EQ(x.R[1], 0xC1C1);
    EXPECT_EQ(x.R[3], 0xB1B1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Allowed, CriticalError,
    ::testing::Values(CriticalCase{"EverythingFails", 0x38, 3}, CriticalCase{"FailOnlyFails", 0x08, 3},
                      CriticalCase{"IgnoreWithoutFailIgnores", 0x30, 0},
                      CriticalCase{"RetryOnlyReturnsToTheProgram", 0x10, -1},
                      CriticalCase{"NothingAllowedAsBeforeDos3ReturnsToTheProgram", 0x00, -1}),
    [](const ::testing::TestParamInfo<CriticalCase>& i) { return std::string(i.param.Name); });

// The mouse driver calls the handler far with the event in AX, the buttons in
// BX and the pointer (pixels) in CX, DX.
TEST(MouseEventHandler, KeepsThePlaceOfAPressAndOnlyOfAPress) {
  Interpreter x = Loaded();
  std::map<std::string, uint16_t> s = Symbols();
  for (const char* name : {"MouseEventHandler", "MousePressX", "MousePressY", "MouseHeld", "MouseLatched"})
    ASSERT_TRUE(s.count(name)) << name;
  auto call = [&](uint16_t events, uint16_t buttons, uint16_t x8, uint16_t y8) {
    x.Ds = 0x5555;
    x.Push(0x2222);
    x.Push(0x0999);
    x.R[0] = events;
    x.R[3] = buttons;
    x.R[1] = x8;
    x.R[2] = y8;
    x.Ip = s["MouseEventHandler"];
    x.Stop.clear();
    x.Run(0x0999);
    EXPECT_EQ(x.Stop, "returned");
    EXPECT_EQ(x.Ds, 0x5555);
    EXPECT_EQ(x.R[0], events);
  };
  call(0x0002, 1, 8 * 30, 8 * 11);  // left pressed at column 30, row 11
  call(0x0001, 1, 8 * 31, 8 * 14);  // moved
  call(0x0004, 0, 8 * 31, 8 * 14);  // released
  EXPECT_EQ(x.W(s["MousePressX"]), 8 * 30);
  EXPECT_EQ(x.W(s["MousePressY"]), 8 * 11);
  EXPECT_EQ(x.Mem[s["MouseHeld"]], 0);
  EXPECT_EQ(x.Mem[s["MouseLatched"]], 1);
  call(0x0008, 2, 8 * 5, 8 * 6);  // right pressed
  EXPECT_EQ(x.W(s["MousePressX"]), 8 * 5);
  EXPECT_EQ(x.W(s["MousePressY"]), 8 * 6);
  EXPECT_EQ(x.Mem[s["MouseLatched"]], 3);
}

}  // namespace
