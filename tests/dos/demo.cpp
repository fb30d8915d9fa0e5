// Runs examples/DEMO.BAT in DOSBox: in a window where a display exists, else
// headless with keys typed for it, printing the final screen and ERRORLEVEL.
#include <stdio.h>
#include <stdlib.h>
#include <fstream>
#include <sstream>
#include "runner.h"

int main(int argc, char** argv) {
  const char* demo = argc > 1 ? argv[1] : "examples/DEMO.BAT";
  std::ifstream in(demo, std::ios::binary);
  if (!in) {
    fprintf(stderr, "cannot read %s\n", demo);
    return 1;
  }
  std::stringstream bytes;
  bytes << in.rdbuf();
  DosCase c;
  c.Files["DEMO.BAT"] = bytes.str();
  bool window = getenv("DISPLAY") != nullptr;
  c.Visible = window;
  c.TimeoutSeconds = window ? 600 : 60;
  // Headless: choose "Pick some options" by its hot key, tick, confirm.
  c.Batch = window ? "CALL DEMO.BAT" : "KEYS /W 30 1970 /W 30 3920 /W 10 1C0D\nCALL DEMO.BAT";
  DosOutcome o = RunDos(c);
  printf("%s", o.Text().c_str());
  if (!o.Finished) {
    printf("DOSBox did not finish in %d seconds\n", c.TimeoutSeconds);
    return 1;
  }
  printf("ERRORLEVEL %d\n", o.ErrorLevel);
  return 0;
}
