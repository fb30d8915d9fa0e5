#include "menuvars.h"
#include "../run/exit.h"
#include "../run/settings.h"
#include "../platform/memory.h"
#include "../platform/toolkit/upcase.h"
#include "comspec.h"
#include "envblock.h"

enum Environment : uint8_t { kMaster, kCommand, kCurrent };

static Environment Next(Environment e) { return static_cast<Environment>(e + 1); }

// The kUse... bits are in the order of the environments.
static bool Selected(Environment e, uint8_t environments) { return (environments >> e) & 1; }

static EnvBlock Locate(Environment e) {
  return e == kMaster ? MasterEnv() : e == kCommand ? CommandEnv() : CurrentEnv();
}

static void VariableName(const Text& identifier, uint8_t line, Text& name) {
  TextClear(name);  // cheaper than copying the whole text: this runs once a line
  TextAppendText(name, identifier);
  TextAppendNumber(name, line);
}

// Which menu variable the entry is: 0 for MENU<identifier>, whose key is
// keys[0], n for <identifier>n (n from 1 to 23), with the identifier in upper
// case in keys[1]; else kKeep. No entry is two of them: a number is followed
// by its "=", MENU by letters.
static uint8_t MenuVariable(const EnvBlock& block, uint16_t entry, const Text* keys) {
  if (EnvMatchRun(block, entry, keys[0]) != kNotFound) return 0;
  uint16_t at = EnvMatchRun(block, entry, keys[1]);
  if (at == kNotFound) return kKeep;
  // Only the entry's bytes: the walk stops at its closing zero.
  uint8_t n = 0, c;
  for (; (c = PeekByte(block.Segment, at)) >= '0' && c <= '9' && n <= kMaxItems; ++at) {
    if (n == 0 && c == '0') return kKeep;  // no leading zeros in the names
    n = static_cast<uint8_t>(n * 10 + (c - '0'));
  }
  return n >= 1 && n <= kMaxItems && c == '=' ? n : kKeep;
}

// The keys of ClearMenuVariables, as MenuVariable reads them; out of the
// frame, and out of the routine, where an array of texts would get a guard.
UNCLEARED static Text ClearKeys[2];

// One walk a block instead of one for each of the 24 names.
void ClearMenuVariables(const Text& identifier, uint8_t environments) {
  Text* keys = ClearKeys;
  TextSet(keys[0], "MENU");
  TextAppendText(keys[0], identifier);
  EnvMakeKey(keys[0]);
  TextClear(keys[1]);
  TextAppendText(keys[1], identifier);
  UpCaseText(keys[1]);
  for (Environment e = kMaster; e <= kCurrent; e = Next(e)) {
    if (!Selected(e, environments)) continue;
    EnvBlock block = Locate(e);
    // Every edit starts here: a block that cannot be edited safely is refused first.
    if (!EnvKeepComspec(block)) ExitWithCode(kExitUnsafeEnvironment);
    EnvDeleteFirsts(block, MenuVariable, keys);
    EnvKeepComspec(block);
  }
}

bool EnvironmentsEditable(uint8_t environments) {
  for (Environment e = kMaster; e <= kCurrent; e = Next(e))
    if (Selected(e, environments) && !EnvKeepComspec(Locate(e))) return false;
  return true;
}

STACK_ARGUMENTS void PublishCheckMarks(const Text& identifier, const bool* marks, uint8_t count, uint8_t environments) {
  ClearMenuVariables(identifier, environments);
  static const Environment kOrder[] = {kCommand, kMaster, kCurrent};
  uint16_t written[3] = {0, 0, 0};  // the blocks written so far (the last one's is never compared)
  uint8_t writtenCount = 0;
  UNCLEARED static Text name, value;  // out of the frame
  value.Length = 1;
  for (Environment e : kOrder) {
    if (!Selected(e, environments)) continue;
    EnvBlock block = Locate(e);
    // With one interpreter master and command are one block: write it once.
    if (block.Segment != 0 && (block.Segment == written[0] || block.Segment == written[1])) continue;
    if (static_cast<uint16_t>(count * 5) > EnvFreeSpace(block)) ExitWithCode(kExitNoEnvironmentSpace);
    // Located afresh, so not known tidy until its first change succeeds.
    bool last = false, tidy = false;
    for (uint8_t n = 1; n <= count; ++n) {
      VariableName(identifier, n, name);
      value.Chars[0] = marks[n] ? 'T' : 'F';
      last = EnvSetVar(block, name, value, tidy);
      tidy = tidy || last;
    }
    EnvKeepComspec(block);
    if (!last) ExitWithCode(e == kCurrent ? kExitCurrentEnvironmentFull : kExitNoEnvironmentSpace);
    written[writtenCount++] = block.Segment;
  }
}

// Whether the variable has a value; its name becomes its key in place.
static bool HasValue(const EnvBlock& block, Text& name) {
  uint16_t entry = EnvFindVar(block, name);
  if (entry == kNotFound) return false;
  uint16_t at = static_cast<uint16_t>(entry + name.Length);
  return at < block.Size && PeekByte(block.Segment, at) != 0;
}

void RunClearMode(const Text& argument, uint8_t environments) {
  Text id;
  id.Length = 1;
  // "!", "!+" or "!-" first clears every identifier that has a variable.
  uint8_t n = argument.Length;
  const char* a = argument.Chars;
  if (n >= 1 && n <= 2 && a[0] == '!' && (n == 1 || a[1] == '+' || a[1] == '-')) {
    Text name;
    name.Chars[1] = '1';
    for (Environment e = kMaster; e <= kCurrent; e = Next(e)) {
      if (!Selected(e, environments)) continue;
      // Located once: 222 walks of a chain that has lost its last block would take seconds.
      EnvBlock block = Locate(e);
      for (uint16_t c = 33; c <= 254; ++c) {
        if (c == '=') continue;  // "=1" is no variable of an identifier: see the option scanner
        name.Length = 2;  // the key of the last one had its "=" appended
        name.Chars[0] = id.Chars[0] = static_cast<char>(c);
        if (HasValue(block, name)) ClearMenuVariables(id, environments);
      }
    }
  }
  for (uint8_t i = 2; i <= argument.Length; ++i) {
    id.Chars[0] = argument.Chars[i - 1];
    ClearMenuVariables(id, environments);
  }
  ExitWithCode(kExitDone);
}
