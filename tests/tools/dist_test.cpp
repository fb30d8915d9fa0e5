// The package for DOS users (make dist): FreeDOS's layout, 8.3 names in upper
// case, text files with CR-LF, and the program as built.
#include <gtest/gtest.h>
#include <stdio.h>
#include <fstream>
#include <iterator>
#include <set>
#include "../../tools/manual/manual_text.h"

static std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

static std::string Output(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
  pclose(p);
  return out;
}

static std::string Member(const std::string& name) { return Output("unzip -p '" DIST_ZIP "' '" + name + "'"); }

static bool IsUpperCase83(const std::string& path) {
  size_t start = 0;
  while (start < path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    size_t dot = part.find('.');
    std::string base = part.substr(0, dot), ext = dot == std::string::npos ? "" : part.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3 || ext.find('.') != std::string::npos) return false;
    for (char c : base + ext)
      if (!(isupper(static_cast<unsigned char>(c)) || isdigit(static_cast<unsigned char>(c)) || c == '_')) return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

static bool CrLfOnly(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i)
    if ((text[i] == '\n') != (i > 0 && text[i - 1] == '\r' && text[i] == '\n')) return false;
  return !text.empty() && text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0;
}

TEST(Dist, HoldsTheFreeDosPackageLayout) {
  std::string list = Output("unzip -Z1 '" DIST_ZIP "' 2>/dev/null");
  ASSERT_FALSE(list.empty()) << "no " DIST_ZIP ": make dist builds it";
  std::set<std::string> files;
  size_t at = 0;
  while (at < list.size()) {
    size_t end = list.find('\n', at);
    std::string name = list.substr(at, end - at);
    at = end + 1;
    if (!name.empty() && name.back() != '/') files.insert(name);
  }
  std::set<std::string> expected = {"APPINFO/PICKBAT.LSM", "BIN/PICK_BAT.COM", "DOC/PICKBAT/PICK_BAT.TXT"};
  for (const char* example : {"DEMO.BAT", "START.BAT", "INSTALL.BAT", "MESSAGE.BAT", "PROJECTS.BAT"})
    expected.insert(std::string("DOC/PICKBAT/") + example);
  EXPECT_EQ(files, expected);
  for (const auto& f : files) EXPECT_TRUE(IsUpperCase83(f)) << f;
  for (const auto& f : files) {
    if (f.find(".COM") == std::string::npos) {
      EXPECT_TRUE(CrLfOnly(Member(f))) << f << " needs CR-LF line ends";
    }
  }
}

TEST(Dist, CarriesTheBuiltProgramTheManualAndTheExamples) {
  std::string com = Slurp(PICK_BAT_COM);
  ASSERT_FALSE(com.empty());
  EXPECT_TRUE(Member("BIN/PICK_BAT.COM") == com) << "BIN/PICK_BAT.COM is not the program built in " PICK_BAT_COM;
  std::string manual, error;
  ASSERT_TRUE(ManualText(Slurp(README_MD), &manual, &error)) << error;
  EXPECT_TRUE(Member("DOC/PICKBAT/PICK_BAT.TXT") == manual) << "the manual in the package is not the README's";
  EXPECT_TRUE(Member("DOC/PICKBAT/START.BAT") == Slurp(EXAMPLES_DIR "/START.BAT"));
}

TEST(Dist, DescribesItselfInItsLsm) {
  std::string lsm = Member("APPINFO/PICKBAT.LSM");
  EXPECT_EQ(lsm.rfind("Begin3\r\n", 0), 0u);
  EXPECT_NE(lsm.find("\r\nEnd\r\n"), std::string::npos);
  for (const char* field : {"Title:          PICK_BAT\r\n", "Version:        2.11\r\n", "Description:", "Author:",
                            "Copying-policy:", "Entered-date:"})
    EXPECT_NE(lsm.find(field), std::string::npos) << field;
  EXPECT_EQ(lsm.find('@'), std::string::npos) << "a placeholder left in:\n" << lsm;
}
