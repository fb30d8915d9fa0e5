// The input codes the interaction loops read: a key as the BIOS gives it,
// scan code high and character low, and a mouse click, character 0 and a
// scan code that no key has. Grey keys of the enhanced keyboard arrive with
// character 0, like the keys that have no character.
#pragma once
#include <stdint.h>

constexpr uint8_t ScanOf(uint16_t input) { return static_cast<uint8_t>(input >> 8); }
constexpr char CharOf(uint16_t input) { return static_cast<char>(input & 0xFF); }

// Keys with a character: a loop tests the character, which the same key
// gives with any scan code (keypad Enter, Ctrl-M).
const uint16_t kEnter = 0x1C0D, kEsc = 0x011B, kSpace = 0x3920, kTab = 0x0F09;

// Keys without one: a loop tests the scan code.
const uint16_t kShiftTab = 0x0F00, kF1 = 0x3B00;
const uint16_t kHome = 0x4700, kUp = 0x4800, kLeft = 0x4B00, kRight = 0x4D00, kEnd = 0x4F00, kDown = 0x5000;
const uint16_t kIns = 0x5200, kDel = 0x5300;
const uint16_t kCtrlLeft = 0x7300, kCtrlRight = 0x7400, kCtrlUp = 0x8D00, kCtrlDown = 0x9100;
const uint16_t kAltLeft = 0x9B00, kAltRight = 0x9D00, kAltUp = 0x9800, kAltDown = 0xA000;

// Mouse clicks, as scan codes: the buttons pressed together make one click.
const uint8_t kClickLeft = 0xEF, kClickRight = 0xEE, kClickMiddle = 0xEC;
const uint8_t kClickLeftRight = 0xED, kClickLeftMiddle = 0xEB, kClickRightMiddle = 0xEA, kClickAll = 0xE9;
