#include "message.h"
#include "../run/exit.h"
#include "../run/settings.h"
#include "../platform/toolkit/console.h"
#include "../platform/keys.h"
#include "../platform/toolkit/input.h"
#include "menuwindow.h"
#include "countdown.h"
#include "menuinput.h"

void RunMessageMode() {
  OpenMenuWindow();
  bool done = false;
  for (;;) {
    if (InputWaiting()) {
      uint16_t input = ReadInput();
      if (CharOf(input) != 0 || IsClick(input)) done = true;
      else MoveWindowByKey(input);
    }
    bool over = CountdownStep(10, 100);
    if (done || over) break;
  }
  if (Settings.EraseAfter) EraseMenuWindow();
  ExitWithCode(kExitDone);
}
