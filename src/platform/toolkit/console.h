// The text window, the cursor and the plain-text attribute: teletype output at
// the cursor, scrolling inside the text window.
#pragma once
#include <stdint.h>
#include "text.h"

void ConsoleInit();  // whole screen; the start-up attribute from the cell under the cursor
void SetTextWindow(unsigned left, unsigned top, unsigned right, unsigned bottom);  // cursor to its corner
void WholeScreenTextWindow(uint8_t row);  // the cursor at the start of row (1 to the last)
void TextWindow(uint8_t* left, uint8_t* top, uint8_t* right, uint8_t* bottom);
// Column and row inside the text window; a position outside leaves the cursor.
void GotoXY(unsigned column, unsigned row);
uint8_t WhereX();
uint8_t WhereY();
void SetTextAttr(uint8_t attribute);
uint8_t TextAttr();
void RestoreStartAttr();  // the cell under the cursor at start, bit 7 cleared
void WriteText(const Text& t);
void WriteString(const char* s);
void WriteChar(char c);
void WriteLineEnd();
void ClearTextWindow();
// Reads one line from the keyboard with echo; Enter ends it.
void ReadLine(Text& line);

uint16_t CursorShape();
void SetCursorShape(uint16_t shape);
void HideCursor();
void NormalCursor();  // the underline cursor of the display
