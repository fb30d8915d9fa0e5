// The menu read from the batch file: the title and up to 23 items.
#pragma once
#include <stdint.h>
#include "../platform/toolkit/text.h"
#include "../run/settings.h"

const uint8_t kMenuLines = kMaxItems + 1;  // the title and the items

struct MenuRecord {
  uint8_t Count;             // of the items: 1 to 23 once the menu is read
  char HotKeys[kMenuLines];  // [1..Count]: the item's hot key, or NUL
};
extern MenuRecord Menu;
// [0] the title, [1..Menu.Count] the items, each at most 80 characters; one
// more for the line that ends the menu.
extern Text MenuLines[kMenuLines + 1];

inline uint8_t ItemCount() { return Menu.Count; }
inline const Text& MenuTitle() { return MenuLines[0]; }
inline const Text& MenuItem(uint8_t k) { return MenuLines[k]; }  // 1..ItemCount()
// The item whose hot key c is, 0 when none is (and for NUL).
uint8_t HotKeyLine(char c);
extern uint8_t MenuTextWidth;  // of the widest line, the title among them

void ReadMenuDefinition();
char ChooseHotKey(const Text& text);
// Steps of the line preparation, exposed for their own rules.
void RemoveCommentMarker(Text& text);
void ExpandReferences(Text& text);
