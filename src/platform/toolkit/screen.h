// Direct access to the 80x25 text screen cells (1-based columns and rows).
#pragma once
#include <stdint.h>

const uint8_t kScreenColumns = 80;
const uint8_t kScreenRows = 25;

void ScreenInit();  // detects the video mode and the screen segment
uint8_t ScreenVideoMode();
uint8_t ScreenPage();  // the active display page: cells and cursor go there
// Black-and-white text modes 0 and 2, and mode 7 except on a Hercules InColor.
bool ScreenIsMonochrome();
uint16_t ScreenCell(uint8_t column, uint8_t row);  // attribute high, character low
void ScreenPutCell(uint8_t column, uint8_t row, uint16_t cell);
void ScreenPutChar(uint8_t column, uint8_t row, char c);
void ScreenPutAttr(uint8_t column, uint8_t row, uint8_t attribute);

// The mouse driver restores the cell it saved when it drew the pointer, so the
// pointer is hidden while cells change under it. Calls nest.
void ScreenBeginUpdate();
void ScreenEndUpdate();
void ScreenPointerVisible(bool visible);
