// The shared upper-casing rule: a..z, and 80h..A5h through a 38-entry table.
#pragma once
#include <stdint.h>
#include "text.h"

void ResetUpCaseTable();     // the built-in code page 437 table
void RefillUpCaseTable();    // from the DOS country case map, when DOS offers one
char UpCase(char c);
// a..z only: the command line's letters, drive letters and paths, and the
// names the program looks up in its own environment.
char UpCaseAscii(char c);
void UpCaseText(Text& t);
// No other character upper-cases to c.
bool UpCasesOnlyItself(char c);
