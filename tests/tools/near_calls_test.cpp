// The DOS build's 16-bit calls: what the assembler macros make of the
// compiler's calls and returns, the link check that refuses an image where a
// routine's stack arguments and its entry disagree, the source check that
// refuses such a routine before anything is built, and builds of the program
// that once broke the convention.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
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

// make in the source tree or a copy of it, on its own (not as part of the
// make that runs the tests).
std::string Make(const std::string& tree, const std::string& arguments) {
  return "cd '" + tree + "' && env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -s --no-print-directory " + arguments;
}

std::string BuildSetting(const std::string& name) {
  std::string value = Shell(Make(SOURCE_DIR, "print-" + name)).Output;
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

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
      {"Wide.constprop.0:\n\tnop\n\tret\n", true,
       "Wide.constprop.0: is marked STACK_ARGUMENTS but takes no stack arguments (a copy the compiler made with fewer "
       "arguments: mark the routine __attribute__((noclone)) too)"},
      {"Caller:\n\tcall Caller\n\tret\n", false, "Caller: a 32-bit call or return"},
      {"Plain:\n\tmovl %eax, %edx\n\tnop\n\tret\n", true, "Plain: a \"nop\" inside the routine"},
      {"Caller:\n\tnop\n\tjmp Wide\nWide:\n\tnop\n\tret $4\n", true,
       "Caller: jumps to the entry of Wide, which is marked STACK_ARGUMENTS"},
      // With line tables, at the routine's line, saying which check to follow.
      {"\t.file 1 \"src/ui/wide.cpp\"\nWide:\n\t.loc 1 12\n\tret $4\n", true,
       "src/ui/wide.cpp:12: Wide: takes stack arguments: mark it STACK_ARGUMENTS; the source check passed it, and "
       "where the two disagree this one, which reads what runs, is right"},
  };
  for (const Case& c : cases) {
    Outcome o = Check(c.Code, c.Macros);
    EXPECT_EQ(o.Status, 1) << c.Code;
    EXPECT_NE(o.Output.find(c.Message), std::string::npos) << c.Code << o.Output;
  }
}

// The source check, on routines as a contributor writes them: each fault
// named with its file and line, the routines that agree with their mark not.
TEST_F(NearCalls, TheSourceCheckNamesEachRoutineWhoseMarkDisagrees) {
  std::ofstream(Dir + "/unit.cpp") << "#include <stdint.h>\n"
                                      "#include \"platform/stackargs.h\"\n"
                                      "[[noreturn]] void ExitWithLines(uint8_t code, const char* a, const char* b,\n"
                                      "                                const char* c);\n"
                                      "[[noreturn]] void ExitWithLines(uint8_t code, const char* a, const char* b,\n"
                                      "                                const char* c) { for (;;) {} }\n"
                                      "STACK_ARGUMENTS void Three(int a, int b, int c) {}\n"
                                      "struct Box {\n"
                                      "  STACK_ARGUMENTS void Put(int a, int b, int c) {}\n"
                                      "  void Take(int a, int b, int c);\n"
                                      "  void Two(int a, int b) {}\n"
                                      "};\n"
                                      "void Box::Take(int a, int b, int c) {}\n"
                                      "void List(int a, ...) {}\n"
                                      "STACK_ARGUMENTS void Four(int a, int b, int c, int d) {}\n"
                                      "static inline void Inlined(int a, int b, int c, int d) {}\n";
  Outcome o = Shell("cd '" SOURCE_DIR "' && " + BuildSetting("STACKARGS_CHECK") + " '" + Dir + "/unit.cpp'");
  EXPECT_EQ(o.Status, 1) << o.Output;
  const std::string at = Dir + "/unit.cpp:";
  const std::string expected =
      at + "5: ExitWithLines(...) takes stack arguments: mark it STACK_ARGUMENTS (platform/stackargs.h)\n" +
      at + "7: Three(...) is marked STACK_ARGUMENTS but takes no stack arguments: take the mark off\n" +
      at + "13: Box::Take(...) takes stack arguments: mark it STACK_ARGUMENTS (platform/stackargs.h)\n" +
      at + "14: List(...) takes a variable argument list, which a 16-bit near call cannot hand over: give it fixed arguments\n" +
      at + "16: Inlined(...) takes stack arguments: mark it STACK_ARGUMENTS (platform/stackargs.h)\n";
  EXPECT_EQ(o.Output, expected);
}

