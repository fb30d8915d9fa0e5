// What the fuzz targets share: a simulated PC put back before every run, a
// user who always ends the run, and the rules every run must keep.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <string>
#include "environment/envblock.h"
#include "platform/sim/sim.h"

namespace fuzz {

// Reports a broken rule and aborts, so that libFuzzer keeps the input.
[[noreturn]] void Fail(const std::string& rule);
inline void Check(bool kept, const std::string& rule) {
  if (!kept) Fail(rule);
}

// Takes the input from its front; past the end every read gives 0 or nothing.
struct Reader {
  const uint8_t* Data;
  size_t Size;
  uint8_t Byte();
  uint16_t Word();
  std::string Counted();  // a length byte, then that many bytes
  std::string Until(uint8_t end);  // up to the byte end, which is taken too
  std::string Rest();
};

// Puts back the machine that `build` made on the first call. Only the memory a
// run was allowed to change is copied back, so a run costs little.
void StartMachine(void (*build)());
// Changes the start state of this run: the memory that the run begins with.
void PutStartByte(uint32_t linear, uint8_t value);
// Where the run may change memory: the screen pages are always allowed.
void AllowWrites(uint32_t linear, uint32_t length);
void AllowBlock(const EnvBlock& block);
// Every byte outside the allowed places must be as the run started.
void CheckMemoryOutsideAllowed();

// The first byte of a run's input: the key count and the machine's kind (no
// mouse, monochrome, enhanced keyboard, DOS 2). Then the keys and clicks, each
// 300 ms after the last, then an Enter at 1, 2, 4, 8 ... seconds so that every
// wait of the program ends.
void ScriptUser(Reader& in);

// Runs the program with this command tail. A status the program never gives
// (or none: a hang) breaks a rule.
int RunProgram(const std::string& tail);

// The menu and window rules, when the run got as far as reading a menu:
// 1..23 items, MenuWidth 15..76, every text inside its limit, the window
// inside the screen and as large as the menu.
void CheckMenu();

// The shell's and the program's environment: still well formed, the start
// variables in their order with their values, everything else a menu variable.
void CheckEnvironments();

// The standard layout's variables; the batch file targets read these.
extern const char* const kStartVariables[];
extern sim::Layout StartLayout;
void BuildStandardMachine();

}  // namespace fuzz
