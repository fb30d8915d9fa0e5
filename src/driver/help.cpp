#include "help.h"
#include "../platform/dos.h"
#include "../platform/toolkit/console.h"
#include "../platform/toolkit/input.h"
#include "../platform/toolkit/upcase.h"
#include "exit.h"

// A page is its lines, each ended by "\n"; a line's first byte below 20h
// (never 0Ah) stands for that many blanks.
static const char kFirstPage[] =
    "PICK_BAT, Version 2.11" "\n"
    "\n"
    "\x09" "Syntax: PICK_BAT identifier batch-file-name [option a] [option b] ...\n"
    "OR\n"
    "\x09" "Syntax: PICK_BAT ![identifier[-identifier...]]\n"
    "\x11" "Clears environment variables, set when PICK_BAT is run in CHECK\n"
    "\x11" "BOX mode. No identifier will clear all.\n"
    "\n"
    "\x05" "identifier: A unique character to identify the location in the batch-file-\n"
    "\x11" "name batch file from where this call was made.\n"
    "\n"
    "batch-file-name: Batch file name or the batch file variable %0.\n"
    "\n";

static const char kScreenOnly[] =
    "\x08" "options: Options are listed on the next screen.\n"
    "\n";

static const char kOptionPage[] =
    "\x08" "options: B#####-##### Sound pitch in Hz and length in milliseconds made\n"
    "\x19" "when the window is displayed.\n"
    "\x11" "C##     Color set code (0-15).\n"
    "\x11" "CM      Force to mono color set.\n"
    "\x11" "C{X}### Color code X. (B=Border, H=Highlighted text,\n"
    "\x1F" "         N=Non-highlighted text, O=Option bar,\n"
    "\x1F" "         S=Shadow border, T=Title).\n"
    "\x11" "EB      Erase the screen Before PICK_BAT is displayed.\n"
    "\x11" "EA      Erase the screen After a choice is made.\n"
    "\x11" "F+      Will enable blinking.\n"
    "\x11" "L##     Line to place highlight on at start.\n"
    "\x11" "M#####  Number of seconds to display the menu as a message.\n"
    "\x11" "P{V}{H} Menu position.\n"
    "\x19" "Vertical code   V (T=top, C=center, B=bottom).\n"
    "\x19" "Horizontal code H (L=left, C=center, R=right).\n"
    "\x11" "S-      No shadow border.\n"
    "\x11" "T#####  Number of seconds for the user to respond.\n"
    "\x11" "V{E}    Environments to use E (M=Master, O=Command-for Windows\n"
    "\x1F" "                 U=Current, A=All Environments\n"
    "\x11" "W#####  Number of milliseconds between window build stages.\n"
    "\x11" "X[##[-##...]] CHECK BOX mode, ## line will be marked ON.\n";

static uint16_t Stream;

static void Put(const char* s, uint16_t length) {
  uint16_t written = 0;
  if (length != 0 && (!DosWrite(Stream, s, length, &written) || written != length)) RunTimeError(kWriteFailure);
}

static void Put(const char* s) { Put(s, StringLength(s)); }

static void PutLine(const char* s) {
  Put(s);
  Put("\r\n");
}

static void PutLines(const char* page) {
  static const char kBlanks[] = "                               ";  // 31
  while (*page) {
    uint8_t blanks = static_cast<uint8_t>(*page);
    if (blanks != '\n' && blanks < 0x20) {
      Put(kBlanks, blanks);
      ++page;
    }
    uint16_t length = 0;
    while (page[length] != '\n') ++length;
    Put(page, length);
    Put("\r\n");
    page += length + 1;
  }
}

static void Pause() {
  Put("Press any key to continue!");
  FlushKeyboard();
  ReadKeyCode();
}

void ShowHelp() {
  Stream = 1;
  PutLine("");
  Put("Would you like the help screens printed (Y)es/(N)o, Enter=N)?");
  Text answer;
  ReadLine(answer);
  bool printer = answer.Length > 0 && UpCase(answer.Chars[0]) == 'Y';
  if (printer) {
    uint16_t handle;
    if (!DosOpenWrite("LPT1", &handle)) RunTimeError(kWriteFailure);
    Stream = handle;
    uint16_t info = 0;
    DosGetDeviceInfo(handle, &info);
    DosSetDeviceInfo(handle, static_cast<uint16_t>((info | 0x20) & 0x00FF));
  }
  WriteLineEnd();
  PutLines(kFirstPage);
  if (!printer) {
    PutLines(kScreenOnly);
    Pause();
    WriteLineEnd();
  }
  PutLines(kOptionPage);
  WriteLineEnd();
  if (!printer) Pause();
  if (printer) PutLine("\x0C");
}
