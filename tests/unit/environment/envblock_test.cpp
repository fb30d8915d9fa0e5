#include "../harness.h"
#include "environment/envblock.h"

using namespace sim;

class EnvBlocks : public SimTest {};

static Text T(const std::string& s) {
  Text t;
  TextSet(t, s.c_str());
  return t;
}

// A block of `size` bytes at segment 0x1001 (control block at 0x1000) with the strings.
static EnvBlock Block(uint16_t size, const std::vector<std::string>& strings, const std::string& trailer = "") {
  MakeMcb(0x1000, 'M', 0x2001, static_cast<uint16_t>(size / 16));
  for (uint16_t i = 0; i < size; ++i) Poke(0x1001, i, 0);
  MakeEnvironment(0x1001, strings, trailer);
  if (trailer.empty()) {
    // no DOS 3 trailer: clear the count word MakeEnvironment wrote
    uint16_t used = 0;
    for (auto& s : strings) used = static_cast<uint16_t>(used + s.size() + 1);
    Poke(0x1001, static_cast<uint16_t>(used + 1), 0);
  }
  return EnvBlock{0x1001, size};
}

static std::string Bytes(const EnvBlock& b) {
  std::string s;
  for (uint16_t i = 0; i < b.Size; ++i) s += static_cast<char>(Peek(b.Segment, i));
  return s;
}

TEST_F(EnvBlocks, OneInterpreterIsBothMasterAndCommandTwoAreTold) {
  Layout l = StandardMemory({"PATH=C:\\DOS"});
  EXPECT_EQ(MasterEnv().Segment, l.ShellEnv);
  EXPECT_EQ(CommandEnv().Segment, l.ShellEnv);
  EXPECT_EQ(CommandEnv().Size, 1088);
  EXPECT_EQ(CurrentEnv().Segment, l.ProgramEnv);

  // A second shell: PSP 0x5001 with its environment at 0x5101, then the program.
  Reset();
  MakeMcb(0x0100, 'M', 0x0101, 0x00FF);
  MakePsp(0x0101, 0x0101, 0x0201);
  MakeMcb(0x0200, 'M', 0x0101, 0x0040);
  MakeMcb(0x0241, 'M', 0x0242, 0x0050);
  MakePsp(0x0242, 0x0242, 0x0293);
  MakeMcb(0x0292, 'M', 0x0242, 0x0020);
  MakeMcb(0x02B3, 'M', 0x02B5, 0x0001);
  MakeMcb(0x02B5, 'Z', 0x02B6, 0x1000);
  MakePsp(0x02B6, 0x0242, 0x02B4);
  PC.FirstMcb = 0x0100;
  PC.OwnPsp = 0x02B6;
  EXPECT_EQ(MasterEnv().Segment, 0x0201);
  EXPECT_EQ(CommandEnv().Segment, 0x0293);
  EXPECT_EQ(CommandEnv().Size, 0x20 * 16);
}

