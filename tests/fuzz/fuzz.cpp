/*
 * Puts the simulated PC back to one start state, turns fuzz input into keys and clicks, runs the
 * program and aborts at the first broken rule. StartMachine has to come first in a run, because it
 * clears the allowed ranges and start pages that PutStartByte, ScriptUser and AllowWrites then add
 * to. Expected mirrors the memory the run began with, for the memory check to compare with
 * sim::PC. The menu and environment checks judge what the run left behind.
 */
#include "fuzz.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <algorithm>
#include <bitset>
#include <filesystem>
#include <vector>
#include "run/settings.h"
#include "ui/clock.h"
#include "ui/menulines.h"
#include "ui/menuwindow.h"
#include "ui/placement.h"
#include "menufile/menu.h"
#include "platform/keys.h"

namespace fuzz {

void Fail(const std::string& rule) {
  fprintf(stderr, "\nbroken rule: %s\n", rule.c_str());
  abort();
}

uint8_t Reader::Byte() {
  if (Size == 0) return 0;
  --Size;
  return *Data++;
}

uint16_t Reader::Word() {
  // A statement of its own, since the order of two calls in one expression is not fixed: 34h 12h
  // gives 1234h.
  uint8_t low = Byte();
  return static_cast<uint16_t>(low | (Byte() << 8));
}

std::string Reader::Counted() {
  // min takes Size by reference, so it sees the size after Byte took the length: 5 with 3 bytes
  // left gives 3.
  size_t n = std::min<size_t>(Byte(), Size);
  std::string s(reinterpret_cast<const char*>(Data), n);
  Data += n;
  Size -= n;
  return s;
}

std::string Reader::Until(uint8_t end) {
  const uint8_t* at = static_cast<const uint8_t*>(memchr(Data, end, Size));
  size_t n = at ? static_cast<size_t>(at - Data) : Size;
  std::string s(reinterpret_cast<const char*>(Data), n);
  size_t taken = at ? n + 1 : n;
  Data += taken;
  Size -= taken;
  return s;
}

std::string Reader::Rest() {
  std::string s(reinterpret_cast<const char*>(Data), Size);
  Data += Size;
  Size = 0;
  return s;
}

namespace {

const uint32_t kMemory = 1u << 20;
const uint32_t kPage = 4096;

struct Range {
  uint32_t Start, Length;
};

sim::Machine Base;       // the whole start machine
sim::Machine BaseState;  // the same without its memory, cheap to copy
std::vector<uint8_t> Expected;  // the memory this run started with
std::bitset<256> StartPages;    // the pages where it differs from Base
std::vector<Range> Allowed;

// A range in linear memory, split where it passes the end of the 1 MiB.
void AddRange(std::vector<Range>& to, uint32_t start, uint32_t length) {
  start &= kMemory - 1;
  // With this limit two pieces are enough and the sum cannot overflow: 20h bytes from FFFF0h
  // become 10h there and 10h at 0.
  if (length > kMemory) length = kMemory;
  if (start + length > kMemory) {
    to.push_back({start, kMemory - start});
    to.push_back({0, start + length - kMemory});
  } else if (length != 0) {
    to.push_back({start, length});
  }
}

void Compare(uint32_t from, uint32_t to) {
  // An empty or reversed span passes: the caller gives one when allowed ranges overlap. Once
  // memcmp has found a difference, the loop below needs no end test.
  if (to <= from || memcmp(&sim::PC.Memory[from], &Expected[from], to - from) == 0) return;
  while (sim::PC.Memory[from] == Expected[from]) ++from;
  char where[120];
  snprintf(where, sizeof where, "memory outside the located blocks stays as it was (%05Xh: %02Xh, was %02Xh)", from,
           sim::PC.Memory[from], Expected[from]);
  Fail(where);
}

}  // namespace

void StartMachine(void (*build)()) {
  // Only the first call uses build; later calls restore that machine whatever they pass.
  static bool built = false;
  if (!built) {
    sim::Reset();
    // Drive C: in memory where the host offers it: a run writes its batch file.
    static char folder[] = "/dev/shm/pickbat-fuzz-XXXXXX";
    if (mkdtemp(folder)) {
      sim::PC.Drives['C'] = folder;
      atexit([] { std::filesystem::remove_all(folder); });
    }
    build();
    Base = sim::PC;
    Base.PagesWritten.reset();
    BaseState = Base;
    BaseState.Memory = std::vector<uint8_t>();
    Expected = Base.Memory;
    built = true;
  } else {
    // PutStartByte writes to memory directly, so its pages are tracked apart and joined here. Read
    // this before the assignment below, which clears PagesWritten.
    std::bitset<256> changed = StartPages | sim::PC.PagesWritten;
    for (uint32_t p = 0; p < 256; ++p) {
      if (!changed[p]) continue;
      memcpy(&sim::PC.Memory[p * kPage], &Base.Memory[p * kPage], kPage);
      memcpy(&Expected[p * kPage], &Base.Memory[p * kPage], kPage);
    }
    std::vector<uint8_t> memory;
    // The restored memory is set aside because the assignment would replace it with BaseState's
    // empty vector; swapping also saves copying 1 MiB.
    memory.swap(sim::PC.Memory);
    sim::PC = BaseState;
    sim::PC.Memory.swap(memory);
  }
  StartPages.reset();
  Allowed.clear();
  AllowWrites(0xB8000, 4000);
  AllowWrites(0xB0000, 4000);
  // These variables live outside the simulated memory, so restoring pages does not reset them, and
  // CheckMenu could judge an earlier run's menu.
  Settings = MenuSettings();
  Menu.Count = 0;
  MenuWidth = 0;
}

void PutStartByte(uint32_t linear, uint8_t value) {
  linear &= kMemory - 1;
  sim::PC.Memory[linear] = Expected[linear] = value;
  StartPages.set(linear / kPage);
}

void AllowWrites(uint32_t linear, uint32_t length) { AddRange(Allowed, linear, length); }

void AllowBlock(const EnvBlock& block) {
  if (block.Segment != 0) AllowWrites(static_cast<uint32_t>(block.Segment) << 4, block.Size);
}

// Only the pages the run wrote into can differ.
void CheckMemoryOutsideAllowed() {
  std::vector<Range> allowed = Allowed;
  std::sort(allowed.begin(), allowed.end(), [](const Range& a, const Range& b) { return a.Start < b.Start; });
  for (uint32_t p = 0; p < 256; ++p) {
    if (!sim::PC.PagesWritten[p]) continue;
    uint32_t at = p * kPage, end = at + kPage;
    for (const Range& r : allowed) {
      if (r.Start >= end) break;
      Compare(at, std::min(r.Start, end));
      // max keeps the position from going back when a range lies inside an earlier one. On page
      // B8000h the screen's 4000 bytes move it to B8FA0h, so the rest of the page is still
      // compared.
      at = std::max(at, r.Start + r.Length);
    }
    Compare(at, end);
  }
}

void ScriptUser(Reader& in) {
  // With y, A, W and 1: hot keys of the seeds' menus.
  static const uint16_t kKeys[] = {kEnter, kEsc,   kSpace,    kTab, kDown, kUp,    kHome,    kEnd,
                                   kIns,   kDel,   kCtrlRight, kCtrlLeft, kCtrlDown, kCtrlUp, 0x1579, 0x1E41,
                                   0x1157, 0x0231, kShiftTab, kF1, kLeft, kRight, kAltLeft, kAltDown};
  static const uint8_t kButtons[] = {1, 2, 4, 3, 5, 6, 7, 1};
  uint8_t kind = in.Byte();
  if (kind & 0x08) sim::PC.MouseInstalled = false;
  if (kind & 0x10) sim::PC.VideoMode = 7;
  if (kind & 0x20) PutStartByte(0x496, 0x10);
  if (kind & 0x40) sim::PC.DosVersion = 0x020A;
  uint32_t at = 0;
  for (uint8_t i = 0; i < (kind & 7); ++i, at += 300) {
    uint8_t b = in.Byte();
    if (b & 0x80) {
      // Sixteen values spread over rows 1 to 25: 7 gives 1 + 168 / 15 = 12. The release comes 100
      // ms after the press, before the next event is due.
      uint8_t row = static_cast<uint8_t>(1 + (b & 15) * 24 / 15);
      sim::AddMouse(at, 40, row, kButtons[(b >> 4) & 7]);
      sim::AddMouse(at + 100, 40, row, 0);
    } else {
      // The 24 keys repeat, so 19h (25) gives kEsc; an input that has run out gives 0, kEnter.
      sim::AddKey(kKeys[b % (sizeof kKeys / sizeof kKeys[0])], at);
    }
  }
  // Sixteen Enters, the last 32768 seconds after the script. The time limit lies beyond it, so a
  // wait for one of them is not taken for a hang.
  for (uint32_t t = 1000; t < 40000000; t *= 2) sim::AddKey(kEnter, at + t);
  sim::PC.TimeLimitMs = 100000000;
}

int RunProgram(const std::string& tail) {
  sim::Result r;
  // The command tail's half of the PSP: with the PSP at 0337h, 033F0h to 0346Fh.
  AllowWrites((static_cast<uint32_t>(sim::PC.OwnPsp) << 4) + 0x80, 0x80);
  try {
    r = sim::Start(tail);
  } catch (const sim::Hang&) {
    Fail("the program ends by itself (it still ran at the time limit)");
  }
  int s = r.Status;
  bool documented = (s >= 0 && s <= 23) || (s >= 25 && s <= 30) || s == 90 || s == 91;
  Check(documented, "the exit status is a documented code (it was " + std::to_string(s) + ")");
  return s;
}

static bool HotKeyChar(char c) { return c == 0 || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

void CheckMenu() {
  const MenuSettings& s = Settings;
  Check(s.BatchFileName.Length <= 78, "the batch file name keeps 78 characters");
  Check(TitleClock.DatePicture.Length <= 40 && TitleClock.TimePicture.Length <= 40, "the clock pictures keep 40 characters");
  if (MenuWidth != 0) Check(MenuWidth >= 15 && MenuWidth <= 76, "MenuWidth is 15..76");
  uint8_t n = ItemCount();
  if (n == 0) return;
  Check(n <= 23, "a menu has 1..23 items");
  for (uint8_t k = 0; k <= n; ++k) Check(MenuItem(k).Length <= MenuWidth, "every menu line fits MenuWidth");
  for (uint8_t i = 1; i <= n; ++i) {
    char c = Menu.HotKeys[i];
    Check(HotKeyChar(c), "a hot key is a digit, a capital or none");
    // Compares each pair once; 0 means no hot key and may repeat.
    for (uint8_t j = 1; j < i && c != 0; ++j) Check(Menu.HotKeys[j] != c, "no two items share a hot key");
  }
  Check(CurrentLine >= 1 && CurrentLine <= n, "the highlighted line is an item");
  const FramedWindow& w = MenuWindow;
  Check(w.InteriorLeft() >= 2 && w.InteriorTop() >= 2 && w.InteriorRight() <= 79 && w.InteriorBottom() <= 24,
        "the window's frame lies on the screen");
  // Two columns wider than the text: at the limits, 76 makes 78 inside and 80 with the frame, and
  // 23 items make 25 rows, the whole screen.
  Check(w.InteriorRight() - w.InteriorLeft() + 1 == MenuWidth + 2 && w.InteriorBottom() - w.InteriorTop() + 1 == n,
        "the window is as large as the menu");
}

// The null pointer ends the list. No value here is a lone T or F, so CheckEnvironments cannot
// mistake one for a menu variable.
const char* const kStartVariables[] = {
    "PATH=C:\\DOS;C:\\BATS", "COMSPEC=C:\\COMMAND.COM", "PROMPT=$P$G", "NAME=World", "SELF=%SELF%", "HALF=50%",
    "LONG=a long value of more than eighty characters, so that an expanded line must be cut at eighty characters",
    nullptr};
sim::Layout StartLayout;

// DOS, one shell with 512 bytes of environment, the program's copy of it and
// the program's PSP in the chain's last block.
void BuildStandardMachine() {
  std::vector<std::string> variables;
  for (const char* const* v = kStartVariables; *v; ++v) variables.push_back(*v);
  // CheckEnvironments finds the blocks through this layout, so its segments must match those
  // below. A control block sits one paragraph before its block, and the next follows at segment +
  // 1 + size: 0300h + 1 + 20h = 0321h.
  StartLayout = {0x0201, 0x0301, 0x0322, 0x0337};
  sim::MakeMcb(0x0100, 'M', 0x0008, 0x00FF);
  sim::MakeMcb(0x0200, 'M', 0x0201, 0x00FF);
  sim::MakePsp(0x0201, 0x0201, 0x0301);
  sim::MakeMcb(0x0300, 'M', 0x0201, 0x0020);
  sim::MakeEnvironment(0x0301, variables, "");
  sim::MakeMcb(0x0321, 'M', 0x0337, 0x0014);
  sim::MakeEnvironment(0x0322, variables, "C:\\UTIL\\PICK_BAT.COM");
  sim::MakeMcb(0x0336, 'Z', 0x0337, 0x9FFF - 0x0337);
  sim::MakePsp(0x0337, 0x0201, 0x0322);
  sim::PC.FirstMcb = 0x0100;
  sim::PC.OwnPsp = 0x0337;
  sim::MakeDirectory("C:\\BATS");
}

static EnvBlock BlockAt(uint16_t segment) {
  // The control block's word at offset 3 counts paragraphs: 20h gives 512 bytes.
  EnvBlock b = {segment, static_cast<uint16_t>(sim::PeekW(static_cast<uint16_t>(segment - 1), 3) * 16)};
  return b;
}

static bool MenuVariable(const std::string& s) {
  return s.size() >= 3 && s[s.size() - 2] == '=' && (s.back() == 'T' || s.back() == 'F');
}

void CheckEnvironments() {
  for (uint16_t segment : {StartLayout.ShellEnv, StartLayout.ProgramEnv}) {
    EnvBlock b = BlockAt(segment);
    Check(EnvUsedLength(b) < b.Size, "an environment keeps its closing empty string");
    std::vector<std::string> strings = sim::EnvironmentStrings(b.Segment, b.Size);
    const char* const* start = kStartVariables;
    for (const std::string& s : strings) {
      // start moves on only at a match, so menu variables may stand in between. After a lost or
      // swapped variable it stays put, and the next start variable fails as no menu variable; a
      // loss at the end shows after the loop.
      if (*start && s == *start) ++start;
      else Check(MenuVariable(s), "an environment holds only its own variables and menu variables (" + s + ")");
    }
    Check(*start == nullptr, "every variable of the environment stays, in its order");
  }
}

}  // namespace fuzz