// What the DOS compiler builds without a word but the program cannot run
// right: a calling convention of a routine's own (each spelling of it),
// floating point, a 64-bit division. The source check refuses each where it
// is written; the lines around them, close to each rule, pass.
TEST_F(NearCalls, TheSourceCheckRefusesWhatTheDosBuildCannotRun) {
  static const char* const kLines[] = {
      "#include <stdint.h>",
      "#define OWN_CONVENTION __attribute__((stdcall))",                                                     // 2
      "__attribute__((noinline, cdecl, regparm(0))) int Plus(int x) { return x + 1; }",                      // 3
      "[[noreturn]] __attribute__((regparm(1))) void Stop(int a, int b) { for (;;) { (void)a; (void)b; } }",  // 4
      "[[gnu::fastcall]] int Fast(int a) { return a; }",                                                      // 5
      "OWN_CONVENTION int Std(int a) { return a; }",
      "struct Box { __attribute__((__thiscall__)) int Get(int a) { return a; } };",                          // 7
      "__attribute__((ms_abi)) int Ms(int a) { return a; }",                                                  // 8
      "__attribute__((sysv_abi)) int SysV(int a) { return a; }",                                              // 9
      "__attribute__((noinline)) int Plain(int a) { return a; }",
      "double Half(int a) { return a / 2.0; }",                                                               // 11
      "int Scale(int a) { float f = a; return int(f) + 1; }",                                                 // 12
      "struct Gauge { float Level; };",                                                                       // 13
      "int Ratio(int a) { return int(a * 0.5); }",                                                            // 14
      "uint32_t Quotient(uint64_t a, uint32_t b) { return uint32_t(a / b); }",                                // 15
      "uint32_t Remainder(uint32_t a, uint64_t b) { return uint32_t(a % b); }",                               // 16
      "void Shrink(uint64_t& a, uint32_t b) { a /= b; a %= 10; }",                                            // 17
      "uint64_t Product(uint32_t a, uint32_t b) { return uint64_t(a) * b + (uint64_t(a) >> 3); }",
      "uint32_t Quarter(uint32_t a, uint32_t b) { return a / 4 + a % b; }",
      "int Twice(int a) { auto f = [](auto x) { return x + x; }; return f(a); }",
  };
  std::string unit;
  for (const char* line : kLines) unit += std::string(line) + "\n";
  std::ofstream(Dir + "/unit.cpp") << unit;
  Outcome compiled = Shell("cd '" SOURCE_DIR "' && " + BuildSetting("DOS_CXX") + " " + BuildSetting("PROGRAM_FLAGS") +
                           " -fno-lto -c -o '" + Dir + "/unit.o' '" + Dir + "/unit.cpp'");
  EXPECT_EQ(compiled.Status, 0) << "the compiler builds it all: " << compiled.Output;

  Outcome o = Shell("cd '" SOURCE_DIR "' && " + BuildSetting("STACKARGS_CHECK") + " '" + Dir + "/unit.cpp'");
  EXPECT_EQ(o.Status, 1);
  const std::string at = Dir + "/unit.cpp:";
  auto convention = [&](int line, const char* name) {
    return at + std::to_string(line) + ": a calling convention of the routine's own (" + name +
           "): every routine keeps the build's one, which the 16-bit calls and both checks rely on: take it off\n";
  };
  auto floating = [&](int line) {
    return at + std::to_string(line) +
           ": floating point, which a 386 without a 387 cannot run and the program has no library for: use integers\n";
  };
  auto division = [&](int line) {
    return at + std::to_string(line) +
           ": a 64-bit division, which calls a routine of the compiler's library (__udivdi3 and its kin) that the "
           "program does not link: divide 32-bit values\n";
  };
  EXPECT_EQ(o.Output, convention(2, "stdcall") + convention(3, "cdecl") + convention(3, "regparm") +
                          convention(4, "regparm") + convention(5, "fastcall") + convention(7, "__thiscall__") +
                          convention(8, "ms_abi") + convention(9, "sysv_abi") + floating(11) + floating(12) +
                          floating(13) + floating(14) + division(15) + division(16) + division(17));
}

