// The one record of run settings and run state.
#pragma once
#include <stdint.h>
#include "../platform/toolkit/text.h"
#include "colorset.h"

const uint8_t kMaxItems = 23;

struct MenuSettings {
  bool UseMasterEnv, UseCommandEnv, UseCurrentEnv;
  uint32_t LastClockTime;
  bool TitleClock;
  bool MessageMode;
  uint16_t WaitSeconds;
  uint8_t CurrentLine;
  uint8_t MessageRow;
  bool EnterPressed;
  bool PlaceTop, PlaceBottom, PlaceRight, PlaceLeft;
  uint16_t BeepPitch, BeepLength;
  uint16_t StageDelay;
  bool ShadowOn, EraseBefore, EraseAfter, CheckBoxMode;
  Text DatePicture, TimePicture;  // at most 40 characters
  bool CheckMarks[kMaxItems + 1];  // index 1..23
  ColorSet Colors;
  Text BatchFileName;  // at most 78 characters
  bool AddedBat;       // it came without an extension and ends in the ".bat" added
  uint16_t TickCounter;
  uint16_t MenuWidth;
  uint8_t WindowLeft, WindowTop, WindowRight, WindowBottom;
  Text Identifier;  // the first command-line parameter as typed
  bool Blinking;    // F+: attribute bit 7 blinks
  bool ForceColor;  // any C option: the colour member of every pair, whatever the display
  bool HelpAsked;   // a "?" among the options
  bool ClearMode;   // a "!": clear the identifiers of ClearList
  Text ClearList;   // from the "!" on
};

extern MenuSettings Settings;
