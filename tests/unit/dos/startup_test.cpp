// The processor check at the start of the real PICK_BAT.COM, run on the
// interpreter under each processor model.
#include "interpreter.h"

namespace {

struct CpuCase {
  const char* Name;
  Cpu Model;
  bool Runs;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of CpuCase;
// without it a failure would print the struct's bytes.
void PrintTo(const CpuCase& c, std::ostream* os) { *os << c.Name; }

class StartUpCpu : public ::testing::TestWithParam<CpuCase> {};

TEST_P(StartUpCpu, AnOlderProcessorEndsWith103BeforeAny32BitInstruction) {
  const CpuCase& c = GetParam();
  Interpreter x = Loaded();
  x.Model = c.Model;
  // DOS enters a .COM image at offset 0x100, just past the 256-byte PSP.
  x.Ip = 0x100;
  x.Run(0);
  if (c.Runs) {
    EXPECT_TRUE(x.Reached386) << x.Stop;
    EXPECT_EQ(x.Printed, "");
  } else {
    EXPECT_EQ(x.Stop, "exit");
    EXPECT_EQ(x.ExitCode, 103);
    EXPECT_EQ(x.Printed, "PICK_BAT needs a 386 or better.\r\n");
  }
  // Register 4 is SP in the x86 encoding. It is checked on both paths, so the processor check must
  // pop whatever it pushes.
  EXPECT_EQ(x.R[4], 0xFFFE) << "the stack is as DOS left it";
}

INSTANTIATE_TEST_SUITE_P(Models, StartUpCpu,
                         ::testing::Values(CpuCase{"I8086", Cpu::I8086, false}, CpuCase{"I80286", Cpu::I80286, false},
                                           CpuCase{"I386", Cpu::I386, true},
                                           CpuCase{"I386InVirtual8086Mode", Cpu::I386Virtual, true}),
                         [](const ::testing::TestParamInfo<CpuCase>& i) { return std::string(i.param.Name); });

}  // namespace
