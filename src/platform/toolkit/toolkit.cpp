#include "toolkit.h"
#include "console.h"
#include "input.h"
#include "screen.h"
#include "upcase.h"

static bool Force;

void ToolkitStart() {
  Force = false;
  ScreenInit();
  ConsoleInit();
  InputInit();
  ResetUpCaseTable();
  RefillUpCaseTable();
}

void SetForceColor(bool force) { Force = force; }
bool ForceColor() { return Force; }
