#include "countdown.h"
#include "../driver/settings.h"
#include "../platform/timer.h"
#include "menuwindow.h"

// The tick count runs in 32 bits beside the 16-bit TickCounter, so that
// T20000 lasts 20000 seconds instead of wrapping.
static uint32_t Ticks;

void StartCountdown() { Ticks = Settings.TickCounter; }

bool CountdownRunning() { return Settings.WaitSeconds != 0; }

void StopCountdown() {
  Settings.WaitSeconds = 0;
  SetFrameHeader(CountdownHeader, "");
}

void CountdownTick(uint8_t ticksPerSecond, uint16_t milliseconds) {
  ++Ticks;
  Settings.TickCounter = static_cast<uint16_t>(Ticks);
  Text shown;
  TextClear(shown);
  uint32_t left = Settings.WaitSeconds - Ticks / ticksPerSecond;
  TextAppendNumber(shown, left);
  SetFrameHeader(CountdownHeader, shown);
  WaitMilliseconds(milliseconds);
}

bool CountdownOver(uint8_t ticksPerSecond) {
  return CountdownRunning() && Ticks == static_cast<uint32_t>(Settings.WaitSeconds) * ticksPerSecond;
}

