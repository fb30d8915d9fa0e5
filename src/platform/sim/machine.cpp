#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include "../../driver/setup.h"
#include "../bios.h"
#include "../dosblocks.h"
#include "../toolkit/toolkit.h"
#include "sim.h"

namespace sim {

Machine PC;

static std::string TempRoot() {
  static std::string root;
  if (root.empty()) {
    char pattern[] = "/tmp/pickbat-sim-XXXXXX";
    char* made = mkdtemp(pattern);
    if (!made) throw std::runtime_error("cannot make a temporary folder");
    root = made;
    atexit([] { std::filesystem::remove_all(root); });
  }
  return root;
}

static int Counter = 0;

// The bounds of the program's uncleared buffers (UNCLEARED in platform/memory.h).
extern "C" uint8_t __start_pickbat_uncleared[], __stop_pickbat_uncleared[];

// Not zero, and not what the last run left: a buffer read before it is
// written shows here as it would on DOS.
__attribute__((no_sanitize("address"))) static void FillUncleared() {
  for (uint8_t* p = __start_pickbat_uncleared; p != __stop_pickbat_uncleared; ++p) *p = kUnclearedPattern;
}

void Reset() {
  PC = Machine();
  FillUncleared();
  std::string folder = TempRoot() + "/c" + std::to_string(++Counter);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  PC.Drives['C'] = folder;
  PC.CurrentDir['C'] = "";
  PokeW(kBiosData, kBdaEquipment, 0x0020);  // an 80-column colour display
  Poke(kBiosData, kBdaVideoMode, 3);
  SetTextGeometry(80, 25);
  // A VGA BIOS: its CRTC, its copy of the CGA's mode control, its save tables in its ROM.
  PokeW(kBiosData, kBdaCrtcPort, 0x3D4);
  Poke(kBiosData, kBdaModeControl, 0x29);
  PokeW(kBiosData, kBdaSaveTables, 0x2E8F);
  PokeW(kBiosData, kBdaSaveTables + 2, 0xC000);
  FillScreen(0x0720);
}

void UseOldAdapter(bool monochrome) {
  PC.VideoMode = monochrome ? 7 : 3;
  PC.ModeControlPort = monochrome ? 0x3B8 : 0x3D8;
  PokeW(kBiosData, kBdaEquipment, monochrome ? 0x0030 : 0x0020);
  Poke(kBiosData, kBdaVideoMode, PC.VideoMode);
  Poke(kBiosData, kBdaLastRow, 0);
  PokeW(kBiosData, kBdaCrtcPort, monochrome ? 0x3B4 : 0x3D4);
  Poke(kBiosData, kBdaModeControl, 0x29);
  PokeW(kBiosData, kBdaSaveTables, 0);
  PokeW(kBiosData, kBdaSaveTables + 2, 0);
  FillScreen(0x0720);
}

std::string HostFolder(char drive) { return PC.Drives.at(drive); }

static std::string HostPathOf(const std::string& dosPath) {
  char drive = static_cast<char>(toupper(dosPath.at(0)));
  std::string rest = dosPath.substr(2);
  std::string host = HostFolder(drive);
  for (char c : rest) host += (c == '\\') ? '/' : static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return host;
}

static std::string UpperPath(const std::string& s) {
  std::string u;
  for (char c : s) u += static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return u;
}

void PutFile(const std::string& dosPath, const std::string& bytes) {
  std::string host = HostPathOf(dosPath);
  std::filesystem::create_directories(std::filesystem::path(host).parent_path());
  std::ofstream out(host, std::ios::binary);
  out << bytes;
}

void MakeDirectory(const std::string& dosPath) { std::filesystem::create_directories(HostPathOf(dosPath)); }

void SetAttributes(const std::string& dosPath, uint16_t bits) { PC.ExtraAttributes[UpperPath(dosPath)] = bits; }

static uint32_t Linear(uint16_t segment, uint16_t offset) { return ((static_cast<uint32_t>(segment) << 4) + offset) & 0xFFFFF; }
void Poke(uint16_t segment, uint16_t offset, uint8_t value) {
  uint32_t at = Linear(segment, offset);
  PC.PagesWritten[at >> 12] = true;
  PC.Memory[at] = value;
}
void PokeW(uint16_t segment, uint16_t offset, uint16_t value) {
  Poke(segment, offset, static_cast<uint8_t>(value));
  Poke(segment, static_cast<uint16_t>(offset + 1), static_cast<uint8_t>(value >> 8));
}
uint8_t Peek(uint16_t segment, uint16_t offset) {
  uint32_t at = Linear(segment, offset);
  ++PC.MemoryReads;
  if (PC.ReadLog) PC.ReadLog->push_back(at);
  return PC.Memory[at];
}
uint16_t PeekW(uint16_t segment, uint16_t offset) {
  return static_cast<uint16_t>(Peek(segment, offset) | (Peek(segment, static_cast<uint16_t>(offset + 1)) << 8));
}

void MakeMcb(uint16_t segment, char signature, uint16_t owner, uint16_t paragraphs) {
  Poke(segment, kMcbSignatureAt, static_cast<uint8_t>(signature));
  PokeW(segment, kMcbOwnerAt, owner);
  PokeW(segment, kMcbSizeAt, paragraphs);
}

void MakePsp(uint16_t segment, uint16_t parent, uint16_t environment) {
  Poke(segment, 0, 0xCD);
  Poke(segment, 1, 0x20);
  PokeW(segment, kPspParentAt, parent);
  PokeW(segment, kPspEnvironmentAt, environment);
}

void MakeEnvironment(uint16_t segment, const std::vector<std::string>& strings, const std::string& programPath) {
  uint16_t at = 0;
  for (const std::string& s : strings) {
    for (char c : s) Poke(segment, at++, static_cast<uint8_t>(c));
    Poke(segment, at++, 0);
  }
  Poke(segment, at++, 0);
  PokeW(segment, at, 1);
  at = static_cast<uint16_t>(at + 2);
  for (char c : programPath) Poke(segment, at++, static_cast<uint8_t>(c));
  Poke(segment, at, 0);
}

std::vector<std::string> EnvironmentStrings(uint16_t segment, uint16_t size) {
  std::vector<std::string> out;
  uint16_t at = 0;
  while (at < size && Peek(segment, at) != 0) {
    std::string s;
    while (at < size && Peek(segment, at) != 0) s += static_cast<char>(Peek(segment, at++));
    out.push_back(s);
    ++at;
  }
  return out;
}

Layout StandardMemory(const std::vector<std::string>& variables, uint16_t shellEnvBytes, const std::string& programPath) {
  Layout l;
  uint16_t envParagraphs = static_cast<uint16_t>((shellEnvBytes + 15) / 16);
  MakeMcb(0x0100, kMcbMiddle, 0x0008, 0x00FF);
  MakeMcb(0x0200, kMcbMiddle, 0x0201, 0x00FF);
  l.ShellPsp = 0x0201;
  l.ShellEnv = 0x0301;
  MakePsp(l.ShellPsp, l.ShellPsp, l.ShellEnv);
  MakeMcb(0x0300, kMcbMiddle, l.ShellPsp, envParagraphs);
  MakeEnvironment(l.ShellEnv, variables, "");
  uint16_t next = static_cast<uint16_t>(0x0300 + envParagraphs + 1);
  size_t bytes = programPath.size() + 4;
  for (const std::string& v : variables) bytes += v.size() + 1;
  uint16_t programParagraphs = static_cast<uint16_t>(std::max<size_t>(0x21, (bytes + 64 + 15) / 16));  // room for a few variables
  // The program's control block follows its environment; its PSP follows that.
  uint16_t programMcb = static_cast<uint16_t>(next + programParagraphs + 1);
  uint16_t programPsp = static_cast<uint16_t>(programMcb + 1);
  MakeMcb(next, kMcbMiddle, programPsp, programParagraphs);
  l.ProgramEnv = static_cast<uint16_t>(next + 1);
  MakeEnvironment(l.ProgramEnv, variables, programPath);
  MakeMcb(programMcb, kMcbLast, programPsp, static_cast<uint16_t>(0x9FFF - programPsp));
  l.ProgramPsp = programPsp;
  MakePsp(programPsp, l.ShellPsp, l.ProgramEnv);
  PC.FirstMcb = 0x0100;
  PC.OwnPsp = programPsp;
  return l;
}

static uint16_t EnvironmentLength(const std::vector<std::string>& strings) {
  size_t used = 0;
  for (const std::string& s : strings) used += s.size() + 1;
  return static_cast<uint16_t>(used);
}

// A SvarCOM resident part's PSP in the block at mcb, of 7Bh paragraphs.
static void SvarComResident(uint16_t mcb, char signature, uint16_t env, const std::vector<std::string>& variables) {
  uint16_t psp = static_cast<uint16_t>(mcb + 1);
  MakeMcb(mcb, signature, psp, 0x7B);
  const char name[8] = {'S', 'V', 'A', 'R', 'C', 'O', 'M', 0};
  for (uint16_t i = 0; i < 8; ++i) Poke(mcb, static_cast<uint16_t>(kMcbNameAt + i), static_cast<uint8_t>(name[i]));
  MakePsp(psp, psp, env);
  const uint16_t signatureWords[4] = {0x1983, 0x1985, 0x2017, 0x2019};
  for (uint16_t i = 0; i < 4; ++i) PokeW(psp, static_cast<uint16_t>(0x100 + 2 * i), signatureWords[i]);
  const std::string stack = "XXX  SVARCOM RMOD BY MATEUSZ VISTE  ";
  for (size_t i = 0; i < stack.size(); ++i) Poke(psp, static_cast<uint16_t>(0x18C + i), static_cast<uint8_t>(stack[i]));
  uint16_t at = 0, comspec = 0;
  for (const std::string& v : variables) {
    if (v.compare(0, 8, "COMSPEC=") == 0) comspec = static_cast<uint16_t>(at + 8);
    at = static_cast<uint16_t>(at + v.size() + 1);
  }
  PokeW(psp, kSvarComComspecWord, comspec);
  const std::string fallback = "A:\\COMMAND.COM";
  for (size_t i = 0; i <= fallback.size(); ++i)
    Poke(psp, static_cast<uint16_t>(kSvarComComspecWord + 2 + i), static_cast<uint8_t>(fallback.c_str()[i]));
}

SvarComLayout SvarComMemory(const std::vector<std::string>& variables, bool secondary,
                            const std::vector<std::string>& secondaryVariables, uint16_t secondaryEnvBytes) {
  SvarComLayout l = {};
  MakeMcb(0x0100, kMcbMiddle, 0x0008, 0x00FF);
  l.Primary = 0x9F45;
  l.PrimaryEnv = 0x9F04;
  SvarComResident(0x9F44, kMcbLast, l.PrimaryEnv, variables);
  MakeMcb(0x9F03, kMcbMiddle, l.Primary, 0x40);
  for (uint16_t i = 0; i < 1024; ++i) Poke(l.PrimaryEnv, i, 0);
  MakeEnvironment(l.PrimaryEnv, variables, "");
  PokeW(l.PrimaryEnv, static_cast<uint16_t>(EnvironmentLength(variables) + 1), 0);  // SvarCOM's has no trailer
  uint16_t parent = l.Primary;
  std::vector<std::string> copied = variables;
  uint16_t next = 0x0200;
  if (secondary) {
    // Its environment low, then the program's; its resident part just below the primary's blocks.
    uint16_t paragraphs = static_cast<uint16_t>((secondaryEnvBytes + 15) / 16);
    l.Secondary = 0x9E64;
    l.SecondaryEnv = static_cast<uint16_t>(next + 1);
    MakeMcb(next, kMcbMiddle, l.Secondary, paragraphs);
    for (uint16_t i = 0; i < secondaryEnvBytes; ++i) Poke(l.SecondaryEnv, i, 0);
    MakeEnvironment(l.SecondaryEnv, secondaryVariables, "");
    PokeW(l.SecondaryEnv, static_cast<uint16_t>(EnvironmentLength(secondaryVariables) + 1), 0);
    next = static_cast<uint16_t>(next + paragraphs + 1);
    SvarComResident(0x9E63, kMcbMiddle, l.SecondaryEnv, secondaryVariables);
    MakeMcb(0x9EDF, kMcbMiddle, 0, 0x23);  // free, up to the primary's environment
    parent = l.Secondary;
    copied = secondaryVariables;
  }
  const uint16_t envParagraphs = 0x21;
  MakeMcb(next, kMcbMiddle, static_cast<uint16_t>(next + envParagraphs + 2), envParagraphs);
  l.ProgramEnv = static_cast<uint16_t>(next + 1);
  MakeEnvironment(l.ProgramEnv, copied, "C:\\UTIL\\PICK_BAT.COM");
  uint16_t programMcb = static_cast<uint16_t>(next + envParagraphs + 1);
  l.ProgramPsp = static_cast<uint16_t>(programMcb + 1);
  uint16_t below = secondary ? 0x9E63 : 0x9F03;
  MakeMcb(programMcb, kMcbMiddle, l.ProgramPsp, static_cast<uint16_t>(below - programMcb - 1));
  MakePsp(l.ProgramPsp, parent, l.ProgramEnv);
  PC.FirstMcb = 0x0100;
  PC.OwnPsp = l.ProgramPsp;
  return l;
}

void AddKey(uint16_t code, uint32_t atMs) { PC.Keys.push_back({atMs, code}); }

void AddKeys(const std::string& characters, uint32_t atMs) {
  for (char c : characters) AddKey(static_cast<uint8_t>(c), atMs);
}

void AddMouse(uint32_t atMs, uint8_t column, uint8_t row, uint8_t buttons) { PC.Mouse.push_back({atMs, column, row, buttons}); }

void Advance(uint32_t ms) {
  PC.NowMs += ms;
  if (PC.NowMs > PC.TimeLimitMs) throw Hang();
}

Result Start(const std::string& tail) {
  FillUncleared();
  if (PC.OwnPsp == 0) StandardMemory({"PATH=C:\\DOS", "COMSPEC=C:\\COMMAND.COM"});
  std::string t = tail.size() > 126 ? tail.substr(0, 126) : tail;
  Poke(PC.OwnPsp, kPspTailAt, static_cast<uint8_t>(PC.FourDos ? tail.size() : t.size()));
  for (size_t i = 0; i < t.size(); ++i) Poke(PC.OwnPsp, static_cast<uint16_t>(kPspTailAt + 1 + i), static_cast<uint8_t>(t[i]));
  Poke(PC.OwnPsp, static_cast<uint16_t>(kPspTailAt + 1 + t.size()), 0x0D);
  Result r;
  try {
    ToolkitStart();
    RunProgram();
  } catch (const Exit& e) {
    r.Status = e.Status;
  }
  r.Screen = ScreenText();
  return r;
}

void SetTextGeometry(uint8_t columns, uint8_t rows) {
  PokeW(kBiosData, kBdaColumns, columns);
  Poke(kBiosData, kBdaLastRow, static_cast<uint8_t>(rows - 1));
}

uint8_t TextColumns() { return static_cast<uint8_t>(PeekW(kBiosData, kBdaColumns)); }
uint8_t TextRows() {
  uint8_t last = Peek(kBiosData, kBdaLastRow);
  return last == 0 ? 25 : static_cast<uint8_t>(last + 1);
}

uint16_t VideoSegment() { return PC.VideoMode == 7 ? 0xB000 : 0xB800; }
uint16_t PageOffset(uint8_t column, uint8_t row) {
  return static_cast<uint16_t>(PeekW(kBiosData, kBdaPageOffset) + (row * TextColumns() + column) * 2);
}

uint16_t Cell(uint8_t column, uint8_t row) {
  return PeekW(VideoSegment(), PageOffset(static_cast<uint8_t>(column - 1), static_cast<uint8_t>(row - 1)));
}
uint8_t Char(uint8_t column, uint8_t row) { return static_cast<uint8_t>(Cell(column, row)); }
uint8_t Attr(uint8_t column, uint8_t row) { return static_cast<uint8_t>(Cell(column, row) >> 8); }

std::string Row(uint8_t row) {
  std::string s;
  for (unsigned c = 1; c <= TextColumns(); ++c) s += static_cast<char>(Char(static_cast<uint8_t>(c), row));
  return s;
}

std::string RowText(uint8_t row, uint8_t from, uint8_t count) { return Row(row).substr(from - 1, count); }

static const char* Unicode(uint8_t c) {
  switch (c) {
    case 0xD5: return "╒"; case 0xB8: return "╕"; case 0xD4: return "╘"; case 0xBE: return "╛";
    case 0xCD: return "═"; case 0xB3: return "│"; case 0x11: return "◄"; case 0xD9: return "┘";
    case 0x04: return "♦"; case 0x00: return " ";
    default: break;
  }
  static char one[2];
  one[0] = (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
  one[1] = 0;
  return one;
}

std::string ScreenText() {
  std::string s;
  for (unsigned r = 1; r <= TextRows(); ++r) {
    for (unsigned c = 1; c <= TextColumns(); ++c) s += Unicode(Char(static_cast<uint8_t>(c), static_cast<uint8_t>(r)));
    s += '\n';
  }
  return s;
}

void FillScreen(uint16_t cell) {
  unsigned cells = TextColumns() * TextRows();
  for (unsigned i = 0; i < cells; ++i) PokeW(VideoSegment(), static_cast<uint16_t>(PeekW(kBiosData, kBdaPageOffset) + i * 2), cell);
}

}  // namespace sim
