// Set-up and the dispatch to one interaction mode.
#pragma once

// Steps 1 to 12 of the set-up: every default, blinking off, the message row.
void SetDefaults();
void SetUp();
[[noreturn]] void RunProgram();
