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

// Without the package these cases have nothing to look at: make dist builds it.
class Dist : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::ifstream(DIST_ZIP).good()) GTEST_SKIP() << "no build/dist/PICKBAT.ZIP: run make dist";
  }
};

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

TEST_F(Dist, HoldsTheFreeDosPackageLayout) {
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
  std::set<std::string> expected = {"APPINFO/PICKBAT.LSM", "BIN/PICK_BAT.COM", "DOC/PICKBAT/PICK_BAT.TXT",
                                    "DOC/PICKBAT/LICENSE.TXT", "SOURCE/PICKBAT/SOURCES.ZIP"};
  for (const char* example : {"DEMO.BAT", "START.BAT", "INSTALL.BAT", "MESSAGE.BAT", "PROJECTS.BAT"})
    expected.insert(std::string("DOC/PICKBAT/") + example);
  EXPECT_EQ(files, expected);
  for (const auto& f : files) EXPECT_TRUE(IsUpperCase83(f)) << f;
  for (const auto& f : files) {
    bool binary = f.find(".COM") != std::string::npos || f.find(".ZIP") != std::string::npos;
    if (!binary) {
      EXPECT_TRUE(CrLfOnly(Member(f))) << f << " needs CR-LF line ends";
    }
  }
}

TEST_F(Dist, CarriesTheBuiltProgramTheManualAndTheExamples) {
  std::string com = Slurp(PICK_BAT_COM);
  ASSERT_FALSE(com.empty());
  EXPECT_TRUE(Member("BIN/PICK_BAT.COM") == com) << "BIN/PICK_BAT.COM is not the program built in " PICK_BAT_COM;
  std::string manual, error;
  ASSERT_TRUE(ManualText(Slurp(README_MD), &manual, &error)) << error;
  EXPECT_TRUE(Member("DOC/PICKBAT/PICK_BAT.TXT") == manual) << "the manual in the package is not the README's";
  EXPECT_TRUE(Member("DOC/PICKBAT/START.BAT") == Slurp(EXAMPLES_DIR "/START.BAT"));
}

// The fields of a FreeDOS package's LSM, in their order.
TEST_F(Dist, DescribesItselfInItsLsm) {
  std::string lsm = Member("APPINFO/PICKBAT.LSM");
  EXPECT_EQ(lsm.rfind("Begin3\r\n", 0), 0u);
  EXPECT_EQ(lsm.substr(lsm.size() < 7 ? 0 : lsm.size() - 7), "\r\nEnd\r\n");
  size_t last = 0;
  for (const char* field : {"\r\nTitle:          PICK_BAT\r\n", "\r\nVersion:        2.11\r\n", "\r\nEntered-date:   2",
                            "\r\nDescription:    ", "\r\nSummary:        ", "\r\nKeywords:       ",
                            "\r\nAuthor:         the PICK_BAT authors\r\n", "\r\nMaintained-by:  ", "\r\nPrimary-site:",
                            "\r\nOriginal-site:", "\r\nPlatforms:      ", "\r\nCopying-policy: MIT License\r\n"}) {
    size_t at = lsm.find(field);
    EXPECT_NE(at, std::string::npos) << field;
    if (at != std::string::npos) {
      EXPECT_GT(at, last) << field << " out of order";
      last = at;
    }
  }
  EXPECT_EQ(lsm.find('@'), std::string::npos) << "a placeholder left in:\n" << lsm;
}

TEST_F(Dist, CarriesTheLicenceAndTheSourceTreeItWasBuiltFrom) {
  std::string licence = Slurp(SOURCE_DIR "/LICENSE");
  ASSERT_NE(licence.find("MIT License"), std::string::npos);
  ASSERT_NE(licence.find("Copyright (c) 2026-2027 the PICK_BAT authors"), std::string::npos);
  std::string crlf;
  for (char c : licence) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_TRUE(Member("DOC/PICKBAT/LICENSE.TXT") == crlf) << "LICENSE.TXT is not LICENSE with CR-LF";
  // The source tree: what git holds, with nothing a build left behind.
  std::string sources = ::testing::TempDir() + "pickbat-sources.zip";
  Output("unzip -p '" DIST_ZIP "' SOURCE/PICKBAT/SOURCES.ZIP > '" + sources + "'");
  std::string list = Output("unzip -Z1 '" + sources + "' 2>/dev/null");
  ASSERT_FALSE(list.empty()) << "SOURCE/PICKBAT/SOURCES.ZIP is no zip file";
  for (const char* name : {"LICENSE\n", "README.md\n", "Makefile\n", "src/run/exit.cpp\n", "examples/DEMO.BAT\n"})
    EXPECT_NE(("\n" + list).find(std::string("\n") + name), std::string::npos) << name;
  EXPECT_EQ(("\n" + list).find("\nbuild/"), std::string::npos) << "build leftovers in the sources";
  EXPECT_TRUE(Output("unzip -p '" + sources + "' LICENSE") == licence);
  // The program's sources as they were built, committed or not.
  int programFiles = 0;
  for (size_t at = 0, end; at < list.size(); at = end + 1) {
    end = list.find('\n', at);
    std::string name = list.substr(at, end - at);
    if (name.rfind("src/", 0) != 0 || name.back() == '/') continue;
    ++programFiles;
    EXPECT_TRUE(Output("unzip -p '" + sources + "' '" + name + "'") == Slurp(SOURCE_DIR "/" + name))
        << name << " in SOURCES.ZIP is not the one the program was built from";
  }
  EXPECT_GT(programFiles, 20);
  remove(sources.c_str());
}
