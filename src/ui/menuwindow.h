// The menu window: frame, headers, shadow, the lines, the mouse inside it.
#pragma once
#include <stdint.h>
#include "../platform/toolkit/text.h"
#include "../platform/toolkit/window.h"

// A header's slot is its place: the window adds them in the order of the places.
enum MenuHeader : uint8_t { TitleHeader = 0, HintHeader = 1, CountdownHeader = 2, ClockHeader = 3 };
static_assert(+TitleHeader == +kTopLeft && +HintHeader == +kBottomCentre && +CountdownHeader == +kBottomRight &&
                  +ClockHeader == +kTopRight,
              "each header's slot is its place");

extern FramedWindow MenuWindow;

// Also starts the countdown and the clock of the loop that follows.
void OpenMenuWindow();
void SetFrameHeader(MenuHeader slot, const Text& text);
void SetFrameHeader(MenuHeader slot, const char* text);
void EraseMenuWindow();
// The pointer kept inside the window's interior.
void ConfinePointerToMenu();
