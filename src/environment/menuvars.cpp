#include "menuvars.h"
#include "../driver/exit.h"
#include "../driver/settings.h"
#include "../menufile/menu.h"
#include "envblock.h"

enum Environment : uint8_t { kMaster, kCommand, kCurrent };

static bool Selected(Environment e) {
  return e == kMaster ? Settings.UseMasterEnv : e == kCommand ? Settings.UseCommandEnv : Settings.UseCurrentEnv;
}

static EnvBlock Locate(Environment e) {
  return e == kMaster ? MasterEnv() : e == kCommand ? CommandEnv() : CurrentEnv();
}

static void VariableName(const Text& identifier, uint8_t line, Text& name) {
  TextClear(name);  // cheaper than copying the whole text: this runs 34 times for 10 lines
  TextAppendText(name, identifier);
  TextAppendNumber(name, line);
}

void ClearMenuVariables(const Text& identifier) {
  static const Environment kOrder[] = {kMaster, kCommand, kCurrent};
  Text name, empty;
  TextClear(empty);
  for (Environment e : kOrder) {
    if (!Selected(e)) continue;
    EnvBlock block = Locate(e);
    // After its first change the block is tidy: the later ones clear only what they free.
    bool tidy = false;
    for (uint8_t n = 0; n <= kMaxItems; ++n) {
      if (n == 0) {
        TextSet(name, "MENU");
        TextAppendText(name, identifier);
      } else {
        VariableName(identifier, n, name);
      }
      tidy = EnvSetVar(block, name, empty, tidy) || tidy;
    }
  }
}

void PublishCheckMarks(const Text& identifier) {
  ClearMenuVariables(identifier);
  static const Environment kOrder[] = {kCommand, kMaster, kCurrent};
  uint16_t written[3];
  uint8_t writtenCount = 0;
  uint8_t count = ItemCount();
  Text name, value;
  value.Length = 1;
  for (Environment e : kOrder) {
    if (!Selected(e)) continue;
    EnvBlock block = Locate(e);
    // With one interpreter master and command are one block: write it once.
    bool again = false;
    for (uint8_t i = 0; i < writtenCount; ++i) again = again || (block.Segment != 0 && written[i] == block.Segment);
    if (again) continue;
    if (static_cast<uint16_t>(count * 5) > EnvFreeSpace(block)) ExitWithCode(90);
    // Located afresh, so not known tidy until its first change succeeds.
    bool last = false, tidy = false;
    for (uint8_t n = 1; n <= count; ++n) {
      VariableName(identifier, n, name);
      value.Chars[0] = Settings.CheckMarks[n] ? 'T' : 'F';
      last = EnvSetVar(block, name, value, tidy);
      tidy = tidy || last;
    }
    if (!last) ExitWithCode(e == kCurrent ? 91 : 90);
    written[writtenCount++] = block.Segment;
  }
}

void RunClearMode(const Text& argument) {
  if (TextEquals(argument, "!") || TextEquals(argument, "!+") || TextEquals(argument, "!-")) {
    static const Environment kOrder[] = {kMaster, kCommand, kCurrent};
    Text name, value, id;
    name.Length = 2;
    name.Chars[1] = '1';
    id.Length = 1;
    for (Environment e : kOrder) {
      if (!Selected(e)) continue;
      // Located once: 222 walks of a chain that has lost its last block would take seconds.
      EnvBlock block = Locate(e);
      for (uint16_t c = 33; c <= 254; ++c) {
        if (c == '=') continue;  // "=1" is no variable of an identifier: see the option scanner
        name.Chars[0] = id.Chars[0] = static_cast<char>(c);
        EnvGetVar(block, name, value);
        if (value.Length != 0) ClearMenuVariables(id);
      }
    }
  }
  Text id;
  id.Length = 1;
  for (uint8_t i = 2; i <= argument.Length; ++i) {
    id.Chars[0] = argument.Chars[i - 1];
    ClearMenuVariables(id);
  }
  ExitWithCode(0);
}
