// Date and time formatting by picture: each run of a picture letter becomes a
// number, right-aligned in the run; a small letter pads with 0, a capital with blanks.
#pragma once
#include "../dos.h"
#include "text.h"

void FormatDate(Text& out, const Text& picture, const DosDate& date);  // m, d, y
void FormatTime(Text& out, const Text& picture, const DosTime& time);  // h, m, s
