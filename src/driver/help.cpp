#include "help.h"
#include "../platform/dos.h"
#include "../platform/toolkit/console.h"
#include "../platform/toolkit/input.h"
#include "../platform/toolkit/upcase.h"
#include "exit.h"

// A line's first byte below 20h stands for that many blanks.
static const char* const kFirstPage[] = {
    "PICK_BAT, Version 2.11",
    "",
    "\x09" "Syntax: PICK_BAT identifier batch-file-name [option a] [option b] ...",
    "OR",
    "\x09" "Syntax: PICK_BAT ![identifier[-identifier...]]",
    "\x11" "Clears environment variables, set when PICK_BAT is run in CHECK",
    "\x11" "BOX mode. No identifier will clear all.",
    "",
    "\x05" "identifier: A unique character to identify the location in the batch-file-",
    "\x11" "name batch file from where this call was made.",
    "",
    "batch-file-name: Batch file name or the batch file variable %0.",
    "",
};

static const char* const kScreenOnly[] = {
    "\x08" "options: Options are listed on the next screen.",
    "",
};

static const char* const kOptionPage[] = {
    "\x08" "options: B#####-##### Sound pitch in Hz and length in milliseconds made",
    "\x19" "when the window is displayed.",
    "\x11" "C##     Color set code (0-15).",
    "\x11" "CM      Force to mono color set.",
    "\x11" "C{X}### Color code X. (B=Border, H=Highlighted text,",
    "\x1F" "         N=Non-highlighted text, O=Option bar,",
    "\x1F" "         S=Shadow border, T=Title).",
    "\x11" "EB      Erase the screen Before PICK_BAT is displayed.",
    "\x11" "EA      Erase the screen After a choice is made.",
    "\x11" "F+      Will enable blinking.",
    "\x11" "L##     Line to place highlight on at start.",
    "\x11" "M#####  Number of seconds to display the menu as a message.",
    "\x11" "P{V}{H} Menu position.",
    "\x19" "Vertical code   V (T=top, C=center, B=bottom).",
    "\x19" "Horizontal code H (L=left, C=center, R=right).",
    "\x11" "S-      No shadow border.",
    "\x11" "T#####  Number of seconds for the user to respond.",
    "\x11" "V{E}    Environments to use E (M=Master, O=Command-for Windows",
    "\x1F" "                 U=Current, A=All Environments",
    "\x11" "W#####  Number of milliseconds between window build stages.",
    "\x11" "X[##[-##...]] CHECK BOX mode, ## line will be marked ON.",
};

static uint16_t Stream;

static void Put(const char* s) {
  uint16_t length = 0;
  while (s[length]) ++length;
  uint16_t written = 0;
  if (length != 0 && (!DosWrite(Stream, s, length, &written) || written != length)) RunTimeError(kWriteFailure);
}

static void PutLine(const char* s) {
  Put(s);
  Put("\r\n");
}

static void PutHelpLine(const char* s) {
  static const char kBlanks[] = "                               ";  // 31
  uint8_t blanks = static_cast<uint8_t>(*s);
  if (blanks != 0 && blanks < 0x20) {
    Put(kBlanks + (sizeof kBlanks - 1 - blanks));
    ++s;
  }
  PutLine(s);
}

template <unsigned N>
static void PutLines(const char* const (&lines)[N]) {
  for (unsigned i = 0; i < N; ++i) PutHelpLine(lines[i]);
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
