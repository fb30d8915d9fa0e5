#include "closing.h"
#include "../driver/settings.h"
#include "../platform/toolkit/console.h"

void WriteClosingText(const Text& text) {
  WholeScreenTextWindow();
  GotoXY(1, Settings.MessageRow);
  WriteLineEnd();
  WriteText(text);
  WriteLineEnd();
  uint8_t row = static_cast<uint8_t>(Settings.MessageRow + 2);
  Settings.MessageRow = row > 25 ? 25 : row;
}

