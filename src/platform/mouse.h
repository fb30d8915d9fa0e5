// Mouse driver (INT 33h). Positions are 0-based screen cells.
#pragma once
#include <stdint.h>

// Resets the driver; false when no mouse is installed.
bool MouseReset();
void MouseShow();
void MouseHide();
void MouseConfine(unsigned left, unsigned top, unsigned right, unsigned bottom);
void MouseMoveTo(unsigned column, unsigned row);
void MousePosition(uint8_t* column, uint8_t* row);
void MouseMotion(int16_t* horizontal, int16_t* vertical);
void MouseTextPointer(uint16_t screenMask, uint16_t cursorMask);
// The event handler records the buttons (bit 0 left, bit 1 right, bit 2
// middle) and where the pointer was at the last press.
void MouseInstallHandler();
void MouseRemoveHandler();
uint8_t MouseButtons();  // held now
// Pressed since MouseForgetPresses, so a click between two polls is not lost.
uint8_t MousePresses();
void MouseForgetPresses();
void MousePressPosition(uint8_t* column, uint8_t* row);