// The source check counts a routine's argument words as the DOS compiler
// hands them over: every kind of signature, compiled with the program's
// flags, takes stack arguments ("ret n") exactly where the check says so.
TEST_F(NearCalls, TheSourceCheckCountsArgumentsAsTheCompilerPassesThem) {
  static const char* const kRoutines[] = {
      "void I3(int a, int b, int c) { sink = a + b + c; }",
      "void I4(int a, int b, int c, int d) { sink = a + b + c + d; }",
      "void Small4(bool a, char b, uint8_t c, uint16_t d) { sink = a + b + c + d; }",
      "void L1I(uint64_t a, int b) { sink = int(a) + b; }",
      "void IL1(int a, uint64_t b) { sink = int(b) + a; }",
      "void IIL(int a, int b, uint64_t c) { sink = int(c) + a + b; }",
      "void LL(uint64_t a, uint64_t b) { sink = int(a + b); }",
      "void S3II(S3 a, int b, int c) { sink = a.a + b + c; }",
      "void S6I(S6 a, int b) { sink = a.a + b; }",
      "void S6II(S6 a, int b, int c) { sink = a.a + b + c; }",
      "void IIS6(int a, int b, S6 c) { sink = c.a + a + b; }",
      "void S12A(S12 a) { sink = a.a; }",
      "void IS12(int x, S12 a) { sink = a.a + x; }",
      "void S16A(S16 a) { sink = a.a; }",
      "void EmptyIII(Empty e, int a, int b, int c) { (void)e; sink = a + b + c; }",
      "void OwnII(Own a, int b, int c) { sink = a.a + b + c; }",
      "void OwnIII(Own a, int b, int c, int d) { sink = a.a + b + c + d; }",
      "void RefsIII(const S16& a, int& b, S3* c) { sink = a.a + b + c->a; }",
      "void FloatII(float a, int b, int c) { sink = int(a) + b + c; }",
      "void MemberPointer(void (M::*p)(int, int), int a) { sink = a + (p != nullptr); }",
      "void MemberPointerII(void (M::*p)(int, int), int a, int b) { sink = a + b + (p != nullptr); }",
      "S3 ReturnS3II(int a, int b) { S3 r{}; r.a = uint8_t(a + b); return r; }",
      "S3 ReturnS3III(int a, int b, int c) { S3 r{}; r.a = uint8_t(a + b + c); return r; }",
      "S8 ReturnS8III(int a, int b, int c) { S8 r{}; r.a = a + b + c; return r; }",
      "S12 ReturnS12II(int a, int b) { S12 r{}; r.a = a + b; return r; }",
      "S12 ReturnS12L(uint64_t a) { S12 r{}; r.a = uint32_t(a); return r; }",
      "S12 ReturnS12IL(int a, uint64_t b) { S12 r{}; r.a = uint32_t(a + b); return r; }",
      "Own ReturnOwnII(int a, int b) { Own r; r.a = a + b; return r; }",
      "Own ReturnOwnIII(int a, int b, int c) { Own r; r.a = a + b + c; return r; }",
      "void M::Two(int a, int b) { sink = x + a + b; }",
      "void M::Three(int a, int b, int c) { sink = x + a + b + c; }",
      "void M::Static(int a, int b, int c) { sink = a + b + c; }",
      "S12 M::Big(int a) { S12 r{}; r.a = x + a; return r; }",
      "S12 M::BigII(int a, int b) { S12 r{}; r.a = x + a + b; return r; }",
      "K2::K2(int a, int b) : x(a + b) { sink = x; }",
      "K3::K3(int a, int b, int c) : x(a + b + c) { sink = x; }",
      // Records g++ returns in memory although they are 8 and 4 bytes: an
      // array of 6 or 3 bytes in them has no register of its size.
      "KeyValue ReturnKeyValueII(int a, int b) { KeyValue r{}; r.Value = uint16_t(a + b); return r; }",
      "KeyValue ReturnKeyValueIII(int a, int b, int c) { KeyValue r{}; r.Value = uint16_t(a + b + c); return r; }",
      "Parts ReturnPartsIII(int a, int b, int c) { Parts r{}; r.Flags = uint8_t(a + b + c); return r; }",
      "Pair ReturnPairIII(int a, int b, int c) { Pair r{}; r.Flags = uint16_t(a + b + c); return r; }",
      // Templates, each by the one instance the unit's end takes the address of.
      "template <class T> T Max(T a, T b) { return a > b ? a : b; }",
      "template <class T> T Min(T a, T b) { return a < b ? a : b; }",
      "template <class... A> int Count(A... a) { return int(sizeof...(a)); }",
      "template <class... A> int CountFew(A... a) { return int(sizeof...(a)); }",
  };
  std::ostringstream unit;
  unit << "#include <stdint.h>\n"
          "struct S3 { uint8_t a, b, c; };\n"
          "struct S6 { uint16_t a, b, c; };\n"
          "struct S8 { uint32_t a, b; };\n"
          "struct S12 { uint32_t a, b, c; };\n"
          "struct S16 { uint32_t a, b, c, d; };\n"
          "struct Empty {};\n"
          "struct Own { int a; Own(); Own(const Own&); };\n"
          "struct M { int x; void Two(int, int); void Three(int, int, int); static void Static(int, int, int);\n"
          "  S12 Big(int); S12 BigII(int, int); };\n"
          "struct K2 { int x; K2(int, int); };\n"
          "struct K3 { int x; K3(int, int, int); };\n"
          "struct KeyValue { char Key[6]; uint16_t Value; };\n"
          "struct Parts { uint8_t Part[3]; uint8_t Flags; };\n"
          "struct Pair { uint8_t Part[2]; uint16_t Flags; };\n"
          "volatile int sink;\n";
  for (const char* routine : kRoutines) unit << routine << "\n";
  unit << "auto* volatile maxOf = &Max<uint64_t>;\n"
          "auto* volatile minOf = &Min<int>;\n"
          "auto* volatile countOf = &Count<int, int, int, int>;\n"
          "auto* volatile countFewOf = &CountFew<int, int, int>;\n";
  std::ofstream(Dir + "/unit.cpp") << unit.str();

  // What the compiler does: a routine that returns with "ret n" takes stack arguments.
  Outcome compiled = Shell("cd '" SOURCE_DIR "' && " + BuildSetting("DOS_CXX") + " " + BuildSetting("PROGRAM_FLAGS") +
                           " -fno-lto -S -o - '" + Dir + "/unit.cpp' | c++filt");
  ASSERT_EQ(compiled.Status, 0) << compiled.Output;
  std::map<std::string, bool> compiler;
  std::istringstream lines(compiled.Output);
  std::string line, routine;
  while (std::getline(lines, line)) {
    if (!line.empty() && line[0] != '\t' && line[0] != '.' && line.back() == ':') {
      // "I3(int, int, int):", "unsigned long long Max<unsigned long long>(...):"
      routine = line.substr(0, line.find('('));
      if (!routine.empty() && routine.back() == '>') routine.erase(routine.find('<'));
      routine = routine.substr(routine.rfind(' ') + 1);
      compiler[routine] = false;
    } else if (!routine.empty() && line.compare(0, 6, "\tret\t$") == 0) {
      compiler[routine] = true;
    }
  }

  // What the check says of the same routines, none of them marked.
  Outcome checked = Shell("cd '" SOURCE_DIR "' && " + BuildSetting("STACKARGS_CHECK") + " '" + Dir + "/unit.cpp'");
  std::set<std::string> check;
  std::istringstream faults(checked.Output);
  while (std::getline(faults, line)) {
    size_t name = line.find(": ") + 2, end = line.find("(...) takes stack arguments");
    if (end != std::string::npos) check.insert(line.substr(name, end - name));
  }
  for (const char* r : kRoutines) {
    std::string definition = r;
    std::string name = definition.substr(0, definition.find('('));
    name = name.substr(name.rfind(' ') + 1);
    ASSERT_EQ(compiler.count(name), 1u) << name << " is not in the compiler's output";
    EXPECT_EQ(check.count(name) == 1, compiler[name]) << definition;
  }
}

