#include "closing.h"
#include "../run/exit.h"
#include "../platform/toolkit/console.h"
#include "../platform/toolkit/screen.h"

static void BeginClosing() {
  GoToMessageRow();
  WriteLineEnd();
}

static void EndClosing() {
  WriteLineEnd();
  uint8_t row = static_cast<uint8_t>(MessageRow + 2);
  MessageRow = row > ScreenRows() ? ScreenRows() : row;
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
