// Colour sets: six attribute pairs, colour member then monochrome member.
#pragma once
#include <stdint.h>

struct AttributePair {
  uint8_t Color, Mono;
};

struct ColorSet {
  AttributePair NormalText, HighlightedText, Border, Title, ShadowBorder, OptionBar;
};

// The pairs in the order of the built-in sets' columns and the option letters.
const uint8_t kColorSetPairCount = 6;
extern AttributePair ColorSet::*const kColorSetPairs[kColorSetPairCount];

const uint8_t kColorSets = 16;
// Numbers above 15 select set n mod 16.
ColorSet BuiltInColorSet(uint16_t number);
uint8_t ChooseAttribute(const AttributePair& pair);
