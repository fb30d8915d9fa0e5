/*
 * Waits and the speaker act on the simulated machine: a wait moves its virtual clock, a tone is
 * logged with its times.
 */
#include "../speaker.h"
#include "../timer.h"
#include "sim.h"

using namespace sim;

void WaitMilliseconds(uint16_t milliseconds) {
  if (PC.OnWait) PC.OnWait(milliseconds);
  Advance(milliseconds);
}

void SpeakerOn(uint16_t divisor) {
  PC.Tones.push_back({divisor, PC.NowMs, PC.NowMs});
  PC.SpeakerRunning = true;
}

void SpeakerOff() {
  if (PC.SpeakerRunning) PC.Tones.back().EndMs = PC.NowMs;
  PC.SpeakerRunning = false;
}
