// Time passed, in timer input clocks (1193182 a second), from readings of
// timer channel 0 and the BIOS tick count. It never counts more time than
// really passed, whatever mode and reload the channel runs with, across
// midnight and across a torn reading; at worst it counts up to a tick less.
#pragma once
#include <stdint.h>

struct TimerReading {
  uint32_t Ticks;  // the BIOS tick count at 0040:006Ch
  uint16_t Count;  // channel 0, latched
  uint8_t Status;  // its read-back status: bits 1 to 3 the mode
};

struct Stopwatch {
  TimerReading Last;
  uint32_t Counted;  // clocks seen on the counter
  uint32_t Rises;    // readings at which the tick count went up
  uint32_t Span;     // the largest count seen: at most the clocks between two ticks
};

void StopwatchStart(Stopwatch& s, const TimerReading& r);
// Takes the next reading; returns the clocks passed since the start.
uint32_t StopwatchAdvance(Stopwatch& s, const TimerReading& r);
uint32_t ClocksIn(uint16_t milliseconds);
