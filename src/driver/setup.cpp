#include "setup.h"
#include "../menufile/menu.h"
#include "../platform/bios.h"
#include "../platform/dos.h"
#include "../platform/toolkit/console.h"
#include "../platform/toolkit/input.h"
#include "../platform/toolkit/screen.h"
#include "../platform/toolkit/toolkit.h"
#include "../environment/menuvars.h"
#include "../ui/beep.h"
#include "../ui/blink.h"
#include "../ui/checkbox.h"
#include "../ui/colors.h"
#include "../ui/menulines.h"
#include "../ui/menuwindow.h"
#include "../ui/message.h"
#include "../ui/placement.h"
#include "../ui/selection.h"
#include "../run/exit.h"
#include "help.h"
#include "options.h"
#include "../run/settings.h"

// Every field not named here starts as zero: false, empty, none.
void SetDefaults() {
  __builtin_memset(static_cast<void*>(&Settings), 0, sizeof Settings);
  Settings.Colors = BuiltInColorSet(1);
  Settings.Environments = kUseCommandEnv;
  Settings.StartLine = 1;
  SetBeep(700, 200);
  Settings.StageDelay = 20;
  Settings.ShadowOn = true;
}

// Before the command line: the keyboard's kind, and the message row below the
// cursor (every bound of it is the screen's last row).
static void StartScreen() {
  if (BiosEnhancedKeyboard()) UseEnhancedKeyboard(true);
  uint8_t row = static_cast<uint8_t>(WhereY() + 1), last = ScreenRows();
  MessageRow = row > last ? last : row;
}

// The "!" of the command line: the message comes before the clearing.
[[noreturn]] static void RunClear() {
  RefuseEqualsSign(Settings.ClearList);
  // Refused before the message, which must not say what will not happen.
  if (!EnvironmentsEditable(Settings.Environments)) ExitWithCode(kExitUnsafeEnvironment);
  WriteString("All Environments have been cleared.");
  WriteLineEnd();
  RunClearMode(Settings.ClearList, Settings.Environments);
}

void SetUp() {
  ReadMenuDefinition();
  DecideMenuWidth();
  RestoreStartAttr();
  if (Settings.EraseBefore) ClearTextWindow();
  ComputeWindowRectangle();
  uint8_t bottom = MenuWindow.InteriorBottom();
  if (bottom >= MessageRow && !Settings.EraseAfter) {
    uint8_t below = static_cast<uint8_t>(bottom + 2);
    MessageRow = below > ScreenRows() ? ScreenRows() : below;
  }
  PlayBeep();
  CurrentLine = Settings.StartLine > ItemCount() ? ItemCount() : Settings.StartLine;
}

void RunProgram() {
  DosSuspendBreakChecks();
  StartScreen();
  SetDefaults();
  uint8_t words = ReadCommandLine();
  // Bright backgrounds unless F+, whatever way the run ends.
  SetBlinking(Settings.Blinking);
  SetForceColor(Settings.ForceColor);
  if (Settings.ClearMode) RunClear();
  if (words == 0) {
    ShowHelp();
    ExitWithCode(kExitDone);
  }
  if (words < 2) ExitWithCode(kExitTooFewParameters);
  if (Settings.HelpAsked) {
    GoToMessageRow();
    ShowHelp();
    MessageRow = WhereY();  // the cursor stays below the help
    ExitWithCode(kExitHelp);
  }
  // Only check boxes name variables after the identifier; message mode wins over them.
  if (Settings.CheckBoxMode && !Settings.MessageMode) RefuseEqualsSign(Settings.Identifier);
  SetUp();
  if (Settings.MessageMode) RunMessageMode();
  if (Settings.CheckBoxMode) RunCheckBoxMode();
  SelectionLoop();
}
