// Millisecond waits.
#pragma once
#include <stdint.h>

void WaitMilliseconds(uint16_t milliseconds);