// Builds of a copy of the program's sources, as `make dos` builds it.
class ProgramBuild : public NearCalls {
 protected:
  Outcome Build(const std::string& edit, const std::string& arguments = "") {
    Outcome copied = Shell("cp -r '" SOURCE_DIR "/Makefile' '" SOURCE_DIR "/src' '" SOURCE_DIR "/scripts' '" SOURCE_DIR
                           "/tools' '" + Dir + "'" + (edit.empty() ? "" : " && cd '" + Dir + "' && " + edit));
    if (copied.Status != 0) return copied;
    return Shell(Make(Dir, "-j4 " + arguments + " build/dos/PICK_BAT.COM"));
  }
};

// A contributor's new routine that never returns, with four arguments: the
// last one would be read 2 bytes off. The build refuses it before it links,
// and builds it once it is marked.
TEST_F(ProgramBuild, RefusesAnUnmarkedRoutineThatNeverReturnsWithItsFileAndLine) {
  const std::string routine =
      "printf '#include \"exit.h\"\\n\\n%s void ExitWithLines(uint8_t code, const char* a, const char* b, "
      "const char* c) {\\n  (void)a; (void)b; (void)c;\\n  RunTimeError(code);\\n}\\n' ";
  Outcome o = Build(routine + "'[[noreturn]]' >src/run/exitlines.cpp");
  EXPECT_NE(o.Status, 0);
  EXPECT_NE(o.Output.find("src/run/exitlines.cpp:3: ExitWithLines(...) takes stack arguments: mark it "
                          "STACK_ARGUMENTS (platform/stackargs.h)"),
            std::string::npos)
      << o.Output;
  Outcome marked = Shell("cd '" + Dir + "' && " + routine + "'[[noreturn]] STACK_ARGUMENTS' >src/run/exitlines.cpp && "
                         "sed -i '1a #include \"../platform/stackargs.h\"' src/run/exitlines.cpp && " +
                         Make(Dir, "-j4 build/dos/PICK_BAT.COM"));
  EXPECT_EQ(marked.Status, 0) << marked.Output;
}

