// A colour set: six attribute pairs, colour member then monochrome member.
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