// SvarCOM keeps its resident part in the chain's last block.
TEST_F(EnvBlocks, AShellInTheLastBlockIsFoundAndZeroEnvironmentUsesTheBlockBehind) {
  MakeMcb(0x0100, 'M', 0x0008, 0x0010);
  MakeMcb(0x0111, 'Z', 0x0112, 0x0100);
  MakePsp(0x0112, 0x0112, 0x0301);
  MakeMcb(0x0300, 'M', 0x0112, 0x0040);
  PC.FirstMcb = 0x0100;
  PC.OwnPsp = 0x0400;  // its parent link leads nowhere
  MakePsp(0x0400, 0x0555, 0);
  EXPECT_EQ(FindInterpreterPsp(true), 0x0112);
  EXPECT_EQ(FindInterpreterPsp(false), 0x0112);
  EXPECT_EQ(MasterEnv().Segment, 0x0301);
  EXPECT_EQ(MasterEnv().Size, 0x400);
  MakePsp(0x0112, 0x0112, 0);  // no block of the chain lies behind the last one
  MakeMcb(0x0212, 'M', 0x0112, 0x0020);
  EXPECT_EQ(MasterEnv().Segment, 0);
  MakePsp(0x0112, 0x0112, 0x0301);
  // Reached through the parent links too.
  PC.FirstMcb = 0x0300;
  MakeMcb(0x0300, 'M', 0x0008, 0x0010);
  MakeMcb(0x0311, 'Z', 0x0008, 0x0010);
  MakePsp(0x0400, 0x0112, 0);
  EXPECT_EQ(FindInterpreterPsp(true), 0x0112);
  EXPECT_EQ(MasterEnv().Segment, 0x0301);

  // Our own PSP in the last block is no shell: its parent is the shell.
  Reset();
  Layout l = StandardMemory({"PATH=C:\\DOS"});
  EXPECT_EQ(FindInterpreterPsp(false), l.ShellPsp);
  EXPECT_EQ(CommandEnv().Segment, l.ShellEnv);

  Reset();
  MakeMcb(0x0100, 'M', 0x0101, 0x0010);
  MakePsp(0x0101, 0x0101, 0);
  MakeMcb(0x0111, 'M', 0x0101, 0x0020);  // directly behind: its environment
  MakeMcb(0x0132, 'Z', 0, 0x1000);
  PC.FirstMcb = 0x0100;
  EXPECT_EQ(CommandEnv().Segment, 0x0112);
  EXPECT_EQ(CommandEnv().Size, 0x200);
  MakeMcb(0x0111, 'M', 0x0999, 0x0020);  // owned by another program
  EXPECT_EQ(CommandEnv().Segment, 0);
  MakeMcb(0x0111, 'Z', 0x0101, 0x0020);  // marked Z
  EXPECT_EQ(CommandEnv().Segment, 0);
}

// SvarCOM: the primary's resident part at the top of memory; a COMMAND /C
// shell is its own parent too, in a block below the primary's.
TEST_F(EnvBlocks, SvarComsPrimaryIsTheMasterAndItsCommandCIsTheCommandShell) {
  SvarComLayout l = SvarComMemory({"COMSPEC=A:\\COMMAND.COM"});
  EXPECT_EQ(MasterEnv().Segment, l.PrimaryEnv);
  EXPECT_EQ(MasterEnv().Size, 1024);
  EXPECT_EQ(CommandEnv().Segment, l.PrimaryEnv);
  Reset();
  l = SvarComMemory({"COMSPEC=A:\\COMMAND.COM"}, true, {"COMSPEC=A:\\COMMAND.COM"});
  EXPECT_EQ(MasterEnv().Segment, l.PrimaryEnv);
  EXPECT_EQ(CommandEnv().Segment, l.SecondaryEnv);
  EXPECT_EQ(CommandEnv().Size, 64);
  EXPECT_EQ(CurrentEnv().Segment, l.ProgramEnv);
}

TEST_F(EnvBlocks, AShellBelowTheChainIsFoundThroughTheParentLinks) {
  // As under DOSBox: the root shell's PSP lies below the first control block.
  MakeMcb(0x0117, 'M', 0x0118, 0x0010);
  MakePsp(0x0118, 0x0118, 0x012B);
  MakeMcb(0x012A, 'M', 0x0118, 0x0044);
  MakeMcb(0x016F, 'M', 0x0008, 0x0010);
  MakeMcb(0x0180, 'M', 0x0182, 0x0004);
  MakeMcb(0x0185, 'Z', 0x0186, 0x1000);
  MakePsp(0x0186, 0x0118, 0x0181);
  PC.FirstMcb = 0x016F;
  PC.OwnPsp = 0x0186;
  EXPECT_EQ(MasterEnv().Segment, 0x012B);
  EXPECT_EQ(CommandEnv().Segment, 0x012B);
}

