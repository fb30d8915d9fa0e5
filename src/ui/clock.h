// The date and time in the top edge of the frame, refreshed once a second.
#pragma once
#include <stdint.h>
#include "../platform/toolkit/text.h"

struct TitleClockState {
  bool Shown;
  Text DatePicture, TimePicture;  // at most 40 characters; no date when empty
  uint32_t LastTime;              // of the last refresh, one number per second of the day
};
extern TitleClockState TitleClock;

// Whether the title leaves room for the clock, and for the date too, in a
// window of the width; returns the width, widened where the clock needs it.
uint16_t FitTitleClock(uint16_t width, uint16_t titleLength);
void UpdateTitleClock();
void ResetTitleClock();  // the separator starts as a colon
