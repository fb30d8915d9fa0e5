// The command line and the option scanner.
#pragma once
#include <stdint.h>
#include "../platform/toolkit/text.h"

// The words of the command line, split at every character of code 20h or
// below: the identifier, the batch file and the options.
// Returns the number of words; nothing is checked or acted on here.
uint8_t ReadCommandLine();
void ScanOptions(const Text& text);
// Reads up to five decimal digits at position; leaves position on the last
// digit read (position - 1 when none). The value wraps modulo 65536.
uint16_t ReadNumber(const Text& text, uint16_t& position);
// Appends ".bat" when the name has no extension, then cuts to 78 characters.
// Returns whether the name now ends in that ".bat", all of it.
bool AddDefaultExtension(Text& name);
// Ends the run with kExitEqualsInIdentifier when the identifiers hold a "=".
void RefuseEqualsSign(const Text& identifiers);
