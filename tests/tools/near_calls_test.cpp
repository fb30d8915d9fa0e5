// The DOS build's 16-bit calls: what the assembler macros make of the
// compiler's calls and returns, and the link check that refuses an image
// where a routine's stack arguments and its entry disagree.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct Outcome {
  int Status;
  std::string Output;
};

Outcome Shell(const std::string& command) {
  Outcome o{-1, ""};
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return o;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) o.Output.append(buffer, n);
  int status = pclose(p);
  o.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}

class NearCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/nearcalls.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Dir = pattern;
  }
  void TearDown() override { Shell("rm -rf '" + Dir + "'"); }

  // Assembles code as the compiler writes it (with the macros unless told
  // otherwise), links it at 100h and runs the check; the image's bytes too.
  Outcome Check(const std::string& code, bool macros = true) {
    std::ofstream(Dir + "/unit.s") << "\t.code16gcc\n\t.text\n" << code;
    std::string as = std::string("as --32 ") + (macros ? "'" SOURCE_DIR "/src/platform/dos/nearcall.s' " : "") +
                     "'" + Dir + "/unit.s' -o '" + Dir + "/unit.o'";
    Outcome built = Shell(as + " && ld -m elf_i386 -Ttext=0x100 -e 0x100 -o '" + Dir + "/unit.elf' '" + Dir +
                        "/unit.o' && objcopy -O binary '" + Dir + "/unit.elf' '" + Dir + "/unit.bin'");
    if (built.Status != 0) return built;
    return Shell("'" SOURCE_DIR "/scripts/check-near-calls.sh' '" + Dir + "/unit.elf'");
  }

  std::string Image() {
    std::ifstream in(Dir + "/unit.bin", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  std::string Dir;
};

TEST_F(NearCalls, CallsAndReturnsAre16Bit) {
  Outcome o = Check(
      "Caller:\n\tcall Plain\n\tcall *%eax\n\tcall *8(%esp)\n\tret\n"
      "Plain:\n\tret\n"
      "Wide:\n\tnop\n\tret $8\n");
  EXPECT_EQ(o.Status, 0) << o.Output;
  static const char kExpected[] =
      "\xE8\x08\x00"          // call rel16 to Plain
      "\xFF\xD0"              // call *%ax
      "\x67\xFF\x54\x24\x08"  // call through the stack slot, read before anything is pushed
      "\xC3"                  // 16-bit return
      "\xC3"                  // Plain
      "\x67\xFF\x34\x24"      // Wide: a second copy of the return offset
      "\xC2\x0A\x00";         // drops the copy with the 8 bytes of arguments
  EXPECT_EQ(Image(), std::string(kExpected, sizeof kExpected - 1));
}

TEST_F(NearCalls, AMarkedRoutineThatNeverReturnsIsAccepted) {
  Outcome o = Check("Ends:\n\tnop\n\tmovb $0x4C, %ah\n\tint $0x21\n");
  EXPECT_EQ(o.Status, 0) << o.Output;
}

TEST_F(NearCalls, TheLinkRefusesMarksAndStackArgumentsThatDisagree) {
  struct Case {
    const char* Code;
    bool Macros;
    const char* Message;
  } cases[] = {
      {"Wide:\n\tret $4\n", true, "Wide: takes stack arguments: mark it STACK_ARGUMENTS"},
      {"Plain:\n\tnop\n\tret\n", true, "Plain: is marked STACK_ARGUMENTS but takes no stack arguments"},
      {"Caller:\n\tcall Caller\n\tret\n", false, "Caller: a 32-bit call or return"},
      {"Plain:\n\tmovl %eax, %edx\n\tnop\n\tret\n", true, "Plain: a \"nop\" inside the routine"},
      {"Caller:\n\tnop\n\tjmp Wide\nWide:\n\tnop\n\tret $4\n", true,
       "Caller: jumps to the entry of Wide, which is marked STACK_ARGUMENTS"},
  };
  for (const Case& c : cases) {
    Outcome o = Check(c.Code, c.Macros);
    EXPECT_EQ(o.Status, 1) << c.Code;
    EXPECT_NE(o.Output.find(c.Message), std::string::npos) << c.Code << o.Output;
  }
}

}  // namespace
