#include "countdown.h"
#include "../platform/memory.h"
#include "../run/settings.h"
#include "../platform/timer.h"
#include "menuwindow.h"

// The tick count runs in 32 bits beside the 16-bit TickCounter, so that
// T20000 lasts 20000 seconds instead of wrapping.
static uint32_t Ticks;

void StartCountdown() { Ticks = Settings.TickCounter; }

bool CountdownRunning() { return Settings.WaitSeconds != 0; }

void StopCountdown() {
  if (!CountdownRunning()) return;
  Settings.WaitSeconds = 0;
  SetFrameHeader(CountdownHeader, "");
}

bool CountdownStep(uint8_t ticksPerSecond, uint16_t milliseconds) {
  if (!CountdownRunning()) return false;
  ++Ticks;
  Settings.TickCounter = static_cast<uint16_t>(Ticks);
  UNCLEARED static Text shown;  // out of the frame
  TextClear(shown);
  uint32_t left = Settings.WaitSeconds - Ticks / ticksPerSecond;
  TextAppendNumber(shown, left);
  SetFrameHeader(CountdownHeader, shown);
  WaitMilliseconds(milliseconds);
  return Ticks == static_cast<uint32_t>(Settings.WaitSeconds) * ticksPerSecond;
}

