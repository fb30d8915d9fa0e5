// Colouring the menu lines and the highlight bar.
#pragma once
#include <stdint.h>

// The line under the bar, from 1 on.
extern uint8_t CurrentLine;

void DrawMenuLine(uint8_t n);
void DrawHighlightBar(uint8_t n);
void MoveHighlightBar(bool down);
// The bar leaves the current line for line n.
void JumpTo(uint8_t n);
// The line the arrows (round from the end to the start), Home and End take
// the bar to from CurrentLine; 0 for other scan codes.
uint8_t LineAfterKey(uint8_t scan);
// The arrows, Home and End move the bar; other scan codes do nothing.
void MoveBarByKey(uint8_t scan);
