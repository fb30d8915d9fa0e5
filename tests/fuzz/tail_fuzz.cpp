// The command tail: options, clear mode and help, over a fixed batch file that
// holds a few menus. Input: the user (see ScriptUser), then the tail.
#include "fuzz.h"

static void Build() {
  fuzz::BuildStandardMachine();
  const char* lines[] = {"@ECHO OFF", "PICK_BAT A %0 T30", "REM Main menu", "REM Word processor", "REM Spreadsheet",
                         "REM Database", "REM Games %NAME%", "REM Quit", "IF ERRORLEVEL 5 GOTO END", "PICK_BAT B %0 X",
                         ":: Options", ":: Colour", ":: Sound", ":: Mouse", "PICK_BAT 1 %0", "rem One line only",
                         "PICK_BAT C %0", "REM", "PICK_BAT D %0", "ECHO no menu", ":END"};
  std::string batch;
  for (const char* l : lines) batch += std::string(l) + "\r\n";
  sim::PutFile("C:\\MENU.BAT", batch);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::StartMachine(Build);
  fuzz::Reader in{data, size};
  fuzz::ScriptUser(in);
  fuzz::AllowBlock(MasterEnv());
  fuzz::AllowBlock(CommandEnv());
  fuzz::AllowBlock(CurrentEnv());
  fuzz::RunProgram(in.Rest());
  fuzz::CheckMemoryOutsideAllowed();
  fuzz::CheckMenu();
  fuzz::CheckEnvironments();
  return 0;
}
