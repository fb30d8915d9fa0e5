// Writes the memory target's seed corpus: sound images of the layouts the
// program meets, each with an operation. Run by hand when the input changes:
//   build/fuzz/memory_seeds tests/fuzz/corpus/memory
#include <stdio.h>
#include <string>
#include <vector>
#include "platform/sim/sim.h"

using namespace sim;

namespace {

const uint16_t kImage = 0x0100;  // the image's first segment
const uint16_t kEnd = 0x0140;    // and the segment after its last byte

struct Seed {
  const char* File;
  uint8_t Operation, Environments, Count;
  uint32_t Marks;
  std::string Name, Value;
};

// DOS, one shell with its environment, the program's environment and its PSP in the last block.
void OneShell(const std::vector<std::string>& variables, uint16_t envParagraphs = 8) {
  MakeMcb(0x0100, 'M', 0x0008, 0x0001);
  MakeMcb(0x0102, 'M', 0x0103, 0x0010);
  MakePsp(0x0103, 0x0103, 0x0114);
  MakeMcb(0x0113, 'M', 0x0103, envParagraphs);
  MakeEnvironment(0x0114, variables, "");
  uint16_t programEnv = static_cast<uint16_t>(0x0114 + envParagraphs + 1);
  MakeMcb(static_cast<uint16_t>(programEnv - 1), 'M', 0x0130, static_cast<uint16_t>(0x012F - programEnv));
  MakeEnvironment(programEnv, variables, "C:\\PICK_BAT.COM");
  MakeMcb(0x012F, 'Z', 0x0130, 0x9FFF - 0x0130);
  MakePsp(0x0130, 0x0103, programEnv);
  PC.FirstMcb = 0x0100;
  PC.OwnPsp = 0x0130;
}

// A primary shell, a secondary one that is its own parent, and the program.
void TwoShells() {
  MakeMcb(0x0100, 'M', 0x0008, 0x0001);
  MakeMcb(0x0102, 'M', 0x0103, 0x0010);
  MakePsp(0x0103, 0x0103, 0x0114);
  MakeMcb(0x0113, 'M', 0x0103, 0x0004);
  MakeEnvironment(0x0114, {"PATH=C:\\DOS", "COMSPEC=C:\\COMMAND.COM"}, "");
  MakeMcb(0x0118, 'M', 0x0119, 0x0010);
  MakePsp(0x0119, 0x0119, 0x012A);
  MakeMcb(0x0129, 'M', 0x0119, 0x0004);
  MakeEnvironment(0x012A, {"PATH=C:\\DOS", "B1=T"}, "");
  MakeMcb(0x012E, 'M', 0x0136, 0x0006);
  MakeEnvironment(0x012F, {"PATH=C:\\DOS"}, "C:\\PICK_BAT.COM");
  MakeMcb(0x0135, 'Z', 0x0136, 0x9FFF - 0x0136);
  MakePsp(0x0136, 0x0119, 0x012F);
  PC.FirstMcb = 0x0100;
  PC.OwnPsp = 0x0136;
}

// The shell's PSP below the first control block, as under DOSBox: only the parent links find it.
void ShellBelowChain() {
  MakePsp(0x0100, 0x0100, 0x0112);
  MakeMcb(0x0111, 'M', 0x0100, 0x0008);
  MakeEnvironment(0x0112, {"PATH=Z:\\", "COMSPEC=Z:\\COMMAND.COM", "BLASTER=A220 I7 D1 H5 T6"}, "");
  MakeMcb(0x011A, 'M', 0x0124, 0x0008);
  MakeEnvironment(0x011B, {"PATH=Z:\\"}, "C:\\PICK_BAT.COM");
  MakeMcb(0x0123, 'Z', 0x0124, 0x9FFF - 0x0124);
  MakePsp(0x0124, 0x0100, 0x011B);
  PC.FirstMcb = 0x0111;
  PC.OwnPsp = 0x0124;
}

// A shell whose PSP names no environment: its block lies directly behind the PSP's.
void EnvironmentBehindPsp() {
  MakeMcb(0x0100, 'M', 0x0008, 0x0001);
  MakeMcb(0x0102, 'M', 0x0103, 0x0010);
  MakePsp(0x0103, 0x0103, 0x0000);
  MakeMcb(0x0113, 'M', 0x0103, 0x0008);
  MakeEnvironment(0x0114, {"PATH=C:\\DOS", "A1=T", "A2=F"}, "");
  MakeMcb(0x011C, 'M', 0x0124, 0x0006);
  MakeEnvironment(0x011D, {"PATH=C:\\DOS"}, "C:\\PICK_BAT.COM");
  MakeMcb(0x0123, 'Z', 0x0124, 0x9FFF - 0x0124);
  MakePsp(0x0124, 0x0103, 0x011D);
  PC.FirstMcb = 0x0100;
  PC.OwnPsp = 0x0124;
}

void Write(const char* folder, const Seed& s, void (*layout)()) {
  Reset();
  layout();
  std::string bytes;
  bytes += static_cast<char>(s.Operation);
  bytes += static_cast<char>(s.Environments);
  bytes += static_cast<char>(s.Count - 1);
  for (int i = 0; i < 3; ++i) bytes += static_cast<char>(s.Marks >> (8 * i));
  for (uint16_t w : {PC.FirstMcb, PC.OwnPsp}) {
    bytes += static_cast<char>(w & 0xFF);
    bytes += static_cast<char>(w >> 8);
  }
  bytes += static_cast<char>(s.Name.size());
  bytes += s.Name;
  bytes += static_cast<char>(s.Value.size());
  bytes += s.Value;
  for (uint32_t at = kImage * 16u; at < kEnd * 16u; ++at) bytes += static_cast<char>(PC.Memory[at]);
  std::string path = std::string(folder) + "/" + s.File;
  FILE* f = fopen(path.c_str(), "wb");
  if (!f || fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || fclose(f) != 0) {
    perror(path.c_str());
    return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: memory_seeds FOLDER\n");
    return 2;
  }
  // Operations: 0 locate and find, 1 set, 2 delete, 3 publish, 4 clear, 5 clear all.
  // Environments: for 0..2 the block (master, command, current); for 3..5 option V (none, M, U, A, O).
  const char* f = argv[1];
  auto usual = [] { OneShell({"PATH=C:\\DOS", "COMSPEC=C:\\COMMAND.COM", "A1=T", "A10=F", "MENUA=x"}); };
  auto full = [] { OneShell({"PATH=C:\\DOS", "COMSPEC=C:\\COMMAND.COM", "FILL=" + std::string(80, 'x')}, 8); };
  Write(f, {"find", 0, 1, 1, 0, "a", ""}, usual);
  Write(f, {"set", 1, 1, 1, 0, "path", "C:\\BIN"}, usual);
  Write(f, {"delete", 2, 1, 1, 0, "A1", ""}, usual);
  Write(f, {"set-current", 1, 2, 1, 0, "X", "T"}, usual);
  Write(f, {"publish", 3, 0, 3, 0x2, "A", ""}, usual);
  Write(f, {"publish-all", 3, 3, 12, 0xFFF, "A", ""}, usual);
  Write(f, {"clear", 4, 0, 1, 0, "A-B", ""}, usual);
  Write(f, {"clear-all", 5, 3, 1, 0, "", ""}, usual);
  Write(f, {"full", 1, 1, 1, 0, "A", "T"}, full);
  Write(f, {"two-shells", 3, 3, 5, 0x15, "B", ""}, TwoShells);
  Write(f, {"below-chain", 3, 0, 2, 0x1, "Q", ""}, ShellBelowChain);
  Write(f, {"behind-psp", 5, 4, 1, 0, "", ""}, EnvironmentBehindPsp);
  return 0;
}
