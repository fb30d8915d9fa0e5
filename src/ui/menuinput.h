// The input the three modes share: a turn of the loop, clicks, and the window moved by keys.
#pragma once
#include <stdint.h>

// The Ctrl and Alt arrows move the window one cell; called for every input with character 0.
void MoveWindowByKey(uint16_t input);
// One turn of a loop: the clock, then the countdown stopped by a pointer move
// or an input. False when no input waits.
bool PollInput(uint16_t* input);
// An input that is a click of a button, and the line it was on (the last line below it).
bool IsClick(uint16_t input);
uint8_t ClickedLine();
