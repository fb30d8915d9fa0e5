// The manual for DOS users is the README's manual part: same headings, same
// example lines, in code page 437 with CR-LF and at most 79 columns.
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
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
  ASSERT_TRUE(ManualText("<!-- manual -->\nCaf\xC3\xA9 `au` lait.\n<!-- end of manual -->\n", &text, &error)) << error;
  EXPECT_EQ(text, "Caf\x82 au lait.\r\n");
}
