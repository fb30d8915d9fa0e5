// The start-up beep.
#pragma once
#include <stdint.h>

void SetBeep(uint16_t pitch, uint16_t length);
void PlayBeep();
