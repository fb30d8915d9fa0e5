#include "clock.h"
#include "../platform/dos.h"
#include "../platform/memory.h"
#include "../platform/toolkit/picture.h"
#include "menuwindow.h"

TitleClockState TitleClock;
static bool SeparatorToggle;

void ResetTitleClock() {
  SeparatorToggle = false;
  TitleClock.LastTime = 0;
}

uint16_t FitTitleClock(uint16_t width, uint16_t t) {
  const uint16_t kMaxMenuWidth = 76;  // keeps the window on the screen
  TitleClock.Shown = t + 10 < 80;
  TextClear(TitleClock.DatePicture);
  if (!TitleClock.Shown) return width;
  if (t + 10 > width) return t + 10 > kMaxMenuWidth ? kMaxMenuWidth : static_cast<uint16_t>(t + 10);
  if (t + 28 <= width) {
    TextSet(TitleClock.DatePicture, "mm-dd-yy ");
    TextSet(TitleClock.TimePicture, "hh:mm");
  }
  return width;
}

// A fresh reading down to the second, one number per time of day (00:00:00 is 0).
static uint32_t SecondsNow() {
  DosTime t = DosGetTime();
  return static_cast<uint32_t>(t.Hour % 24) << 16 | static_cast<uint16_t>(t.Minute << 8 | t.Second);
}

// The record and the text each read the time anew; the date is asked only
// when the picture shows it.
void UpdateTitleClock() {
  if (!TitleClock.Shown) return;
  uint32_t now = SecondsNow();
  if (now == TitleClock.LastTime) return;
  TextSet(TitleClock.TimePicture, SeparatorToggle ? "hh.mm" : "hh:mm");
  SeparatorToggle = !SeparatorToggle;
  TitleClock.LastTime = SecondsNow();
  // Out of the stack frame, where they would take longer addresses.
  UNCLEARED static Text Shown, Time;
  TextClear(Shown);
  if (TitleClock.DatePicture.Length != 0) FormatDate(Shown, TitleClock.DatePicture, DosGetDate());
  FormatTime(Time, TitleClock.TimePicture, DosGetTime());
  TextAppendText(Shown, Time);
  SetFrameHeader(ClockHeader, Shown);
}
