#include "closing.h"
#include "../run/exit.h"
#include "../platform/toolkit/console.h"

static void BeginClosing() {
  GoToMessageRow();
  WriteLineEnd();
}

// A line that wrapped took more than one row: the row below it is where the
// cursor went, on the last row when the screen scrolled.
static void EndClosing() {
  WriteLineEnd();
  MessageRow = WhereY();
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
