// PC speaker through timer channel 2.
#pragma once
#include <stdint.h>

void SpeakerOn(uint16_t divisor);
void SpeakerOff();
