#include "exit.h"
#include "../platform/dos.h"
#include "../platform/toolkit/console.h"
#include "../platform/toolkit/input.h"

// The texts keep the spelling batch files and users have always seen.
static const char* ErrorLine(ExitCode code) {
  switch (code) {
    case kExitNoMenuLines: return "Error in Bat File. Was not able to read data.";
    case kExitTooFewParameters: return "There are less then 2 parameters on the command line.";
    case kExitEqualsInIdentifier: return "The identifier must not hold \"=\" in check-box or clear mode.";
    case kExitNoEnvironmentSpace: return "THERE IS NOT SUFFICIENT ENVIRONMENT SPACE!!!";
    default: return nullptr;
  }
}

uint8_t MessageRow;

void GoToMessageRow() { WholeScreenTextWindow(MessageRow); }

[[noreturn]] static void ExitWithLine(ExitCode code, const Text* line) {
  GoToMessageRow();
  if (code > kExitHelp) {
    if (line) {
      WriteText(*line);
      WriteLineEnd();
    } else if (const char* own = ErrorLine(code)) {
      WriteString(own);
      WriteLineEnd();
    }
    WriteString("ERROR in Pick_Bat press any key to continue!");
    FlushKeyboard();
    ReadKeyCode();
    WriteLineEnd();  // the batch file's next output starts on a line of its own
  }
  ShutDownMouse();
  NormalCursor();
  DosExit(static_cast<uint8_t>(code));
}

void ExitWithCode(ExitCode code) { ExitWithLine(code, nullptr); }

void ExitWithErrorLine(ExitCode code, const Text& line) { ExitWithLine(code, &line); }

void RunTimeError(uint8_t status) {
  static const char kRead[] = "\r\nRuntime error: file read failed.\r\n";
  static const char kWrite[] = "\r\nRuntime error: output failed.\r\n";
  const char* report = (status == kExitReadFailure) ? kRead : kWrite;
  ShutDownMouse();
  uint16_t written;
  DosWrite(2, report, StringLength(report), &written);  // standard error, unbuffered; nothing more to do if it fails
  DosExit(status);
}
