// Keyboard and mouse input as the interaction loops see it.
#pragma once
#include <stdint.h>
#include "../keys.h"

void InputInit();  // detects the mouse; standard keyboard services
void UseEnhancedKeyboard(bool enhanced);
bool KeyWaiting();
// One key: scan code high, character low. Grey keys of the enhanced services
// come back with character 0.
uint16_t ReadKeyCode();
void FlushKeyboard();

bool MousePresent();
void StartMouseEvents();  // from now on buttons count as input
// Takes the handler out and frees the pointer; safe to call on every way out.
void ShutDownMouse();
void ConfinePointer(unsigned left, unsigned top, unsigned right, unsigned bottom);  // screen cells
void PutPointer(unsigned column, unsigned row);  // inside the confinement rectangle, from 1
uint8_t PointerColumn();                       // inside the confinement rectangle, from 1
uint8_t PointerRow();
uint8_t ClickRow();  // where the last click was pressed, like PointerRow
void ReadMotion(int16_t* horizontal, int16_t* vertical);
void SetPointerShape(uint16_t screenMask, uint16_t cursorMask);
void ShowPointer();
void HidePointer();

bool InputWaiting();
// Waits (giving idle time to DOS) for a key or a click; a click is delivered
// when its buttons are released.
uint16_t ReadInput();
