// The one string type: every append cuts at 255 characters (or at the limit
// a cut names), positions count from 1, a comparison or search sees only the
// characters in use.
#include <gtest/gtest.h>
#include <string.h>
#include <functional>
#include <string>
#include "platform/toolkit/text.h"

namespace {

Text Of(const std::string& s) {
  Text t;
  memset(static_cast<void*>(&t), 0xA5, sizeof t);  // what lies behind the length is never read
  TextClear(t);
  TextAppendRun(t, s.data(), static_cast<uint16_t>(s.size()));
  return t;
}

std::string Str(const Text& t) { return std::string(t.Chars, t.Length); }

struct EditCase {
  const char* Rule;
  std::string Before;
  std::function<void(Text&)> Edit;
  std::string After;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.Rule; }

class TextEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(TextEdit, GivesTheTextTheRuleSays) {
  const EditCase& c = GetParam();
  Text t = Of(c.Before);
  c.Edit(t);
  EXPECT_EQ(Str(t), c.After);
}

const std::string k250(250, 'x'), k255(255, 'x');

INSTANTIATE_TEST_SUITE_P(
    Rules, TextEdit,
    ::testing::Values(
        EditCase{"append to the empty text", "", [](Text& t) { TextAppend(t, "abc"); }, "abc"},
        EditCase{"append an empty string", "ab", [](Text& t) { TextAppend(t, ""); }, "ab"},
        EditCase{"append up to the limit", k250, [](Text& t) { TextAppend(t, "12345"); }, k250 + "12345"},
        EditCase{"append past the limit is cut", k250, [](Text& t) { TextAppend(t, "1234567"); }, k250 + "12345"},
        EditCase{"append to a full text", k255, [](Text& t) { TextAppend(t, "1"); }, k255},
        EditCase{"a character at the limit", k255, [](Text& t) { TextAppendChar(t, '1'); }, k255},
        EditCase{"a character below the limit", k250, [](Text& t) { TextAppendChar(t, '1'); }, k250 + "1"},
        EditCase{"a run with a NUL in it", "a", [](Text& t) { TextAppendRun(t, "b\0c", 3); }, std::string("ab\0c", 4)},
        EditCase{"a run longer than the room", k250, [](Text& t) { TextAppendRun(t, "1234567890", 10); },
                 k250 + "12345"},
        EditCase{"a text", "ab", [](Text& t) { TextAppendText(t, Of("cd")); }, "abcd"},
        EditCase{"a text past the limit is cut", k250, [](Text& t) { TextAppendText(t, Of(k250)); }, k255},
        EditCase{"a number 0", "n=", [](Text& t) { TextAppendNumber(t, 0); }, "n=0"},
        EditCase{"the largest number", "", [](Text& t) { TextAppendNumber(t, 65535); }, "65535"},
        EditCase{"a number cut at the limit", k250 + "12", [](Text& t) { TextAppendNumber(t, 65535); },
                 k250 + "12655"},
        EditCase{"set replaces", "old text", [](Text& t) { TextSet(t, "new"); }, "new"},
        EditCase{"cut below the length", "abcdef", [](Text& t) { TextCut(t, 3); }, "abc"},
        EditCase{"cut at the length", "abc", [](Text& t) { TextCut(t, 3); }, "abc"},
        EditCase{"cut above the length", "abc", [](Text& t) { TextCut(t, 300); }, "abc"},
        EditCase{"cut to nothing", "abc", [](Text& t) { TextCut(t, 0); }, ""},
        EditCase{"a copy from the middle", "", [](Text& t) { TextCopy(t, Of("abcdef"), 2, 3); }, "bcd"},
        EditCase{"a copy past the end", "", [](Text& t) { TextCopy(t, Of("abcdef"), 5, 9); }, "ef"},
        EditCase{"a copy from position 0 starts at 1", "", [](Text& t) { TextCopy(t, Of("abc"), 0, 2); }, "ab"},
        EditCase{"a copy from behind the text", "old", [](Text& t) { TextCopy(t, Of("abc"), 4, 1); }, ""},
        EditCase{"an assignment", "longer old text", [](Text& t) { t = Of("abc"); }, "abc"}));

TEST(Text, ComparesAndSearchesTheCharactersInUseOnly) {
  struct Case {
    std::string Text;
    const char* CString;
    bool Equal;
  };
  const Case equal[] = {{"", "", true},          {"abc", "abc", true},
                        {"abc", "ab", false},    {"ab", "abc", false},
                        {"abc", "abd", false},   {"abc", "ABC", false},  // exact, case and all
                        {std::string("a\0", 2), "a", false}};
  for (const Case& c : equal)
    EXPECT_EQ(TextEquals(Of(c.Text), c.CString), c.Equal) << '"' << c.Text << "\" against \"" << c.CString << '"';

  struct Find {
    std::string Text;
    char C;
    uint8_t Position;
  };
  const Find finds[] = {{"", 'a', 0}, {"abcabc", 'c', 3}, {"abc", 'd', 0}, {k255, 'x', 1}, {k250 + "y", 'y', 251}};
  for (const Find& f : finds) EXPECT_EQ(TextFindChar(Of(f.Text), f.C), f.Position) << f.C << " in \"" << f.Text << '"';
  Text t = Of("abc");
  t.Length = 2;  // "c" stays behind the length
  EXPECT_EQ(TextFindChar(t, 'c'), 0);
  EXPECT_TRUE(TextEquals(t, "ab"));

  const uint16_t positions[] = {0, 1, 3, 4, 300};
  const char at[] = {0, 'a', 'c', 0, 0};  // 0 outside the text
  for (size_t i = 0; i < sizeof positions / sizeof *positions; ++i)
    EXPECT_EQ(TextAt(Of("abc"), positions[i]), at[i]) << "position " << positions[i];
}

TEST(Text, ConvertsToAndFromNulTerminatedStrings) {
  EXPECT_EQ(StringLength(""), 0);
  EXPECT_EQ(StringLength("abc"), 3);
  char buffer[256];
  memset(buffer, 'z', sizeof buffer);
  TextToCString(Of(k255), buffer);
  EXPECT_EQ(buffer[255], 0);
  EXPECT_EQ(std::string(buffer), k255);
  TextToCString(Of(""), buffer);
  EXPECT_EQ(buffer[0], 0);
}

}  // namespace
