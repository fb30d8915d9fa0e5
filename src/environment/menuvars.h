// Menu variables: the ticks published as <identifier><line>=T or F, and clear mode.
#pragma once
#include "../platform/toolkit/text.h"

void ClearMenuVariables(const Text& identifier);
// Returns when every selected environment holds the variables; otherwise ends
// the run with 90 or 91.
void PublishCheckMarks(const Text& identifier);
[[noreturn]] void RunClearMode(const Text& argument);
