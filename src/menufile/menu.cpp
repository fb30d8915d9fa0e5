#include "menu.h"
#include "../run/exit.h"
#include "../run/settings.h"
#include "../platform/memory.h"
#include "../platform/toolkit/upcase.h"
#include "lookup.h"
#include "textfile.h"

const uint8_t kMaxReplacements = 32;      // %NAME% expansions per line

MenuRecord Menu;
UNCLEARED Text MenuLines[kMenuLines + 1];
uint8_t MenuTextWidth;

uint8_t HotKeyLine(char c) {
  if (c == 0) return 0;
  const char* hit = static_cast<const char*>(__builtin_memchr(Menu.HotKeys + 1, c, Menu.Count));
  return hit ? static_cast<uint8_t>(hit - Menu.HotKeys) : 0;
}

// The first count characters go, all of them when the text is shorter.
// Out of line: 24 bytes smaller (g++ 12.2).
__attribute__((noinline)) static void DropFront(Text& text, uint8_t count) {
  if (count > text.Length) count = text.Length;
  text.Length = static_cast<uint8_t>(text.Length - count);
  __builtin_memmove(text.Chars, text.Chars + count, text.Length);
}

static void TrimBlanks(Text& text) {
  while (text.Length > 0 && text.Chars[text.Length - 1] == ' ') --text.Length;
  uint8_t lead = 0;
  while (lead < text.Length && text.Chars[lead] == ' ') ++lead;
  DropFront(text, lead);
}

void RemoveCommentMarker(Text& text) {
  uint8_t marker = 4;  // "REM "
  if (TextAt(text, 1) == ':') marker = TextFindChar(text, ' ') == 3 ? 3 : 2;
  DropFront(text, marker);
}

// A reference is replaced where it stands; the line keeps its first 80 characters.
void ExpandReferences(Text& text) {
  const uint8_t kKeeps = 80;
  // Out of the frame, where a text behind another takes longer addresses.
  UNCLEARED static Text name, value;
  uint8_t replacements = 0;
  uint8_t open = TextFindChar(text, '%');  // 1-based, then 0-based from here on
  while (open-- != 0) {
    const char* from = text.Chars + open + 1;
    const char* close = static_cast<const char*>(__builtin_memchr(from, '%', text.Length - open - 1u));
    if (!close) return;
    uint8_t at = static_cast<uint8_t>(close - text.Chars);  // the closing "%"
    TextClear(name);
    TextAppendRun(name, from, static_cast<uint16_t>(close - from));
    while (name.Length > 0 && name.Chars[name.Length - 1] == '=') --name.Length;
    TextClear(value);
    if (name.Length != 0) OwnEnvValue(name, value);
    if (value.Length == 0) {
      open = static_cast<uint8_t>(at + 1);
      continue;
    }
    if (replacements == kMaxReplacements) return;  // a value that leads back to itself
    ++replacements;
    // The tail joins the value, which then takes the reference's place; what
    // the value's 255 characters cut lies far past the 80 kept.
    TextAppendRun(value, close + 1, static_cast<uint16_t>(text.Length - at - 1));
    text.Length = open;
    TextAppendText(text, value);
    TextCut(text, kKeeps);
    open = TextFindChar(text, '%');
  }
}

char ChooseHotKey(const Text& text) {
  for (uint8_t i = 0; i < text.Length; ++i) {
    char c = text.Chars[i];
    bool candidate = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
    if (candidate && HotKeyLine(c) == 0) return c;
  }
  return 0;
}

static void PrepareText(Text& text) {
  TrimBlanks(text);
  RemoveCommentMarker(text);
  ExpandReferences(text);
  TextCut(text, Settings.CheckBoxMode ? 72 : 76);
}

// The line is cut to 72 characters before: the box always fits in front.
static void AddCheckBoxPrefix(Text& text, uint8_t item) {
  __builtin_memmove(text.Chars + 4, text.Chars, text.Length);
  __builtin_memcpy(text.Chars, "[ ] ", 4);
  if (Settings.CheckMarks[item]) text.Chars[1] = 'X';
  text.Length = static_cast<uint8_t>(text.Length + 4);
}

// Line n (from 1 on) of the menu becomes an item. Out of line: 40 bytes
// smaller (g++ 12.2).
__attribute__((noinline)) static void TakeItem(Text& text, uint8_t n, char hotKey) {
  Menu.HotKeys[n] = hotKey;
  Menu.Count = n;
  if (Settings.CheckBoxMode) AddCheckBoxPrefix(text, n);
}

static void FitWidth(const Text& text) {
  if (text.Length > MenuTextWidth) MenuTextWidth = text.Length;
}

