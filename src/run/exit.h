// The single way out of the program, and the codes a batch file reads as ERRORLEVEL.
#pragma once
#include <stdint.h>
#include "../platform/toolkit/text.h"

// The value handed to the exit routine; the process exit status is its low 8
// bits. A chosen line (1 to 23) is its own code.
typedef uint16_t ExitCode;

enum : uint8_t {
  kExitDone = 0,                // help without parameters, clear, message or check-box mode over
  kExitHelp = 25,               // a "?" among the options
  kExitNoBatchFile = 26,        // the batch file cannot be opened
  kExitNoCallLine = 27,         // no call line for the identifier in it
  kExitNoMenuLines = 28,        // no menu line below the call line
  kExitTooFewParameters = 29,
  kExitEqualsInIdentifier = 30,
  kExitNoEnvironmentSpace = 90,
  kExitCurrentEnvironmentFull = 91,
  kExitUnsafeEnvironment = 92,  // a shell's environment that cannot be edited without harm: nothing changed
  kExitReadFailure = 100,       // a text input failed after the file was opened
  kExitWriteFailure = 101,      // an output failed
  kExitNoMemory = 102,          // refused by the start-up, before any of this runs
  kExitNoProcessor = 103,
};

// Where closing lines are written and the cursor is left at the end: below
// the cursor at start, below the window when that covers it; never past the
// screen's last row.
extern uint8_t MessageRow;

// The text window is the whole screen again, the cursor at column 1 of the
// message row.
void GoToMessageRow();
// Codes above kExitHelp write their error line and wait for a key; then the
// pointer is hidden, the normal cursor back, and the process ended.
[[noreturn]] void ExitWithCode(ExitCode code);
// As ExitWithCode, with the caller's error line in place of the code's own.
[[noreturn]] void ExitWithErrorLine(ExitCode code, const Text& line);
// A text input or output failed after a file was opened: a short report and
// kExitReadFailure or kExitWriteFailure; the exit routine does not run.
[[noreturn]] void RunTimeError(uint8_t status);
