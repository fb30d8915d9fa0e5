// Menu variables: the ticks published as <identifier><line>=T or F, and clear
// mode. environments: the kUse... bits of run/settings.h.
#pragma once
#include <stdint.h>
#include "../platform/stackargs.h"
#include "../platform/toolkit/text.h"

void ClearMenuVariables(const Text& identifier, uint8_t environments);
// marks[1..count] are the ticks. Returns when every chosen environment holds
// the variables; otherwise ends the run with 90 or 91.
STACK_ARGUMENTS void PublishCheckMarks(const Text& identifier, const bool* marks, uint8_t count, uint8_t environments);
[[noreturn]] void RunClearMode(const Text& argument, uint8_t environments);
// Whether every chosen environment can be edited safely (comspec.h).
bool EnvironmentsEditable(uint8_t environments);
