#include "clock.h"
#include "../driver/settings.h"
#include "../platform/dos.h"
#include "../platform/toolkit/picture.h"
#include "menuwindow.h"

static bool SeparatorToggle;

void ResetTitleClock() { SeparatorToggle = false; }

// Seconds since midnight, from a fresh reading.
__attribute__((noinline)) static uint32_t SecondsNow() {
  DosTime t = DosGetTime();
  return ((t.Hour % 24) * 3600UL + t.Minute * 60UL + t.Second) % 86400UL;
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
  Text text, time;
  TextClear(text);
  if (Settings.DatePicture.Length != 0) FormatDate(text, Settings.DatePicture, DosGetDate());
  FormatTime(time, Settings.TimePicture, DosGetTime());
  TextAppendText(text, time);
  SetFrameHeader(ClockHeader, text);
}
