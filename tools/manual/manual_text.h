// Turns the manual part of the README (between its two manual marks) into
// the plain text DOS users read: code page 437, CR-LF, at most 79 columns.
#pragma once
#include <string>

const int kManualColumns = 79;

// Returns false with the reason when the README has no manual part, a line
// that cannot be made to fit or a character code page 437 does not hold.
bool ManualText(const std::string& readme, std::string* text, std::string* error);
