// The normal mode: choose one line; its number is the exit code.
#pragma once
#include <stdint.h>
#include "../platform/toolkit/text.h"

[[noreturn]] void SelectionLoop();
// The Ctrl and Alt arrows move the window one cell; called for every input with character 0.
void MoveWindowByKey(uint16_t input);
// Countdown helpers shared by the three loops; counted in 32 bits so long
// time-outs do not wrap.
void StartCountdown();  // from TickCounter as set-up left it
bool CountdownRunning();
void StopCountdown();
void CountdownTick(uint8_t ticksPerSecond, uint16_t milliseconds);
bool CountdownOver(uint8_t ticksPerSecond);
// Writes an empty line, the text and a line end at column 1 of MessageRow, which moves down by 2.
void WriteClosingText(const Text& text);
