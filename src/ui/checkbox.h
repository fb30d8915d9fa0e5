// Check-box mode: tick lines, then publish them as environment variables.
#pragma once

#include "../run/settings.h"

// The ticks, index 1..23: those option X gave, until the user changes them.
extern bool CheckMarks[kMaxItems + 1];

[[noreturn]] void RunCheckBoxMode();
[[noreturn]] void FinishCheckBoxMode();
