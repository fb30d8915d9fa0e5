#include "help.h"
#include "../platform/dos.h"
#include "../platform/toolkit/console.h"
#include "../platform/toolkit/input.h"
#include "../platform/toolkit/upcase.h"
#include "exit.h"

static const char* const kFirstPage[] = {
    "PICK_BAT, Version 2.11",
    "",
    "         Syntax: PICK_BAT identifier batch-file-name [option a] [option b] ...",
    "OR",
    "         Syntax: PICK_BAT ![identifier[-identifier...]]",
    "                 Clears environment variables, set when PICK_BAT is run in CHECK",
    "                 BOX mode. No identifier will clear all.",
    "",
    "     identifier: A unique character to identify the location in the batch-file-",
    "                 name batch file from where this call was made.",
    "",
    "batch-file-name: Batch file name or the batch file variable %0.",
    "",
};

static const char* const kScreenOnly[] = {
    "        options: Options are listed on the next screen.",
    "",
};

static const char* const kOptionPage[] = {
    "        options: B#####-##### Sound pitch in Hz and length in milliseconds made",
    "                         when the window is displayed.",
    "                 C##     Color set code (0-15).",
    "                 CM      Force to mono color set.",
    "                 C{X}### Color code X. (B=Border, H=Highlighted text,",
    "                                        N=Non-highlighted text, O=Option bar,",
    "                                        S=Shadow border, T=Title).",
    "                 EB      Erase the screen Before PICK_BAT is displayed.",
    "                 EA      Erase the screen After a choice is made.",
    "                 F+      Will enable blinking.",
    "                 L##     Line to place highlight on at start.",
    "                 M#####  Number of seconds to display the menu as a message.",
    "                 P{V}{H} Menu position.",
    "                         Vertical code   V (T=top, C=center, B=bottom).",
    "                         Horizontal code H (L=left, C=center, R=right).",
    "                 S-      No shadow border.",
    "                 T#####  Number of seconds for the user to respond.",
    "                 V{E}    Environments to use E (M=Master, O=Command-for Windows",
    "                                                U=Current, A=All Environments",
    "                 W#####  Number of milliseconds between window build stages.",
    "                 X[##[-##...]] CHECK BOX mode, ## line will be marked ON.",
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

template <unsigned N>
static void PutLines(const char* const (&lines)[N]) {
  for (unsigned i = 0; i < N; ++i) PutLine(lines[i]);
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
