// The closing line of a mode whose window is gone.
#pragma once
#include "../platform/toolkit/text.h"

// An empty line, the line and a line end at column 1 of MessageRow, which then
// moves to the row below the line, however many rows it took.
void WriteClosingLine(const char* line);
// The same for a choice: Your Choice was "<item>"!
void WriteClosingChoice(const Text& item);
