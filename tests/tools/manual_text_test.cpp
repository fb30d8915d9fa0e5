// The manual for DOS users is the README's manual part: same headings, same
// example lines, in code page 437 with CR-LF and at most 79 columns.
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include "../../tools/manual/manual_text.h"

static std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

static std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

TEST(ManualText, HoldsEveryHeadingAndExampleLineOfTheReadme) {
  std::string readme = Slurp(README_MD), text, error;
  ASSERT_TRUE(ManualText(readme, &text, &error)) << error;
  std::vector<std::string> lines = CrLfLines(text);
  for (const auto& line : lines) {
    EXPECT_LE(line.size(), 79u) << line;
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a bare CR or LF in: " << line;
  }
  std::istringstream md(readme.substr(readme.find("<!-- manual"), readme.find("<!-- end of manual") - readme.find("<!-- manual")));
  std::string line;
  bool code = false;
  int headings = 0, examples = 0;
  while (std::getline(md, line)) {
    if (line.rfind("```", 0) == 0) {
      code = !code;
    } else if (code) {
      ++examples;
      EXPECT_NE(std::find(lines.begin(), lines.end(), "    " + line), lines.end()) << line;
    } else if (line.rfind("#", 0) == 0) {
      ++headings;
      EXPECT_NE(std::find(lines.begin(), lines.end(), line.substr(line.find(' ') + 1)), lines.end()) << line;
    }
  }
  EXPECT_GT(headings, 5);
  EXPECT_GT(examples, 20);
}

TEST(ManualText, RefusesWhatADosUserCouldNotRead) {
  std::string text, error;
  EXPECT_FALSE(ManualText("# no manual marks\n", &text, &error));
  EXPECT_FALSE(ManualText("<!-- manual -->\n```\n" + std::string(80, 'x') + "\n```\n<!-- end of manual -->\n", &text, &error));
  EXPECT_NE(error.find("79"), std::string::npos);
  EXPECT_FALSE(ManualText("<!-- manual -->\nA snowman \xE2\x98\x83 here.\n<!-- end of manual -->\n", &text, &error));
  ASSERT_TRUE(ManualText("<!-- manual -->\nCaf\xC3\xA9 au lait.\n<!-- end of manual -->\n", &text, &error)) << error;
  EXPECT_EQ(text, "Caf\x82 au lait.\r\n");
}

// Code in the text stands in quotes and is never broken over two lines, so
// that a reader without the README's typefaces tells command from sentence.
TEST(ManualText, CodeStaysDistinctFromTheProse) {
  std::string prose(60, 'x');
  std::string md = "<!-- manual -->\n" + prose + " then `PICK_BAT I %0 VA !I`.\n\n" +
                   "A blank: `REM `, and `IF \"%I1%\"==\"T\"`.\n\n| Option | What |\n|---|---|\n" +
                   "| `T#####` | time-out; `30` alone too |\n<!-- end of manual -->\n";
  std::string text, error;
  ASSERT_TRUE(ManualText(md, &text, &error)) << error;
  std::vector<std::string> lines = CrLfLines(text);
  ASSERT_GE(lines.size(), 6u) << text;
  EXPECT_EQ(lines[0], prose + " then");
  EXPECT_EQ(lines[1], "\"PICK_BAT I %0 VA !I\".");
  EXPECT_EQ(lines[3], "A blank: \"REM \", and 'IF \"%I1%\"==\"T\"'.");
  EXPECT_EQ(lines[7], "T#####  time-out; \"30\" alone too") << "code alone in a cell needs no quotes";
}

// Every option letter the scanner takes (a case of ScanOptions's switch) has
// a row in the manual's options table.
TEST(ManualText, TheOptionsTableHasEveryOptionTheScannerTakes) {
  std::string source = Slurp(SOURCE_DIR "/src/driver/options.cpp");
  size_t body = source.find("void ScanOptions(");
  ASSERT_NE(body, std::string::npos);
  std::string scanner = source.substr(body, source.find("\n}\n", body) - body);
  std::set<char> taken;
  for (size_t at = scanner.find("case '"); at != std::string::npos; at = scanner.find("case '", at + 1))
    taken.insert(scanner[at + 6]);
  ASSERT_GT(taken.size(), 10u) << "no option letters found in ScanOptions";
  std::string readme = Slurp(README_MD);
  size_t table = readme.find("| Option | What it does |");
  ASSERT_NE(table, std::string::npos);
  std::set<char> rows;
  std::istringstream lines(readme.substr(table));
  std::string line;
  while (std::getline(lines, line) && line.rfind("|", 0) == 0)
    if (line.rfind("| `", 0) == 0) rows.insert(static_cast<char>(toupper(static_cast<unsigned char>(line[3]))));
  for (char c : taken) EXPECT_EQ(rows.count(c), 1u) << "option " << c << " has no row in the README's options table";
}
