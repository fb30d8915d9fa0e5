#include "stopwatch.h"

// A count of 0 stands for 65536: one less, taken in 16 bits, then one more.
static uint32_t CountValue(uint16_t count) { return static_cast<uint16_t>(count - 1) + 1UL; }

void StopwatchStart(Stopwatch& s, const TimerReading& r) {
  s.Last = r;
  s.Counted = 0;
  s.Rises = 0;
  s.Span = CountValue(r.Count);
}

uint32_t StopwatchAdvance(Stopwatch& s, const TimerReading& r) {
  // A count above the last one was reloaded on the way: the way down to 0 is
  // sure, the part from the unknown reload value is left out.
  uint16_t down = r.Count <= s.Last.Count ? static_cast<uint16_t>(s.Last.Count - r.Count) : s.Last.Count;
  // Mode 3 (and its alias 7) counts down by 2 a clock, every other mode by 1.
  if (((r.Status >> 1) & 3) == 3) down = static_cast<uint16_t>(down >> 1);
  s.Counted += down;
  // Each rise of the tick count is one tick at least and taken as one: a torn
  // or reset count (midnight sets it to 0) cannot make time jump ahead.
  if (r.Ticks > s.Last.Ticks) ++s.Rises;
  if (CountValue(r.Count) > s.Span) s.Span = CountValue(r.Count);
  s.Last = r;
  // Between the first and the last rise whole ticks passed; a tick lasts at
  // least the largest count seen. This catches up with wraps no reading saw.
  uint32_t byTicks = s.Rises > 1 ? (s.Rises - 1) * s.Span : 0;
  return byTicks > s.Counted ? byTicks : s.Counted;
}

uint32_t ClocksIn(uint16_t milliseconds) {
  return static_cast<uint32_t>(milliseconds) * 1193U + (static_cast<uint32_t>(milliseconds) * 182U) / 1000U;
}
