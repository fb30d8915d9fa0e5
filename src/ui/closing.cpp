#include "closing.h"
#include "../driver/settings.h"
#include "../platform/toolkit/console.h"

static void BeginClosing() {
  WholeScreenTextWindow(Settings.MessageRow);
  WriteLineEnd();
}

// A line that wrapped took more than one row: the row below it is where the
// cursor went, on the last row when the screen scrolled.
static void EndClosing() {
  WriteLineEnd();
  Settings.MessageRow = WhereY();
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
