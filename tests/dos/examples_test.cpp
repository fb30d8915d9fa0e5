// End-to-end: the batch files in examples/ run as a user would run them,
// with keys typed for their menus, so an example that breaks fails here.
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include "platform/keys.h"
#include "runner.h"

#ifndef EXAMPLES_DIR
#define EXAMPLES_DIR "examples"
#endif

static std::string ReadExample(const std::string& name) {
  std::ifstream in(std::string(EXAMPLES_DIR) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The README's whole batch files: its code blocks that begin with @ECHO OFF,
// as a reader would save them, with DOS line ends.
static std::string ReadmeBatchFile(int n) {
  std::ifstream in(README_MD);
  std::string line, file;
  bool inBlock = false;
  int found = 0;
  while (std::getline(in, line)) {
    if (line.rfind("```", 0) == 0) {
      if (inBlock && found == n + 1) return file;
      inBlock = !inBlock;
      file.clear();
    } else if (inBlock) {
      if (file.empty() && line == "@ECHO OFF") ++found;
      file += line + "\r\n";
    }
  }
  return "";
}

// DOS reads a line up to its CR: a file with bare LF line ends would hold no call line.
static bool EveryLineEndsInCrLf(const std::string& bytes) {
  for (size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
  return !bytes.empty() && bytes.back() == '\n';
}

static uint16_t Key(char c) {
  static const char kRow[] = "abcdefghijklmnopqrstuvwxyz";
  static const uint8_t kScan[] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                  0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  for (int i = 0; i < 26; ++i)
    if (kRow[i] == c) return static_cast<uint16_t>(kScan[i] << 8 | static_cast<uint8_t>(c));
  return 0;
}

struct ExampleCase {
  const char* Name;
  const char* File;
  std::vector<uint16_t> Keys;
  int Level;
  std::vector<std::string> Shown;     // texts on the final screen
  std::vector<std::string> NotShown;  // texts that must not be there
  std::vector<std::string> Gone;      // variables the example leaves unset
};

static void PrintTo(const ExampleCase& c, std::ostream* os) { *os << c.Name; }

class Examples : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(Examples, RunWithTheirKeys) {
  const ExampleCase& c = GetParam();
  std::string bytes = std::string(c.File) == "README1.BAT"   ? ReadmeBatchFile(0)
                      : std::string(c.File) == "README2.BAT" ? ReadmeBatchFile(1)
                                                             : ReadExample(c.File);
  ASSERT_TRUE(EveryLineEndsInCrLf(bytes)) << c.File << " needs CR-LF line ends";
  DosCase d;
  d.Files[c.File] = bytes;
  d.Batch = "CLS\nKEYS" + KeyCodes(c.Keys) + "\nCALL " + c.File;
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  ASSERT_TRUE(o.Finished) << o.Log;
  EXPECT_EQ(o.ErrorLevel, c.Level);
  std::string screen = o.Text();
  for (const auto& text : c.Shown) EXPECT_NE(screen.find(text), std::string::npos) << text;
  for (const auto& text : c.NotShown) EXPECT_EQ(screen.find(text), std::string::npos) << text;
  for (const auto& name : c.Gone) EXPECT_EQ(("\n" + o.Set).find("\n" + name + "="), std::string::npos) << name << " is left set";
}

INSTANTIATE_TEST_SUITE_P(
    Batch, Examples,
    ::testing::Values(
        // Check boxes: tick line 1, confirm; a message ended by a key; Quit. The demo clears B1..B3.
        ExampleCase{"DemoVisitsEveryStep", "DEMO.BAT", {Key('c'), kSpace, kEnter, Key('a'), kSpace, Key('q')}, 0,
                    {"Colour=T Sound=T Verbose=F", "╒Hello", "All Environments have been cleared."}, {}, {"B1", "B2", "B3"}},
        ExampleCase{"StartMenuProgramsEditor", "START.BAT", {Key('p'), Key('e')}, 1,
                    {"╒Programs", "Starting the editor..."}, {"spreadsheet"}, {}},
        ExampleCase{"StartMenuToolsBackQuit", "START.BAT", {Key('d'), Key('b'), Key('q')}, 3,
                    {"╒Start menu"}, {"Starting"}, {}},
        // Line 2 unticked, line 3 ticked; every I variable is cleared at the end.
        ExampleCase{"InstallActsOnTheTicks", "INSTALL.BAT", {kDown, kSpace, kSpace, kEnter}, 0,
                    {"[X] Examples", "Installing the program files...", "Installing the examples..."},
                    {"dictionary...", "tutorial...", "will not run"}, {"I1", "I2", "I3", "I4", "MENUI"}},
        // A key closes the message at once; EA has removed its window.
        ExampleCase{"MessageClosesOnAKey", "MESSAGE.BAT", {kSpace}, 0, {"Backing up..."}, {"Good morning"}, {}},
        // The README's first menu and its check boxes, as a reader would save them.
        ExampleCase{"ReadmeFirstMenu", "README1.BAT", {Key('s')}, 2, {"The spreadsheet would start here."}, {"word"}, {}},
        ExampleCase{"ReadmeCheckBoxes", "README2.BAT", {kEnter}, 0,
                    {"Installing the program files...", "Installing the spelling dictionary..."}, {"tutorial..."},
                    {"I1", "I2", "I3", "I4"}},
        ExampleCase{"ProjectsFromVariables", "PROJECTS.BAT", {Key('a')}, 2,
                    {"│ Letters", "│ Accounts", "│ Newsletter", "Working on Accounts."}, {"%P"}, {"P1", "P2", "P3"}}),
    [](const ::testing::TestParamInfo<ExampleCase>& i) { return std::string(i.param.Name); });
