// BIOS video and keyboard services (INT 10h, INT 16h), and what the BIOS
// keeps about them in its data area at segment 40h.
#pragma once
#include <stdint.h>
#include "memory.h"

uint8_t VideoMode();
uint8_t VideoPage();  // the active display page
void BiosSetVideoMode(uint8_t mode);
// A Hercules InColor card: mode 7 there shows colours.
bool HerculesInColor();
// Asked only in a mode above 13h, which only a VGA has: its graphics
// controller says whether the display shows graphics or text.
bool VgaShowsGraphics();
// INT 10h AX=1003h: true makes attribute bit 7 blink, false gives bright backgrounds.
void BiosSetBlinking(bool on);
void BiosSetCursor(uint8_t page, uint8_t column, uint8_t row);  // 0-based
void BiosGetCursor(uint8_t page, uint8_t* column, uint8_t* row);
uint16_t BiosGetCursorShape();
void BiosSetCursorShape(uint16_t shape);

// The BIOS data area, read as memory: one set of names and readers for both builds.
const uint16_t kBiosData = 0x40;
enum : uint16_t {
  kBdaEquipment = 0x10,   // bits 4 and 5 both set: the machine started on a monochrome display
  kBdaVideoMode = 0x49,
  kBdaColumns = 0x4A,
  kBdaPageOffset = 0x4E,  // where the active page's cells start
  // The rows less one; the video BIOSes from the EGA on keep it, the older
  // ones leave 0 there (their screen has 25 rows).
  kBdaLastRow = 0x84,
  kBdaKeyboardFlags = 0x96,  // bit 4: an enhanced (101/102-key) keyboard
};
inline uint16_t BiosScreenColumns() { return PeekWord(kBiosData, kBdaColumns); }
inline uint8_t BiosLastRow() { return PeekByte(kBiosData, kBdaLastRow); }
inline uint16_t BiosPageOffset() { return PeekWord(kBiosData, kBdaPageOffset); }
inline bool BiosMonochromeDisplay() { return (PeekByte(kBiosData, kBdaEquipment) & 0x30) == 0x30; }
inline bool BiosEnhancedKeyboard() { return (PeekByte(kBiosData, kBdaKeyboardFlags) & 0x10) != 0; }

// Keyboard; enhanced selects functions 10h..12h instead of 00h..02h.
bool BiosKeyWaiting(bool enhanced);
uint16_t BiosReadKey(bool enhanced);  // scan code high, character low
