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
#include "../ui/message.h"
#include "../ui/placement.h"
#include "../ui/selection.h"
#include "../run/exit.h"
#include "help.h"
#include "options.h"
#include "../run/settings.h"

void SetDefaults() {
  Settings.Colors = BuiltInColorSet(1);
  TextClear(Settings.BatchFileName);
  TextClear(Settings.Identifier);
  Settings.MenuWidth = 0;
  Settings.UseMasterEnv = false;
  Settings.UseCommandEnv = true;
  Settings.UseCurrentEnv = false;
  Settings.LastClockTime = 0;
  if (BiosEnhancedKeyboard()) UseEnhancedKeyboard(true);
  SetBlinking(false);
  Settings.TitleClock = true;
  Settings.MessageMode = false;
  Settings.WaitSeconds = 0;
  Settings.CurrentLine = 1;
  // Every bound of the message row is the screen's last row.
  uint8_t row = static_cast<uint8_t>(WhereY() + 1), last = ScreenRows();
  Settings.MessageRow = row > last ? last : row;
  Settings.EnterPressed = false;
  Settings.PlaceTop = Settings.PlaceBottom = Settings.PlaceRight = Settings.PlaceLeft = false;
  SetBeep(700, 200);
  Settings.StageDelay = 20;
  Settings.ShadowOn = true;
  Settings.EraseBefore = false;
  Settings.EraseAfter = false;
  Settings.CheckBoxMode = false;
  Settings.Blinking = Settings.ForceColor = Settings.HelpAsked = Settings.ClearMode = false;
  TextClear(Settings.DatePicture);
  TextClear(Settings.TimePicture);
  for (uint8_t i = 0; i <= kMaxItems; ++i) Settings.CheckMarks[i] = false;
}

// The "!" of the command line: the message comes before the clearing.
[[noreturn]] static void RunClear() {
  RefuseEqualsSign(Settings.ClearList);
  WriteString("All Environments have been cleared.");
  WriteLineEnd();
  RunClearMode(Settings.ClearList);
}

void SetUp() {
  ReadMenuDefinition();
  RestoreStartAttr();
  if (Settings.EraseBefore) ClearTextWindow();
  ComputeWindowRectangle();
  if (Settings.WindowBottom >= Settings.MessageRow && !Settings.EraseAfter) {
    uint8_t below = static_cast<uint8_t>(Settings.WindowBottom + 2);
    Settings.MessageRow = below > ScreenRows() ? ScreenRows() : below;
  }
  PlayBeep();
  Settings.TickCounter = 1;
  if (Settings.CurrentLine > ItemCount()) Settings.CurrentLine = ItemCount();
}

void RunProgram() {
  DosSuspendBreakChecks();
  SetDefaults();
  ReadCommandLine();
  if (Settings.Blinking) SetBlinking(true);
  if (Settings.ForceColor) SetForceColor(true);
  if (Settings.HelpAsked) {
    GoToMessageRow();
    ShowHelp();
    EndRun(kExitHelp);
  }
  if (Settings.ClearMode) RunClear();
  // Only check boxes name variables after the identifier; message mode wins over them.
  if (Settings.CheckBoxMode && !Settings.MessageMode) RefuseEqualsSign(Settings.Identifier);
  SetUp();
  if (Settings.MessageMode) RunMessageMode();
  if (Settings.CheckBoxMode) RunCheckBoxMode();
  SelectionLoop();
}
