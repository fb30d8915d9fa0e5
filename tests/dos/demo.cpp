// Runs examples/DEMO.BAT in DOSBox. Where a display exists it opens a DOSBox
// window for the user; headless it types the keys itself and prints the
// screen after each menu of the demo.
#include <stdio.h>
#include <stdlib.h>
#include <fstream>
#include <sstream>
#include <vector>
#include "runner.h"
#include "screen_text.h"

// The keys typed headless: c chooses Check boxes; Space ticks a line and
// Enter confirms; back in the menu a chooses the message, Space closes it;
// q chooses Quit. One caption for each menu's first screen.
static const char kKeyCodes[] = "KEYS 2E63 3920 1C0D 1E61 3920 1071";
static const char* const kCaptions[] = {
    "the menu; the key c chooses Check boxes",
    "the check boxes; Space ticks Colour output, Enter confirms",
    "the message (chosen with a); Space closes it before its 5 seconds",
};

static bool IsMenuLine(const std::string& line) {
  std::string upper;
  for (char c : line) upper += static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return upper.find("REM") != std::string::npos || line.find("::") != std::string::npos;
}

static bool IsCallLine(const std::string& line) {
  std::string upper;
  for (char c : line) upper += static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return upper.find("PICK_BAT ") != std::string::npos && upper.find("%0") != std::string::npos &&
         upper.find("REM") == std::string::npos;
}

// A copy of the batch file that dumps the screen once below each menu, the
// first time that menu has run. Returns the call lines, one per dump.
static std::string WithScreenDumps(const std::string& batch, std::vector<std::string>* calls) {
  std::istringstream in(batch);
  std::string line, out;
  bool inMenu = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (inMenu && !IsMenuLine(line)) {
      // The runner brings back the .TXT files a run leaves on C:.
      std::string dump = "C:\\STEP" + std::to_string(calls->size() - 1) + ".TXT";
      out += "IF NOT EXIST " + dump + " SCRDUMP " + dump + "\r\n";
      inMenu = false;
    }
    if (IsCallLine(line)) {
      calls->push_back(line);
      inMenu = true;
    }
    out += line + "\r\n";
  }
  return out;
}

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
  if (getenv("DISPLAY")) {
    printf("A DOSBox window opens with %s.\n"
           "Choose with the arrow keys and Enter, a hot key or the mouse. Quit ends the demo\n"
           "and closes the window; Ctrl+F9 closes DOSBox at once.\n",
           demo);
    fflush(stdout);
    c.Files["DEMO.BAT"] = bytes.str();
    c.Visible = true;
    c.TimeoutSeconds = 1800;
    c.Batch = "CALL DEMO.BAT";
    DosOutcome o = RunDos(c);
    if (!o.Finished) {
      printf("DOSBox did not end by itself.\n");
      return 1;
    }
    printf("The demo ended.\n");
    return 0;
  }
  std::vector<std::string> calls;
  c.Files["DEMO.BAT"] = WithScreenDumps(bytes.str(), &calls);
  c.TimeoutSeconds = 60;
  c.Batch = std::string(kKeyCodes) + "\nCALL DEMO.BAT";
  printf("No display: running %s in DOSBox headless, with keys typed for it.\n", demo);
  DosOutcome o = RunDos(c);
  if (!o.Finished) {
    printf("%sDOSBox did not finish in %d seconds\n", o.Text().c_str(), c.TimeoutSeconds);
    return 1;
  }
  size_t captions = sizeof kCaptions / sizeof kCaptions[0];
  for (size_t i = 0; i < calls.size(); ++i) {
    auto dump = o.Files.find("STEP" + std::to_string(i) + ".TXT");
    if (dump == o.Files.end() || dump->second.size() < 4000) continue;
    std::vector<uint8_t> screen(dump->second.begin(), dump->second.begin() + 4000);
    printf("\n%s: %s\n", calls[i].c_str(), i < captions ? kCaptions[i] : "");
    printf("%s", WithoutTrailingBlankRows(ScreenAsText(screen)).c_str());
  }
  printf("\nThe windows stay on the screen after PICK_BAT ends, unless the option EA is given.\n");
  return 0;
}
