// The menu read from the batch file: the title and up to 23 items.
#pragma once
#include <stdint.h>
#include "../platform/toolkit/text.h"

struct MenuLine {
  ::Text Text;  // at most 80 characters
  MenuLine* Next;
};

extern MenuLine* MenuTitle;  // the items follow it
extern Text HotKeyString;    // one hot key (or NUL) per item; its length is the item count

uint8_t ItemCount();
const MenuLine* MenuItem(uint8_t k);  // 1..ItemCount()

void ReadMenuDefinition();
char ChooseHotKey(const Text& text);
// Steps of the line preparation, exposed for their own rules.
void RemoveCommentMarker(Text& text);
void ExpandReferences(Text& text);
