// The window's width and place: from the menu's lines, the countdown, check
// boxes and the title clock; then centred or where option P puts it.
#pragma once
#include <stdint.h>

// The interior is MenuWidth + 2 columns wide.
extern uint16_t MenuWidth;

void DecideMenuWidth();
// The interior's place, kept by the menu window.
void ComputeWindowRectangle();
