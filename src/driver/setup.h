// Set-up and the dispatch to one interaction mode.
#pragma once

void SetUp();
[[noreturn]] void RunProgram();
