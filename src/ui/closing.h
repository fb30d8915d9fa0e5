// The closing text of a mode whose window is gone.
#pragma once
#include "../platform/toolkit/text.h"

// An empty line, the text and a line end at column 1 of MessageRow, which then
// moves down by 2, never beyond 25.
void WriteClosingText(const Text& text);
