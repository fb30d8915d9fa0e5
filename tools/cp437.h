// Code page 437, the character set of the PC text screen and of DOS text files.
#pragma once
#include <stdint.h>

uint16_t Cp437ToUnicode(uint8_t c);
// The code page 437 byte of a Unicode character: ASCII and 80h..FFh only,
// -1 when the page has no such character.
int UnicodeToCp437(uint32_t u);
