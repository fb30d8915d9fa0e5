// The program's entry from the start-up code.
#include "../../driver/setup.h"
#include "../toolkit/toolkit.h"

extern "C" int ProgramMain() {
  ToolkitStart();
  RunProgram();
}
