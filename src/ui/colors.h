// Colour sets: six attribute pairs, colour member then monochrome member.
#pragma once
#include <stdint.h>

struct AttributePair {
  uint8_t Color, Mono;
};

struct ColorSet {
  AttributePair NormalText, HighlightedText, Border, Title, ShadowBorder, OptionBar;
};

const uint8_t kColorSets = 16;
// Numbers above 15 select set n mod 16.
ColorSet BuiltInColorSet(uint16_t number);
uint8_t ChooseAttribute(const AttributePair& pair);
