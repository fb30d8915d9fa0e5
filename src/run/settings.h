// What the command line set: the one record of run settings. The state of a
// run lives with the module that keeps it.
#pragma once
#include <stdint.h>
#include "../platform/toolkit/text.h"
#include "colorset.h"

const uint8_t kMaxItems = 23;

// The environments that menu variables go to and are cleared from (option V).
enum : uint8_t { kUseMasterEnv = 1, kUseCommandEnv = 2, kUseCurrentEnv = 4 };

struct MenuSettings {
  uint8_t Environments;  // kUse... bits
  bool MessageMode;
  uint16_t WaitSeconds;  // T, M or a bare number: the time-out, or how long a message stays; 0 for none
  uint8_t StartLine;     // L: the line the bar starts on
  bool PlaceTop, PlaceBottom, PlaceRight, PlaceLeft;
  uint16_t BeepPitch, BeepLength;
  uint16_t StageDelay;
  bool ShadowOn, EraseBefore, EraseAfter, CheckBoxMode;
  bool CheckMarks[kMaxItems + 1];  // index 1..23
  ColorSet Colors;
  Text BatchFileName;  // at most 78 characters
  bool AddedBat;       // it came without an extension and ends in the ".bat" added
  Text Identifier;  // the first command-line parameter as typed
  bool Blinking;    // F+: attribute bit 7 blinks
  bool ForceColor;  // any C option: the colour member of every pair, whatever the display
  bool HelpAsked;   // a "?" among the options
  bool ClearMode;   // a "!": clear the identifiers of ClearList
  Text ClearList;   // from the "!" on
};

extern MenuSettings Settings;
