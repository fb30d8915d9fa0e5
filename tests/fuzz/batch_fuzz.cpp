// The batch file's bytes with an identifier and options: the lookup and the
// menu reader, then the menu itself. Input: the user (see ScriptUser), the
// command tail up to a zero byte, then the bytes of C:\BATS\MENU.BAT (on PATH).
#include "fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::StartMachine(fuzz::BuildStandardMachine);
  fuzz::Reader in{data, size};
  fuzz::ScriptUser(in);
  std::string tail = in.Until(0);
  std::string batch = in.Rest();
  sim::PutFile("C:\\BATS\\MENU.BAT", batch);
  fuzz::AllowBlock(MasterEnv());
  fuzz::AllowBlock(CommandEnv());
  fuzz::AllowBlock(CurrentEnv());
  fuzz::RunProgram(tail);
  fuzz::Check(sim::PC.ReadCalls <= batch.size() / 4096 + 2, "the batch file is read once, to its end at most");
  fuzz::CheckMemoryOutsideAllowed();
  fuzz::CheckMenu();
  fuzz::CheckEnvironments();
  return 0;
}
