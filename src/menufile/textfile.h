// The batch file as text: a line ends at CR (CR LF is one line end, a lone LF
// is an ordinary character), Ctrl-Z ends the text, a line keeps 80 characters.
// A read or close failure after the open ends the program with a run-time error.
#pragma once
#include <stdint.h>
#include "../platform/toolkit/text.h"

// Bytes read from the file at once: a line end or a Ctrl-Z may fall on either side.
const uint16_t kTextBufferSize = 4096;

// False when the file cannot be opened or the name is a character device.
bool OpenTextFile(const Text& name);
void ReadTextLine(Text& line);  // empty after the end of the text
bool TextFileAtEnd();
void CloseTextFile();
