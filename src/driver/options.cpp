#include "options.h"
#include "../environment/envblock.h"
#include "../environment/menuvars.h"
#include "../platform/dosblocks.h"
#include "../platform/memory.h"
#include "../platform/toolkit/upcase.h"
#include "../run/exit.h"
#include "../run/settings.h"
#include "../ui/beep.h"
#include "../ui/colors.h"

static bool Separator(uint8_t c) { return c <= 0x20; }

// Room for the longest line 4DOS puts into CMDLINE (511 characters, measured)
// and a CR. A longer CMDLINE is cut; at most 255 words fit.
UNCLEARED static char CommandLine[512 + 1];

static const char* SkipSeparators(const char* p) {
  while (*p != 0x0D && Separator(static_cast<uint8_t>(*p))) ++p;
  return p;
}

// The command line into CommandLine, with a CR behind it; where its first
// word may start. It is the command tail, unless that was cut: 4DOS passes only 126
// characters of a longer line, with its whole length (modulo 256) in the
// byte, and puts the whole line, the program's name first, into CMDLINE.
static const char* CopyCommandLine() {
  uint16_t psp = OwnPspSegment();
  uint8_t length = PeekByte(psp, kPspTailAt);
  uint16_t segment = psp, from = kPspTailAt + 1, count = length > 127 ? 127 : length;
  bool named = false;
  if (length > 126 || PeekByte(psp, static_cast<uint16_t>(kPspTailAt + 1 + length)) != 0x0D) {
    EnvBlock env = CurrentEnv();
    UNCLEARED static Text key;  // out of the frame
    TextSet(key, "CMDLINE=");
    uint16_t entry = EnvFindKey(env, key);
    if (entry != kNotFound) {
      segment = env.Segment;
      from = static_cast<uint16_t>(entry + key.Length);
      uint16_t end = from;
      EnvSkipString(env, end);
      count = static_cast<uint16_t>(end - from);
      if (count > sizeof CommandLine - 1) count = sizeof CommandLine - 1;
      named = true;
    }
  }
  CopyFromFar(segment, from, CommandLine, count);
  CommandLine[count] = 0x0D;  // the walk ends at the first CR, which also ends a word
  const char* p = CommandLine;
  if (named) {
    p = SkipSeparators(p);
    while (!Separator(static_cast<uint8_t>(*p))) ++p;
  }
  return p;
}

// Walks the words of the command line: word 1 goes to first, word 2 to
// second and the words after it to rest, each behind a "/". Returns the
// number of words.
static uint8_t WalkTail(Text& first, Text& second, Text& rest) {
  const char* p = CopyCommandLine();
  uint8_t count = 0;
  for (;;) {
    p = SkipSeparators(p);
    if (*p == 0x0D) return count;
    const char* word = p;
    while (!Separator(static_cast<uint8_t>(*p))) ++p;
    uint16_t n = static_cast<uint16_t>(p - word);
    if (++count == 1) TextAppendRun(first, word, n);
    if (count == 2) TextAppendRun(second, word, n);
    if (count > 2) {
      TextAppendChar(rest, '/');
      TextAppendRun(rest, word, n);
    }
  }
}

static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AddDefaultExtension(Text& name) {
  TextCut(name, 78);
  unsigned length = name.Length, dot = length;  // the last ".", 1-based; 0 when none
  while (dot > 0 && name.Chars[dot - 1] != '.') --dot;
  // A backslash in the 64 characters after the dot makes it part of a directory name.
  unsigned end = length < dot + 64 ? length : dot + 64;
  if (dot == 0 || dot == length || __builtin_memchr(name.Chars + dot, '\\', end - dot)) {
    TextAppend(name, ".bat");
    TextCut(name, 78);
    return length <= 78 - 4;
  }
  return false;
}

uint16_t ReadNumber(const Text& text, uint16_t& position) {
  uint16_t p = position;
  uint16_t value = 0;  // modulo 65536 all along
  uint8_t digits = 0;
  for (char c; digits < 5 && IsDigit(c = TextAt(text, p + digits)); ++digits)
    value = static_cast<uint16_t>(value * 10 + (c - '0'));
  // A run of digits that reaches the end of the text counts as five taken, so
  // the scan goes on from past its end.
  bool toEnd = digits > 0 && p + digits - 1 == text.Length;
  uint8_t taken = (digits == 5 || toEnd) ? 5 : digits;
  position = static_cast<uint16_t>(p + taken - 1);
  return static_cast<uint16_t>(value);
}

// A scan of the options text: the text, and the position (1-based) on the
// last character an option took, from which the next option is looked for.
struct OptionScan {
  const Text* Options;
  uint16_t Pos;
};

static char At(const OptionScan& scan, uint16_t p) {
  return TextAt(*scan.Options, p);
}

// The number from p on; the scan's position is left on its last digit.
static uint16_t NumberAt(OptionScan& scan, uint16_t p) {
  scan.Pos = p;
  return ReadNumber(*scan.Options, scan.Pos);
}

// Index of c in the first n letters, n when absent.
static uint8_t LetterIndex(const char* letters, uint8_t n, char c) {
  const char* hit = static_cast<const char*>(__builtin_memchr(letters, UpCaseAscii(c), n));
  return hit ? static_cast<uint8_t>(hit - letters) : n;
}

// The letters of the pairs, in the order of kColorSetPairs.
static const char kPairLetters[] = "NHBTSO";
static_assert(sizeof kPairLetters - 1 == kColorSetPairCount, "one letter for each pair");

