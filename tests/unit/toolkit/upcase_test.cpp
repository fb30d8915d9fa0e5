// The upper-casing rule: a..z, and 80h..A5h through the table, which starts as
// code page 437's and is refilled from the DOS country case map under DOS 3
// or later; every other character stays. The ASCII rule takes a..z only.
#include <map>
#include "../harness.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/upcase.h"

using namespace sim;

namespace {

// Code page 437's capitals; characters of 80h..A5h not listed stay.
const std::map<uint8_t, uint8_t> kCodePage437 = {
    {0x81, 0x9A}, {0x82, 0x45}, {0x88, 0x45}, {0x89, 0x45}, {0x8A, 0x45}, {0x83, 0x41}, {0x85, 0x41},
    {0xA0, 0x41}, {0x84, 0x8E}, {0x86, 0x8F}, {0x87, 0x80}, {0x8B, 0x49}, {0x8C, 0x49}, {0x8D, 0x49},
    {0xA1, 0x49}, {0x91, 0x92}, {0x93, 0x4F}, {0x95, 0x4F}, {0xA2, 0x4F}, {0x94, 0x99}, {0x96, 0x55},
    {0x97, 0x55}, {0xA3, 0x55}, {0x98, 0x59}, {0xA4, 0xA5}};

// What the rule gives for c when 80h..A5h map through table.
uint8_t Expected(uint8_t c, const std::map<uint8_t, uint8_t>& table) {
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 32);
  auto m = table.find(c);
  return c >= 0x80 && c <= 0xA5 && m != table.end() ? m->second : c;
}

class UpCasing : public SimTest {
 protected:
  void ExpectTable(const std::map<uint8_t, uint8_t>& table) {
    for (unsigned c = 0; c < 256; ++c)
      EXPECT_EQ(static_cast<uint8_t>(UpCase(static_cast<char>(c))), Expected(static_cast<uint8_t>(c), table))
          << std::hex << "character " << c;
  }
};

TEST_F(UpCasing, TheBuiltInTableIsCodePage437s) {
  ResetUpCaseTable();
  ExpectTable(kCodePage437);
}

TEST_F(UpCasing, DosFromVersion3RefillsTheTableFromItsCaseMap) {
  const std::map<uint8_t, uint8_t> countryMap = {{0x81, 0x55}, {0x84, 0x41}, {0x87, 0x87}, {0xA4, 0x4E}};
  struct Case {
    const char* What;
    uint16_t Version;
    bool CaseMap;
    const std::map<uint8_t, uint8_t>& Table;
  };
  const Case cases[] = {{"DOS 5 with a case map", 0x0500, true, countryMap},
                        {"DOS 3.0 with a case map", 0x0300, true, countryMap},
                        {"DOS 2 is not asked", 0x020A, true, kCodePage437},
                        {"no case map: the built-in table stays", 0x0500, false, kCodePage437}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Reset();
    PC.DosVersion = c.Version;
    PC.CaseMap = c.CaseMap;
    PC.CaseMapTable = countryMap;  // characters it does not list come back unchanged
    ToolkitStart();
    ExpectTable(c.Table);
  }
}

TEST_F(UpCasing, TheAsciiRuleTakesOnlyAToZ) {
  ResetUpCaseTable();
  const char* const pairs[] = {"aA", "mM", "zZ", "AA", "ZZ", "``", "{{", "@@", "[[", "11", "__", "\x82\x82", "\x84\x84", "\xA4\xA4", "\xE1\xE1"};
  for (const char* p : pairs) EXPECT_EQ(UpCaseAscii(p[0]), p[1]) << std::hex << int(static_cast<uint8_t>(p[0]));
}

// Whether any other character upper-cases to "_": the call-line search then
// looks only where a "_" stands.
TEST_F(UpCasing, AnUnderscoreUpCasesOnlyFromItselfUnlessTheCaseMapSaysOtherwise) {
  ResetUpCaseTable();
  EXPECT_TRUE(UpCasesOnlyItself('_'));
  EXPECT_FALSE(UpCasesOnlyItself('A'));
  EXPECT_FALSE(UpCasesOnlyItself('E'));  // 82h, 88h, 89h and 8Ah become E
  PC.CaseMap = true;
  PC.CaseMapTable = {{0x9F, '_'}};
  ToolkitStart();
  EXPECT_FALSE(UpCasesOnlyItself('_'));
}

}  // namespace
