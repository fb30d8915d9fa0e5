#include "clock.h"
#include "../run/settings.h"
#include "../platform/dos.h"
#include "../platform/memory.h"
#include "../platform/toolkit/picture.h"
#include "menuwindow.h"

static bool SeparatorToggle;

void ResetTitleClock() { SeparatorToggle = false; }

// A fresh reading down to the second, one number per time of day (00:00:00 is 0).
static uint32_t SecondsNow() {
  DosTime t = DosGetTime();
  return static_cast<uint32_t>(t.Hour % 24) << 16 | static_cast<uint16_t>(t.Minute << 8 | t.Second);
}

// The record and the text each read the time anew, as a refresh always did;
// the date is asked only when the picture shows it.
void UpdateTitleClock() {
  if (!Settings.TitleClock) return;
  uint32_t now = SecondsNow();
  if (now == Settings.LastClockTime) return;
  TextSet(Settings.TimePicture, SeparatorToggle ? "hh.mm" : "hh:mm");
  SeparatorToggle = !SeparatorToggle;
  Settings.LastClockTime = SecondsNow();
  // Out of the stack frame, where they would take longer addresses.
  UNCLEARED static Text Shown, Time;
  TextClear(Shown);
  if (Settings.DatePicture.Length != 0) FormatDate(Shown, Settings.DatePicture, DosGetDate());
  FormatTime(Time, Settings.TimePicture, DosGetTime());
  TextAppendText(Shown, Time);
  SetFrameHeader(ClockHeader, Shown);
}
