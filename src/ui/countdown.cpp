#include "countdown.h"
#include "../platform/memory.h"
#include "../run/settings.h"
#include "../platform/timer.h"
#include "menuwindow.h"

// The seconds still to count (0 once stopped), and the ticks in 32 bits, so
// that T20000 lasts 20000 seconds instead of wrapping.
static uint16_t Seconds;
static uint32_t Ticks;

void StartCountdown() {
  Seconds = Settings.WaitSeconds;
  Ticks = 1;
}

bool CountdownRunning() { return Seconds != 0; }

void StopCountdown() {
  if (!CountdownRunning()) return;
  Seconds = 0;
  SetFrameHeader(CountdownHeader, "");
}

bool CountdownStep(uint8_t ticksPerSecond, uint16_t milliseconds) {
  if (!CountdownRunning()) return false;
  ++Ticks;
  UNCLEARED static Text shown;  // out of the frame
  TextClear(shown);
  uint32_t left = Seconds - Ticks / ticksPerSecond;
  TextAppendNumber(shown, left);
  SetFrameHeader(CountdownHeader, shown);
  WaitMilliseconds(milliseconds);
  return Ticks == static_cast<uint32_t>(Seconds) * ticksPerSecond;
}

