#include "closing.h"
#include "../run/settings.h"
#include "../platform/toolkit/console.h"
#include "../platform/toolkit/screen.h"

static void BeginClosing() {
  WholeScreenTextWindow(Settings.MessageRow);
  WriteLineEnd();
}

static void EndClosing() {
  WriteLineEnd();
  uint8_t row = static_cast<uint8_t>(Settings.MessageRow + 2);
  Settings.MessageRow = row > ScreenRows() ? ScreenRows() : row;
}

void WriteClosingLine(const char* line) {
  BeginClosing();
  WriteString(line);
  EndClosing();
}

void WriteClosingChoice(const Text& item) {
  BeginClosing();
  WriteString("Your Choice was \"");
  WriteText(item);
  WriteString("\"!");
  EndClosing();
}
