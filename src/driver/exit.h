// The single way out of the program.
#pragma once
#include "settings.h"

[[noreturn]] void ExitWithCode(ExitCode code);
// A text input or output failed after a file was opened: a short report and
// an exit status that no documented code uses; the exit routine does not run.
[[noreturn]] void RunTimeError(uint8_t status);

const uint8_t kReadFailure = 100;
const uint8_t kWriteFailure = 101;