// p is on the "C".
static void ScanColor(OptionScan& scan, uint16_t p) {
  Settings.ForceColor = true;
  char next = At(scan, p + 1);
  if (IsDigit(next)) {
    Settings.Colors = BuiltInColorSet(NumberAt(scan, p + 1));
    return;
  }
  scan.Pos = static_cast<uint16_t>(p + 2);
  ColorSet& colors = Settings.Colors;
  if (UpCaseAscii(next) == 'M') {
    for (AttributePair ColorSet::*pair : kColorSetPairs) (colors.*pair).Color = (colors.*pair).Mono;
    return;
  }
  uint8_t i = LetterIndex(kPairLetters, kColorSetPairCount, next);
  if (i < kColorSetPairCount) (colors.*kColorSetPairs[i]).Color = static_cast<uint8_t>(NumberAt(scan, p + 2));
}

// A letter sets at most one flag, so the order the letters come in does not matter.
static void Place(char c) {
  switch (UpCaseAscii(c)) {
    case 'T': Settings.PlaceTop = true; break;
    case 'B': Settings.PlaceBottom = true; break;
    case 'R': Settings.PlaceRight = true; break;
    case 'L': Settings.PlaceLeft = true; break;
    default: break;
  }
}

// A variable's name ends at its first "=": PATH=1=T reads as PATH, and
// MENU followed by "=" is MENU itself. Refused before anything is written.
void RefuseEqualsSign(const Text& identifiers) {
  if (TextFindChar(identifiers, '=') != 0) ExitWithCode(kExitEqualsInIdentifier);
}

static void Mark(uint16_t line) {
  if (line >= 1 && line <= kMaxItems) Settings.CheckMarks[line] = true;
}

void ScanOptions(const Text& text) {
  static OptionScan scan;  // out of the frame, where each use takes longer code
  scan = {&text, 0};
  while (scan.Pos < text.Length) {
    uint16_t p = ++scan.Pos;
    char c = At(scan, p);
    if (IsDigit(c)) {
      Settings.WaitSeconds = NumberAt(scan, p);
      continue;
    }
    char next = UpCaseAscii(At(scan, p + 1));  // the letter after it, for the options that take one
    switch (UpCaseAscii(c)) {
      case 'B': {
        uint16_t pitch = NumberAt(scan, p + 1);
        // One place behind the pitch's last digit (its separator) and on.
        uint16_t length = NumberAt(scan, static_cast<uint16_t>(scan.Pos + 2));
        SetBeep(pitch, length);
        break;
      }
      case 'C': ScanColor(scan, p); break;
      case 'E': {
        if (next == 'B') Settings.EraseBefore = true;
        else if (next == 'A') Settings.EraseAfter = true;
        scan.Pos = static_cast<uint16_t>(p + 1);
        break;
      }
      case 'F':
        if (next == '+') Settings.Blinking = true;
        break;
      case 'L': {
        uint8_t line = static_cast<uint8_t>(NumberAt(scan, p + 1));
        Settings.StartLine = line == 0 ? 1 : line;
        break;
      }
      case 'M':
        Settings.MessageMode = true;
        Settings.WaitSeconds = NumberAt(scan, p + 1);
        break;
      case 'P':  // two letters, or three unless the second place holds "/" (which places nothing)
        scan.Pos = static_cast<uint16_t>(At(scan, p + 2) == '/' ? p + 2 : p + 3);
        for (uint16_t q = p + 1; q <= scan.Pos; ++q) Place(At(scan, q));
        break;
      case 'S':
        if (next == '-') Settings.ShadowOn = false;
        break;
      case 'T': Settings.WaitSeconds = NumberAt(scan, p + 1); break;
      case 'V': {
        Settings.Environments = next == 'M'   ? kUseMasterEnv
                                : next == 'U' ? kUseCurrentEnv
                                : next == 'A' ? kUseMasterEnv | kUseCommandEnv | kUseCurrentEnv
                                              : kUseCommandEnv;
        scan.Pos = static_cast<uint16_t>(p + 1);
        break;
      }
      case 'W': Settings.StageDelay = NumberAt(scan, p + 1); break;
      case 'X': {
        Settings.CheckBoxMode = true;
        uint16_t n = NumberAt(scan, p + 1);
        if (n == 0) {
          for (uint8_t i = 1; i <= kMaxItems; ++i) Settings.CheckMarks[i] = true;
        } else {
          Mark(n);
        }
        while (At(scan, scan.Pos + 1) != '/' && scan.Pos < text.Length)
          Mark(NumberAt(scan, static_cast<uint16_t>(scan.Pos + 2)));
        break;
      }
      // Both end the scan: what follows them is never read.
      case '!':
        Settings.ClearMode = true;
        TextClear(Settings.ClearList);
        TextAppendRun(Settings.ClearList, text.Chars + p - 1, static_cast<uint16_t>(text.Length + 1u - p));  // from the "!" on
        return;
      case '?': Settings.HelpAsked = true; return;
      default: break;
    }
  }
}

// One walk of the tail gives every word the run needs.
uint8_t ReadCommandLine() {
  Text options;
  TextClear(Settings.Identifier);
  TextClear(Settings.BatchFileName);
  TextClear(options);
  uint8_t count = WalkTail(Settings.Identifier, Settings.BatchFileName, options);
  if (TextAt(Settings.Identifier, 1) == '!') {
    TextClear(Settings.BatchFileName);  // clear mode names no batch file
    ScanOptions(Settings.Identifier);
  } else if (count >= 2) {
    Settings.AddedBat = AddDefaultExtension(Settings.BatchFileName);
    ScanOptions(options);
  }
  return count;
}
