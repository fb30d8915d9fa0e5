#include "help.h"
#include "../platform/dos.h"
#include "../platform/toolkit/console.h"
#include "../platform/toolkit/input.h"
#include "../platform/toolkit/upcase.h"
#include "../run/exit.h"

// The pages (help_first.txt, help_next.txt, help_options.txt) packed at build time.
#include "help_pages.inc"
static_assert(kHelpPairDepth <= 12, "the expansion's recursion stays shallow");

static uint16_t Stream;
static uint16_t OutputInfo;  // of standard output: bit 7 clear for a file

static void Put(const char* s, uint16_t length) {
  uint16_t written = 0;
  if (length != 0 && (!DosWrite(Stream, s, length, &written) || written != length)) RunTimeError(kExitWriteFailure);
}

static void Put(const char* s) { Put(s, StringLength(s)); }

static void PutLine(const char* s) {
  Put(s);
  Put("\r\n");
}

// Up to 80 characters (the packer refuses longer lines) and CR LF.
static char Line[82];
// Kept across Expand calls; characters stay in Line until a newline symbol sends them.
static uint8_t LineLength;

// A packed byte of 80h or above stands for a pair; a line goes out whole.
static void Expand(uint8_t symbol) {
  while (symbol >= 0x80) {
    // Only the first half recurses: 82h expands kHelpPairs[2][0], then loops on kHelpPairs[2][1].
    Expand(kHelpPairs[symbol - 0x80][0]);
    symbol = kHelpPairs[symbol - 0x80][1];
  }
  if (symbol == '\n') {
    Line[LineLength++] = '\r';
    Line[LineLength++] = '\n';
    Put(Line, LineLength);
    LineLength = 0;
  } else {
    Line[LineLength++] = static_cast<char>(symbol);
  }
}

static void PutPage(uint8_t page) {
  for (const uint8_t* p = kHelpPages + kHelpPageAt[page]; *p; ++p) Expand(*p);
}

// The line end of an answered prompt: on the screen, where the key was read,
// and in a file too, so that its next text starts a line of its own there.
static void EndAnswered() {
  if ((OutputInfo & 0x80) == 0) Put("\r\n");
}

static void Pause() {
  Put("Press any key to continue!");
  FlushKeyboard();
  ReadKeyCode();
  EndAnswered();
  WriteLineEnd();
}

void ShowHelp() {
  Stream = 1;
  DosGetDeviceInfo(1, &OutputInfo);  // a closed handle fails at the first write anyway
  PutLine("");
  Put("Would you like the help screens printed (Y)es/(N)o, Enter=N)?");
  Text answer;
  ReadLine(answer);
  bool printer = answer.Length > 0 && UpCase(answer.Chars[0]) == 'Y';
  EndAnswered();
  if (printer) {
    uint16_t handle;
    if (!DosOpenWrite("LPT1", &handle)) RunTimeError(kExitWriteFailure);
    Stream = handle;
    uint16_t info = 0;
    DosGetDeviceInfo(handle, &info);
    DosSetDeviceInfo(handle, static_cast<uint16_t>((info | 0x20) & 0x00FF));
  }
  WriteLineEnd();
  PutPage(0);
  if (!printer) {
    PutPage(1);
    Pause();
  }
  PutPage(2);
  WriteLineEnd();
  if (!printer) Pause();
  if (printer) PutLine("\x0C");
}