// Code the compiler makes to run at start or at the end, or calls in its own
// library: the link refuses each with the rule and the fixture's line, and
// the program builds again once the fixture is taken away.
TEST_F(ProgramBuild, TheLinkRefusesWhatTheProgramNeverRunsWithItsFileAndLine) {
  static const struct {
    const char* Fixture;  // src/ui/fixture.cpp; FixtureValue() is called from PlayBeep
    const char* Message;
  } kCases[] = {
      {"struct Table {\n"
       "  uint16_t Length[3];\n"
       "  Table() { Length[0] = StringLength(\"abc\"); Length[1] = StringLength(\"abcde\"); }\n"
       "};\n"
       "static Table Lengths;\n"
       "uint16_t FixtureValue(uint16_t i) { return Lengths.Length[i & 1]; }\n",
       "src/ui/fixture.cpp:8: a global object that needs code at start, which the program never runs: make it "
       "constexpr or set it up in code"},
      {"struct Closing {\n"
       "  uint16_t Value = 1;\n"
       "  ~Closing() { Value = StringLength(\"abc\"); }\n"
       "};\n"
       "static Closing Last;\n"
       "uint16_t FixtureValue(uint16_t i) { return uint16_t(Last.Value + i); }\n",
       "__cxa_atexit is missing, as the program links no library: a global object with a destructor, which the "
       "program never runs: make it constexpr or set it up in code"},
      // The source check reads a template's body once, not per instance.
      {"template <class T> T Divided(T a, uint32_t b) { return a / b; }\n"
       "uint16_t FixtureValue(uint16_t i) { return uint16_t(Divided<uint64_t>(uint64_t(i) << 33, 3)); }\n",
       "src/ui/fixture.cpp:4: __udivdi3 is missing, as the program links no library: a 64-bit division: divide "
       "32-bit values"},
  };
  const std::string hook =
      "sed -i 's/^void PlayBeep() {/uint16_t FixtureValue(uint16_t i);\\nvoid PlayBeep() {\\n  if "
      "(FixtureValue(Settings.BeepPitch) == 7) return;/' src/ui/beep.cpp && grep -q FixtureValue src/ui/beep.cpp";
  for (const auto& c : kCases) {
    std::ofstream(Dir + "/fixture.cpp") << "#include <stdint.h>\n#include \"../platform/toolkit/text.h\"\n\n"
                                        << c.Fixture;
    Outcome o = Build(hook + " && cp fixture.cpp src/ui/fixture.cpp");
    EXPECT_NE(o.Status, 0) << c.Fixture;
    EXPECT_NE(o.Output.find(c.Message), std::string::npos) << o.Output;
    Outcome without = Shell("cd '" + Dir + "' && rm src/ui/fixture.cpp && cp '" SOURCE_DIR
                            "/src/ui/beep.cpp' src/ui/ && " + Make(Dir, "-j4 build/dos/PICK_BAT.COM"));
    EXPECT_EQ(without.Status, 0) << without.Output;
    Shell("cd '" + Dir + "' && rm -rf Makefile src scripts tools build");
  }
}

