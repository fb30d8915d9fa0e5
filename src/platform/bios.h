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
// INT 10h AX=1003h: true makes attribute bit 7 blink, false gives bright
// backgrounds. The BIOSes of the CGA and the MDA (and Hercules cards) have
// no such call.
void BiosSetBlinking(bool on);
// Writes the mode control register of a CGA (port 3D8h) or an MDA (3B8h),
// whose bit 5 makes attribute bit 7 blink.
void OutModeControl(uint16_t port, uint8_t value);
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
  // The CRTC's base port, 3D4h (colour) or 3B4h (monochrome); the mode
  // control register is 4 above it.
  kBdaCrtcPort = 0x63,
  // The BIOS's copy of the CGA's or MDA's mode control register, which a
  // program that changes the register keeps up to date.
  kBdaModeControl = 0x65,
  // The rows less one; the video BIOSes from the EGA on keep it, the older
  // ones leave 0 there (their screen has 25 rows).
  kBdaLastRow = 0x84,
  kBdaKeyboardFlags = 0x96,  // bit 4: an enhanced (101/102-key) keyboard
  // The far pointer to the save tables that the video BIOSes from the EGA on
  // set; 0 under the BIOS of a CGA or an MDA. Its segment (+2) is enough.
  kBdaSaveTables = 0xA8,
};
inline uint16_t BiosScreenColumns() { return PeekWord(kBiosData, kBdaColumns); }
inline uint8_t BiosLastRow() { return PeekByte(kBiosData, kBdaLastRow); }
inline uint16_t BiosPageOffset() { return PeekWord(kBiosData, kBdaPageOffset); }
inline bool BiosMonochromeDisplay() { return (PeekByte(kBiosData, kBdaEquipment) & 0x30) == 0x30; }
inline uint16_t BiosCrtcPort() { return PeekWord(kBiosData, kBdaCrtcPort); }
inline uint8_t BiosModeControl() { return PeekByte(kBiosData, kBdaModeControl); }
inline void BiosSetModeControlCopy(uint8_t value) { PokeByte(kBiosData, kBdaModeControl, value); }
inline bool BiosBeforeEga() { return PeekWord(kBiosData, kBdaSaveTables + 2) == 0; }
inline bool BiosEnhancedKeyboard() { return (PeekByte(kBiosData, kBdaKeyboardFlags) & 0x10) != 0; }

// Keyboard; enhanced selects functions 10h..12h instead of 00h..02h.
bool BiosKeyWaiting(bool enhanced);
uint16_t BiosReadKey(bool enhanced);  // scan code high, character low
