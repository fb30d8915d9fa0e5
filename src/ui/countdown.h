// The countdown of the three loops, shown in the bottom-right header. Ticks are
// counted and compared in 32 bits so long time-outs do not wrap.
#pragma once
#include <stdint.h>

void StartCountdown();  // for the seconds the options gave
bool CountdownRunning();
void StopCountdown();   // for good, with its header emptied; nothing when it is not running
// While it runs, one tick: the count, the seconds left in the header, then the
// wait. True when that tick ended it.
bool CountdownStep(uint8_t ticksPerSecond, uint16_t milliseconds);
