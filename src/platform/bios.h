// BIOS video and keyboard services (INT 10h, INT 16h).
#pragma once
#include <stdint.h>

uint8_t VideoMode();
uint8_t VideoPage();  // the active display page
void BiosSetVideoMode(uint8_t mode);
// A Hercules InColor card: mode 7 there shows colours.
bool HerculesInColor();
// INT 10h AX=1003h: true makes attribute bit 7 blink, false gives bright backgrounds.
void BiosSetBlinking(bool on);
void BiosSetCursor(uint8_t page, uint8_t column, uint8_t row);  // 0-based
void BiosGetCursor(uint8_t page, uint8_t* column, uint8_t* row);
uint16_t BiosGetCursorShape();
void BiosSetCursorShape(uint16_t shape);

// Keyboard; enhanced selects functions 10h..12h instead of 00h..02h.
bool BiosKeyWaiting(bool enhanced);
uint16_t BiosReadKey(bool enhanced);  // scan code high, character low
