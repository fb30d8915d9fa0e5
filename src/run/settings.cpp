#include "settings.h"

MenuSettings Settings;

AttributePair ColorSet::*const kColorSetPairs[kColorSetPairCount] = {
    &ColorSet::NormalText, &ColorSet::HighlightedText, &ColorSet::Border,
    &ColorSet::Title,      &ColorSet::ShadowBorder,    &ColorSet::OptionBar};
