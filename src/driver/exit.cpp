#include "exit.h"
#include "../platform/dos.h"
#include "../platform/toolkit/console.h"
#include "../platform/toolkit/input.h"
#include "../menufile/lookup.h"
#include "../platform/toolkit/upcase.h"
#include "help.h"

static const char* ErrorLine(ExitCode code) {
  switch (code) {
    case 28: return "Error in Bat File. Was not able to read data.";
    case 29: return "There are less then 2 parameters on the command line.";
    case 30: return "The identifier must not hold \"=\" in check-box or clear mode.";
    case 90: return "THERE IS NOT SUFFICIENT ENVIRONMENT SPACE!!!";
    default: return nullptr;
  }
}

// Both lines name the batch file by its full path as received, not by the
// place where the lookup found it. Always written into its one caller (24
// bytes smaller, g++ 12.2): on its own the compiler would keep it out of
// line, since its two texts pass its limit on how far inlining may grow a frame.
static inline __attribute__((always_inline)) void WriteFileErrorLine(ExitCode code) {
  Text path;
  ExpandFullPath(Settings.BatchFileName, path);
  Text line;
  if (code == 26) {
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
  WriteText(line);
  WriteLineEnd();
}

void ExitWithCode(ExitCode code) {
  WholeScreenTextWindow(Settings.MessageRow);
  if (code > 25) {
    if (code == 26 || code == 27) {
      WriteFileErrorLine(code);
    } else if (const char* line = ErrorLine(code)) {
      WriteString(line);
      WriteLineEnd();
    }
    WriteString("ERROR in Pick_Bat press any key to continue!");
    FlushKeyboard();
    ReadKeyCode();
    WriteLineEnd();  // the batch file's next output starts on a line of its own
  }
  if (code == 25) ShowHelp();
  ShutDownMouse();
  NormalCursor();
  DosExit(static_cast<uint8_t>(code));
}

void RunTimeError(uint8_t status) {
  static const char kRead[] = "\r\nRuntime error: file read failed.\r\n";
  static const char kWrite[] = "\r\nRuntime error: output failed.\r\n";
  const char* report = (status == kReadFailure) ? kRead : kWrite;
  ShutDownMouse();
  uint16_t written;
  DosWrite(2, report, StringLength(report), &written);  // standard error, unbuffered; nothing more to do if it fails
  DosExit(status);
}