// Both lines name the batch file by its full path as received, not by the
// place where the lookup found it.
[[noreturn]] static void FailOnBatchFile(ExitCode code) {
  UNCLEARED static Text path, line;  // out of the frame
  ExpandFullPath(Settings.BatchFileName, path);
  if (code == kExitNoBatchFile) {
    TextSet(line, "File ");
    TextAppendText(line, path);
    TextAppend(line, " not found.");
  } else {
    TextSet(line, "Did not find \"Pick_Bat ");
    UpCaseText(Settings.Identifier);  // the run ends with this line
    TextAppendText(line, Settings.Identifier);
    TextAppend(line, "\" in ");
    TextAppendText(line, path);
  }
  ExitWithErrorLine(code, line);
}

static void OpenBatchFile() {
  UNCLEARED static Text found, full;  // out of the frame
  FindBatchFile(Settings.BatchFileName, found, Settings.AddedBat);
  ExpandFullPath(found, full);
  TextCut(full, 79);
  if (!OpenTextFile(full)) FailOnBatchFile(kExitNoBatchFile);
}

// The anchor, upper-cased, starts at position at (0-based) of the line.
static bool AnchorAt(const Text& line, uint16_t at, const Text& anchor) {
  if (at + anchor.Length > line.Length) return false;
  for (uint8_t k = 0; k < anchor.Length; ++k)
    if (UpCase(line.Chars[at + k]) != anchor.Chars[k]) return false;
  return true;
}

// Most lines hold no "_" at all: when nothing but "_" itself upper-cases to
// "_", only the places of a "_" in the line as it stands can hold the anchor.
static bool HoldsAnchor(const Text& line, const Text& anchor, bool underscoreOnly) {
  const uint8_t kUnderscore = 4;  // "PICK_"
  for (uint16_t at = 0; at + anchor.Length <= line.Length; ++at) {
    if (underscoreOnly) {
      const char* from = line.Chars + at + kUnderscore;
      const char* mark = static_cast<const char*>(__builtin_memchr(from, '_', line.Length - at - kUnderscore));
      if (!mark) return false;
      at = static_cast<uint16_t>(mark - line.Chars - kUnderscore);
    }
    if (AnchorAt(line, at, anchor)) return true;
  }
  return false;
}

static Text Rem;  // "REM", set before the file is read

// "REM" in any case (as upper-casing gives it) or "::" anywhere in the line.
static bool IsMenuLine(const Text& text) {
  if (HoldsAnchor(text, Rem, false)) return true;
  for (uint16_t i = 0; i + 1 < text.Length; ++i)
    if (text.Chars[i] == ':' && text.Chars[i + 1] == ':') return true;
  return false;
}

// A label or a "::" remark: DOS never runs it, so it never called the
// program. Asked only of a line that holds the anchor, whose "P" ends the walk.
static bool IsLabel(const Text& line) {
  const char* c = line.Chars;
  while (*c == ' ' || *c == '@' || *c == '\t') ++c;
  return *c == ':';
}

static void FindCallLine() {
  UNCLEARED static Text anchor, line;  // out of the frame
  TextSet(anchor, "PICK_BAT ");
  TextAppendText(anchor, Settings.Identifier);
  UpCaseText(anchor);
  bool underscoreOnly = UpCasesOnlyItself('_');
  TextSet(Rem, "REM");
  for (;;) {
    ReadTextLine(line);
    if (TextFileAtEnd()) {
      CloseTextFile();
      FailOnBatchFile(kExitNoCallLine);
    }
    // Most lines hold no "_": those are passed over without a call.
    if (underscoreOnly && !__builtin_memchr(line.Chars, '_', line.Length)) continue;
    // The call itself, not a remark that names it: no "REM" in any case.
    if (HoldsAnchor(line, anchor, underscoreOnly) && !HoldsAnchor(line, Rem, false) && !IsLabel(line)) return;
  }
}

void ReadMenuDefinition() {
  OpenBatchFile();
  FindCallLine();
  MenuTextWidth = 0;
  Menu.Count = 0;
  uint8_t c = 0;
  ReadTextLine(MenuLines[0]);
  for (Text* text = &MenuLines[0]; c < kMenuLines && IsMenuLine(*text); ++c) {
    PrepareText(*text);
    if (c >= 1) TakeItem(*text, c, ChooseHotKey(*text));
    FitWidth(*text);
    text = &MenuLines[c + 1];
    ReadTextLine(*text);
  }
  if (c == 0) {
    CloseTextFile();
    ExitWithCode(kExitNoMenuLines);
  }
  if (c == 1) {
    // The single line is the item, under an empty title, without a hot key.
    MenuLines[1] = MenuLines[0];
    TextClear(MenuLines[0]);
    TakeItem(MenuLines[1], 1, 0);
    FitWidth(MenuLines[1]);
  }
  CloseTextFile();
}
