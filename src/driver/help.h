// The help screens, on the screen (standard output) or printed on LPT1.
#pragma once

void ShowHelp();
