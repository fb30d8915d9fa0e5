// The run from its start to the one mode it ends in.
#pragma once

// Every setting at its default, before the command line is read.
void SetDefaults();
// The menu read, the window's size and place decided, the message row moved
// below it, the beep, and the bar's line.
void SetUp();
[[noreturn]] void RunProgram();