// A program's block with the name DOS 4 and later keep at offset 8 of its
// control block (zero-padded), its PSP with parent and environment, and the
// environment's block behind it, owned by the program. The next control block
// follows.
static uint16_t Program(uint16_t mcb, const char* name, uint16_t parent, char signature = 'M') {
  uint16_t psp = static_cast<uint16_t>(mcb + 1), envMcb = static_cast<uint16_t>(mcb + 0x11);
  MakeMcb(mcb, 'M', psp, 0x10);
  for (uint16_t i = 0; i < 8; ++i) Poke(mcb, static_cast<uint16_t>(8 + i), 0);
  for (uint16_t i = 0; name[i] != 0; ++i) Poke(mcb, static_cast<uint16_t>(8 + i), static_cast<uint8_t>(name[i]));
  MakePsp(psp, parent == 0 ? psp : parent, static_cast<uint16_t>(envMcb + 1));
  MakeMcb(envMcb, signature, psp, 0x08);
  return static_cast<uint16_t>(envMcb + 0x09);
}

TEST_F(EnvBlocks, AShellThatIsNotItsOwnParentIsToldByItsName) {
  // A primary shell (its own parent), a second program started by it, and
  // PICK_BAT started by that one, one after the other in memory.
  struct Case {
    const char* Layout;
    bool PrimaryInChain;  // DOSBox keeps it below the first control block, DOSBox-X in the chain
    const char* Second;   // the second program's name
    bool SecondOwnParent;
    bool CommandIsSecond;  // else the primary
  };
  const Case cases[] = {
      {"DOSBox COMMAND /C", false, "COMMAND", false, true},
      {"DOSBox-X COMMAND /C", true, "COMMAND", false, true},
      {"FreeCOM, MS-DOS or 4DOS /C", true, "COMMAND", true, true},
      {"4DOS /C by its own name", true, "4DOS", true, true},
      {"a program that is no shell", false, "NC", false, false},
      {"a longer name", true, "COMMANDS", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Layout);
    Reset();
    const uint16_t primary = 0x0100;
    uint16_t second = Program(primary, "COMMAND", 0);
    uint16_t pickBat = Program(second, c.Second, c.SecondOwnParent ? 0 : primary + 1);
    Program(pickBat, "PICK_BAT", second + 1, 'Z');
    PC.FirstMcb = c.PrimaryInChain ? primary : second;
    PC.OwnPsp = pickBat + 1;
    EXPECT_EQ(MasterEnv().Segment, primary + 0x12);
    EXPECT_EQ(CommandEnv().Segment, c.CommandIsSecond ? second + 0x12 : primary + 0x12);
    EXPECT_EQ(CommandEnv().Size, 0x80);
  }
}

TEST_F(EnvBlocks, DamagedChainsEnd) {
  MakeMcb(0x0100, 'M', 0x0008, 0xFFFF - 0x0100);  // the next block would lie past FFFFh
  PC.FirstMcb = 0x0100;
  PC.OwnPsp = 0x0500;
  MakePsp(0x0500, 0x0500, 0);
  EXPECT_EQ(FindInterpreterPsp(false), 0);
  MakeMcb(0x0100, 'M', 0x0008, 0xFFFF);  // a size that leads back to itself
  EXPECT_EQ(FindInterpreterPsp(false), 0);
}

TEST_F(EnvBlocks, FindVarMatchesWholeUpperCaseNames) {
  EnvBlock b = Block(64, {"A1=T", "A=5", "path=x", "A10=F"});
  Text name = T("a");
  EXPECT_EQ(EnvFindVar(b, name), 5);
  EXPECT_TRUE(TextEquals(name, "A="));
  name = T("PATH");
  EXPECT_EQ(EnvFindVar(b, name), kNotFound);
  name = T("A1");
  EXPECT_EQ(EnvFindVar(b, name), 0);
  Text value;
  EnvGetVar(b, T("A="), value);
  EXPECT_TRUE(TextEquals(value, "5"));
  EXPECT_EQ(EnvUsedLength(b), 5 + 4 + 7 + 6);
}

