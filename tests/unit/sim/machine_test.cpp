#include <string.h>
#include "../harness.h"
#include "platform/memory.h"

using namespace sim;

class SimulatedMemory : public SimTest {};

struct Block {
  uint16_t Segment;
  char Signature;
  uint16_t Owner;
  uint16_t Paragraphs;  // 0 on the right of ==: any size, which the next block's place checks
  bool operator==(const Block& o) const {
    return Segment == o.Segment && Signature == o.Signature && Owner == o.Owner &&
           (Paragraphs == o.Paragraphs || o.Paragraphs == 0);
  }
};

static std::ostream& operator<<(std::ostream& out, const Block& b) {
  return out << std::hex << b.Segment << " " << b.Signature << " owner " << b.Owner << " size " << b.Paragraphs;
}

// The chain as DOS walks it: every block up to and including the "Z" block.
static std::vector<Block> Chain() {
  std::vector<Block> blocks;
  uint32_t segment = PC.FirstMcb;
  for (int steps = 0; steps < 16 && segment < 0xA000; ++steps) {
    Block b = {static_cast<uint16_t>(segment), static_cast<char>(Peek(static_cast<uint16_t>(segment), 0)),
               PeekW(static_cast<uint16_t>(segment), 1), PeekW(static_cast<uint16_t>(segment), 3)};
    blocks.push_back(b);
    if (b.Signature != 'M') break;
    segment += b.Paragraphs + 1u;
  }
  return blocks;
}

TEST_F(SimulatedMemory, TheStandardLayoutIsAChainFromTheFirstBlockToZ) {
  struct Case {
    std::vector<std::string> Variables;
    uint16_t ShellEnvBytes;
    std::string ProgramPath;
  };
  const std::string longValue = "LONG=" + std::string(700, 'v');
  for (const Case& c : {Case{{}, 160, ""}, Case{{"PATH=C:\\DOS", "COMSPEC=C:\\COMMAND.COM"}, 1088, "C:\\UTIL\\PICK_BAT.COM"},
                        Case{{"PATH=C:\\DOS", longValue}, 32752, "C:\\A\\VERY\\DEEP\\DIRECTORY\\PICK_BAT.COM"}}) {
    Reset();
    Layout l = StandardMemory(c.Variables, c.ShellEnvBytes, c.ProgramPath);
    SCOPED_TRACE("shell environment of " + std::to_string(c.ShellEnvBytes) + " bytes");
    std::vector<Block> chain = Chain();
    ASSERT_EQ(chain.size(), 5u);
    EXPECT_EQ(chain[0], (Block{PC.FirstMcb, 'M', 0x0008, 0})) << "DOS's own block";
    EXPECT_EQ(chain[1], (Block{static_cast<uint16_t>(l.ShellPsp - 1), 'M', l.ShellPsp, 0})) << "the shell";
    EXPECT_EQ(chain[2], (Block{static_cast<uint16_t>(l.ShellEnv - 1), 'M', l.ShellPsp, static_cast<uint16_t>((c.ShellEnvBytes + 15) / 16)}))
        << "the shell's environment";
    EXPECT_EQ(chain[3], (Block{static_cast<uint16_t>(l.ProgramEnv - 1), 'M', l.ProgramPsp, 0}))
        << "the program's environment";
    EXPECT_EQ(chain[4], (Block{static_cast<uint16_t>(l.ProgramPsp - 1), 'Z', l.ProgramPsp, 0})) << "the program";
    EXPECT_EQ(chain[4].Segment + 1u + chain[4].Paragraphs, 0x9FFFu) << "the last block ends below video memory";
    EXPECT_EQ(PC.OwnPsp, l.ProgramPsp);
    EXPECT_EQ(PeekW(l.ShellPsp, 0x2C), l.ShellEnv);
    EXPECT_EQ(PeekW(l.ProgramPsp, 0x2C), l.ProgramEnv);
    EXPECT_EQ(PeekW(l.ProgramPsp, 0x16), l.ShellPsp);

    // Each environment holds its strings and, for the program, its path behind them.
    uint16_t programEnvBytes = static_cast<uint16_t>(chain[3].Paragraphs * 16);
    EXPECT_EQ(EnvironmentStrings(l.ShellEnv, c.ShellEnvBytes), c.Variables);
    EXPECT_EQ(EnvironmentStrings(l.ProgramEnv, programEnvBytes), c.Variables);
    uint16_t at = 0;
    for (const std::string& v : c.Variables) at = static_cast<uint16_t>(at + v.size() + 1);
    at = static_cast<uint16_t>(at + 3);
    std::string path;
    while (at < programEnvBytes && Peek(l.ProgramEnv, at) != 0) path += static_cast<char>(Peek(l.ProgramEnv, at++));
    EXPECT_EQ(path, c.ProgramPath);
    EXPECT_LT(at, programEnvBytes) << "the path's closing zero lies inside the block";
  }
}

// A buffer the start-up leaves uncleared holds, at the start of each run, a
// pattern instead of zero or what the last run left in it, as on DOS.
UNCLEARED static uint8_t Leftover[16];

TEST_F(SimulatedMemory, UnclearedBuffersStartEachRunWithThePattern) {
  for (int run = 0; run < 2; ++run) {
    memset(Leftover, 0, sizeof Leftover);
    AddKey(kEnter, PC.NowMs + 100);  // answers the error's key wait
    EXPECT_EQ(Start(" A").Status, 29);
    EXPECT_EQ(std::vector<uint8_t>(Leftover, Leftover + sizeof Leftover),
              std::vector<uint8_t>(sizeof Leftover, kUnclearedPattern))
        << "run " << run;
  }
}