// A header anywhere under src/, edited after a build to hold a routine whose
// mark is missing: the next build checks the source again and refuses it.
TEST_F(ProgramBuild, TheSourceCheckRerunsWhenAHeaderItReadChanges) {
  static const struct {
    const char* Header;
    const char* Include;  // from src/ui/beep.cpp
  } kHeaders[] = {{"src/x.h", "../x.h"}, {"src/ui/a/b.h", "a/b.h"}};
  for (const auto& h : kHeaders) {
    const std::string header = h.Header;
    Outcome first = Build("mkdir -p $(dirname " + header + ") && printf '#pragma once\\n#include <stdint.h>\\n' >" +
                          header + " && sed -i '1i #include \"" + h.Include + "\"' src/ui/beep.cpp");
    ASSERT_EQ(first.Status, 0) << first.Output;
    Outcome edited = Shell("cd '" + Dir + "' && printf '[[noreturn]] inline void QuitWith(uint8_t code, uint8_t a, "
                           "uint8_t b, uint8_t c) {\\n  for (;;) {}\\n}\\n' >>" + header + " && " +
                           Make(Dir, "-j4 build/dos/PICK_BAT.COM"));
    EXPECT_NE(edited.Status, 0);
    EXPECT_NE(edited.Output.find(header + ":3: QuitWith(...) takes stack arguments: mark it STACK_ARGUMENTS"),
              std::string::npos)
        << edited.Output;
    Outcome again = Shell("cd '" + Dir + "' && sed -i '3,$d' " + header + " && " + Make(Dir, "-j4 build/dos/PICK_BAT.COM"));
    EXPECT_EQ(again.Status, 0) << again.Output;
    Shell("cd '" + Dir + "' && rm -rf Makefile src scripts tools build");
  }
}

// A source in a folder that no build compiles would fail at the link with
// an undefined routine and no word on why.
TEST_F(ProgramBuild, RefusesASourceInAFolderNoBuildCompiles) {
  Outcome o = Build("mkdir src/util && printf '#include <stdint.h>\\nuint8_t Clamped(uint8_t a) { return a; }\\n' "
                    ">src/util/clamp.cpp");
  EXPECT_NE(o.Status, 0);
  EXPECT_NE(o.Output.find("src/util/clamp.cpp: in a folder that neither build compiles: put it in src/run, src/driver, "
                          "src/menufile, src/environment, src/ui or src/platform/toolkit"),
            std::string::npos)
      << o.Output;
  Outcome moved = Shell("cd '" + Dir + "' && mv src/util/clamp.cpp src/ui/ && " + Make(Dir, "-j4 build/dos/PICK_BAT.COM"));
  EXPECT_EQ(moved.Status, 0) << moved.Output;
}

// Two more calls to a routine that was inlined at its only caller: the
// compiler now calls it, and its mark is there already.
TEST_F(ProgramBuild, BuildsWithTwoMoreCallsToAnInlinedRoutine) {
  Outcome o = Build(
      "sed -i '/^  ConfinePointer(/{p;p}' src/ui/menuwindow.cpp && "
      "test $(grep -c '^  ConfinePointer(' src/ui/menuwindow.cpp) = 3");
  EXPECT_EQ(o.Status, 0) << o.Output;
}

// An image over the size limit is refused and not left behind.
TEST_F(ProgramBuild, RefusesAnImageOverItsSizeLimit) {
  Outcome o = Build("", "DOS_SIZE_LIMIT=16384");
  EXPECT_NE(o.Status, 0);
  EXPECT_NE(o.Output.find("PICK_BAT.COM is over its limit of 16384 bytes by "), std::string::npos) << o.Output;
  EXPECT_NE(Shell("test -e '" + Dir + "/build/dos/PICK_BAT.COM'").Status, 0);
}

// The program links without each size-tuning flag that the convention once
// depended on, and without whole-program optimisation (then it is bigger
// than its limit, which is lifted here).
class BuildWithout : public ProgramBuild, public ::testing::WithParamInterface<const char*> {};

TEST_P(BuildWithout, Links) {
  Outcome o = Build("", std::string("WITHOUT=") + GetParam() + " DOS_SIZE_LIMIT=65280");
  EXPECT_EQ(o.Status, 0) << o.Output;
}

INSTANTIATE_TEST_SUITE_P(Flags, BuildWithout,
                         ::testing::Values("-fno-ipa-sra", "-fno-inline-small-functions", "-flto"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name;
                           for (const char* c = info.param; *c; ++c)
                             if (isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace
