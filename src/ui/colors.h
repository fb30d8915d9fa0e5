// The built-in colour sets, and the member of a pair the display takes.
#pragma once
#include <stdint.h>
#include "../run/colorset.h"

const uint8_t kColorSets = 16;
// Numbers above 15 select set n mod 16.
ColorSet BuiltInColorSet(uint16_t number);
uint8_t ChooseAttribute(const AttributePair& pair);
