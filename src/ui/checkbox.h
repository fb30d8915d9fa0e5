// Check-box mode: tick lines, then publish them as environment variables.
#pragma once

[[noreturn]] void RunCheckBoxMode();
[[noreturn]] void FinishCheckBoxMode();