TEST_F(EnvBlocks, TheRoomRuleKeepsTheClosingZeroInside) {
  // Size 32, used 20: a 6-character name with "=" and a 4-character value fits, 5 do not.
  EnvBlock b = Block(32, {"AAAAAAAA=1234567890"});
  ASSERT_EQ(EnvUsedLength(b), 20);
  std::string before = Bytes(b);
  EXPECT_FALSE(EnvSetVar(b, T("BBBBB"), T("12345")));
  EXPECT_EQ(Bytes(b), before);
  EXPECT_TRUE(EnvSetVar(b, T("BBBBB"), T("1234")));
  EXPECT_EQ(EnvUsedLength(b), 31);
  EXPECT_EQ(Peek(b.Segment, 31), 0);
  EXPECT_EQ(EnvFreeSpace(b), 0);

  // Used 31 holding A=1: A=2 replaces in place of room, A=12 does not fit.
  b = Block(32, {"XXXXXXXXXXXXXXXXXXXXXXXXXX", "A=1"});
  ASSERT_EQ(EnvUsedLength(b), 31);
  EXPECT_TRUE(EnvSetVar(b, T("A"), T("2")));
  EXPECT_FALSE(EnvSetVar(b, T("A"), T("12")));
  Text v;
  EnvGetVar(b, T("A"), v);
  EXPECT_TRUE(TextEquals(v, "2"));
}

TEST_F(EnvBlocks, DeletingShiftsDownAndZeroFillsTheTail) {
  EnvBlock b = Block(48, {"X=1", "A1=T", "Y=22"}, "C:\\P.COM");
  EXPECT_TRUE(EnvSetVar(b, T("a1"), T("")));
  std::string expect = std::string("X=1\0Y=22\0", 9) + std::string(48 - 9, '\0');
  EXPECT_EQ(Bytes(b), expect);
  // Deleting an absent variable still clears everything behind the used part.
  b = Block(48, {"X=1"}, "C:\\P.COM");
  EXPECT_TRUE(EnvSetVar(b, T("NONE"), T("")));
  EXPECT_EQ(Bytes(b), std::string("X=1\0", 4) + std::string(44, '\0'));
}

TEST_F(EnvBlocks, ChangedVariablesMoveToTheEndInUpperCase) {
  EnvBlock b = Block(64, {"A=1", "B=2"});
  EXPECT_TRUE(EnvSetVar(b, T("a="), T("new")));
  EXPECT_EQ(EnvironmentStrings(b.Segment, b.Size), (std::vector<std::string>{"B=2", "A=new"}));
  EXPECT_FALSE(EnvSetVar(b, T(""), T("x")));
  EXPECT_FALSE(EnvSetVar(EnvBlock{0, 0}, T("A"), T("x")));
}

TEST_F(EnvBlocks, LongValuesAreReadUpTo255) {
  EnvBlock b = Block(400, {"LONG=" + std::string(300, 'v')});
  Text v;
  EnvGetVar(b, T("LONG"), v);
  EXPECT_EQ(v.Length, 255);
}

TEST_F(EnvBlocks, ABlockWithoutItsClosingZeroIsFull) {
  EnvBlock b = Block(16, {});
  for (uint16_t i = 0; i < 16; ++i) Poke(b.Segment, i, 'Q');
  Poke(b.Segment, 3, '=');
  EXPECT_EQ(EnvFreeSpace(b), 0);
  EXPECT_FALSE(EnvSetVar(b, T("QQQ"), T("")));
  EXPECT_FALSE(EnvSetVar(b, T("Z"), T("1")));
  Text v;
  EnvGetVar(b, T("QQQ"), v);
  EXPECT_EQ(v.Length, 12) << "reads stop at the end of the block";
  EXPECT_EQ(Peek(0x1001, 16), 0) << "nothing written behind the block";
}

TEST_F(EnvBlocks, AChainWithoutItsLastBlockEndsAfter4096Blocks) {
  // Zeroed memory reads as blocks of size 0, one a paragraph, none marked Z.
  PC.FirstMcb = 0x2000;
  PC.OwnPsp = 0x9000;
  MakePsp(0x9000, 0x9000, 0);
  MakeMcb(0x2000 + 5000, 'M', 0x2000 + 5001, 0x10);  // an interpreter beyond the bound
  MakePsp(0x2000 + 5001, 0x2000 + 5001, 0);
  EXPECT_EQ(FindInterpreterPsp(false), 0);
  MakeMcb(0x2000 + 100, 'M', 0x2000 + 101, 0x10);  // one within it
  MakePsp(0x2000 + 101, 0x2000 + 101, 0);
  EXPECT_EQ(FindInterpreterPsp(false), 0x2000 + 101);
}
