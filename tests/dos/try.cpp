// pickbat_try BAT [KEYS]: runs a batch file of your own with the PICK_BAT.COM
// just built, in DOSBox (make try). Where a display exists, a DOSBox window
// opens with the batch file's folder as C:, PICK_BAT on the PATH (drive P:)
// and the batch file started; it stays open for more tries until EXIT.
// Headless, a copy of the folder runs: the keys named in KEYS are typed one by
// one, each once the one before has been taken, and every time PICK_BAT ends
// its screen and ERRORLEVEL are printed, at the end the batch file's own.
#include <stdio.h>
#include <stdlib.h>
#include <strings.h>
#include <filesystem>
#include <set>
#include <sstream>
#include "backend.h"  // Slurp, Spit
#include "platform/keys.h"
#include "process.h"
#include "runner.h"
#include "screen_text.h"

namespace fs = std::filesystem;

struct NamedKey {
  const char* Name;
  uint16_t Code;
};

static const NamedKey kNamedKeys[] = {
    {"Enter", kEnter},         {"Esc", kEsc},           {"Space", kSpace},         {"Tab", kTab},
    {"ShiftTab", kShiftTab},   {"Backspace", 0x0E08},   {"Up", kUp},               {"Down", kDown},
    {"Left", kLeft},           {"Right", kRight},       {"Home", kHome},           {"End", kEnd},
    {"PgUp", 0x4900},          {"PgDn", 0x5100},        {"Ins", kIns},             {"Del", kDel},
    {"F1", kF1},               {"F2", 0x3C00},          {"F3", 0x3D00},            {"F4", 0x3E00},
    {"F5", 0x3F00},            {"F6", 0x4000},          {"F7", 0x4100},            {"F8", 0x4200},
    {"F9", 0x4300},            {"F10", 0x4400},         {"Ctrl+Left", kCtrlLeft},  {"Ctrl+Right", kCtrlRight},
    {"Ctrl+Up", kCtrlUp},      {"Ctrl+Down", kCtrlDown}, {"Alt+Left", kAltLeft},   {"Alt+Right", kAltRight},
    {"Alt+Up", kAltUp},        {"Alt+Down", kAltDown},
};

// The scan codes of the US keyboard for the characters a word may type.
static uint16_t CharacterKey(unsigned char c) {
  static const char kRows[][14] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
  static const char kShifted[][14] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?"};
  static const uint8_t kFirstScan[] = {0x02, 0x10, 0x1E, 0x2B};
  for (int row = 0; row < 4; ++row)
    for (int i = 0; kRows[row][i]; ++i)
      if (kRows[row][i] == c || kShifted[row][i] == c) return static_cast<uint16_t>((kFirstScan[row] + i) << 8 | c);
  return c;  // another character: no key of its own, the character alone
}

// KEYS: words separated by blanks, each a character or a key's name.
static bool ParseKeys(const std::string& keys, std::vector<uint16_t>* codes, std::string* names) {
  std::istringstream in(keys);
  std::string word;
  while (in >> word) {
    if (word.size() == 1) {
      codes->push_back(CharacterKey(static_cast<unsigned char>(word[0])));
      *names += " " + word;
      continue;
    }
    const NamedKey* found = nullptr;
    for (const NamedKey& k : kNamedKeys)
      if (strcasecmp(k.Name, word.c_str()) == 0) found = &k;
    if (!found) {
      fprintf(stderr, "KEYS: \"%s\" is no key. A key is one character (a, 1, ?) or one of:\n ", word.c_str());
      for (const NamedKey& k : kNamedKeys) fprintf(stderr, " %s", k.Name);
      fprintf(stderr, "\n");
      return false;
    }
    codes->push_back(found->Code);
    *names += std::string(" ") + found->Name;
  }
  return true;
}

static bool IsDosName(const std::string& name) {
  size_t dot = name.find('.');
  std::string base = name.substr(0, dot), ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  return !base.empty() && base.size() <= 8 && ext.size() <= 3 && ext.find('.') == std::string::npos &&
         name.find(' ') == std::string::npos;
}

static std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return s;
}

// The batch file is called by its path: DOSBox takes HELP.BAT for its own
// HELP command, and so for every name of one of its commands.
static int RunInWindow(const fs::path& folder, const std::string& name) {
  fs::path dir = fs::absolute("build/try");
  fs::create_directories(dir / "bin");
  fs::copy_file(fs::path(DosBuildDir()) / "PICK_BAT.COM", dir / "bin" / "PICK_BAT.COM",
                fs::copy_options::overwrite_existing);
  std::string conf = "[autoexec]\n@ECHO OFF\nmount c \"" + folder.string() + "\" >NUL\nmount p \"" +
                     (dir / "bin").string() + "\" >NUL\nSET PATH=Z:\\;P:\\\nC:\nCLS\nCALL C:\\" + name +
                     "\nECHO.\nECHO PICK_BAT is on the PATH (drive P:). Run " + name +
                     " again,\nECHO or type EXIT to close DOSBox.\nECHO ON\n";
  Spit(dir / "dosbox.conf", conf);
  printf("A DOSBox window opens with %s as C: and runs %s.\n"
         "Files you make on the host while it runs appear after RESCAN. EXIT closes it.\n",
         folder.c_str(), name.c_str());
  fflush(stdout);
  ChildEnd end = RunChild({"dosbox", "-conf", (dir / "dosbox.conf").string()}, {}, dir / "dosbox.log", 24 * 3600, nullptr);
  if (end.Status != 0) {
    printf("DOSBox ended with status %d; its messages are in %s\n", end.Status, (dir / "dosbox.log").c_str());
    return 1;
  }
  return 0;
}

// The folder's files, but none that the run itself puts on C:.
static void CopyFolder(const fs::path& folder, DosCase* c) {
  std::set<std::string> taken = {"RUN.BAT", "EL.TXT", "SCREEN.BIN", "SET.TXT", "HUNG.BIN", "SHOTS.TXT"};
  for (const auto& entry : fs::directory_iterator(DosBuildDir()))
    if (entry.path().extension() == ".COM") taken.insert(Upper(entry.path().filename().string()));
  const uintmax_t kMostBytes = 16 << 20;
  uintmax_t bytes = 0;
  for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied);
       it != fs::recursive_directory_iterator(); ++it) {
    if (!it->is_regular_file()) continue;
    std::string relative = fs::relative(it->path(), folder).string();
    if (it.depth() == 0 && taken.count(Upper(relative))) {
      printf("Not copied: %s (a name the run needs for itself).\n", relative.c_str());
      continue;
    }
    bytes += it->file_size();
    if (bytes > kMostBytes) {
      printf("Not copied: %s and what follows (more than 16 MiB).\n", relative.c_str());
      return;
    }
    c->Files[relative] = Slurp(it->path());
  }
}

// The KEYS lines: at most 20 codes a line, so that a tail stays within 127
// characters. The last line installed hands its codes out first, so the
// lines go in from the last codes to the first.
static std::string KeyLines(const std::vector<uint16_t>& codes) {
  const size_t kPerLine = 20;
  const int kGapTicks = 18;  // a second with the buffer empty
  std::vector<std::string> lines;
  for (size_t at = 0; at < codes.size(); at += kPerLine) {
    std::vector<uint16_t> part(codes.begin() + at, codes.begin() + std::min(codes.size(), at + kPerLine));
    lines.push_back("KEYS /E " + std::to_string(kGapTicks) + KeyCodes(part) + "\n");
  }
  std::string s;
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) s += *line;
  return s;
}

static int RunHeadless(const fs::path& folder, const std::string& name, const std::vector<uint16_t>& codes,
                       const std::string& names) {
  DosCase c;
  CopyFolder(folder, &c);
  const char* seconds = getenv("TRY_SECONDS");
  c.TimeoutSeconds = seconds && atoi(seconds) > 0 ? atoi(seconds) : 60;
  c.Batch = "SHOTS C:\\SHOTS.TXT\n" + KeyLines(codes) + "CLS\nCALL C:\\" + name;
  printf("No display: running %s in DOSBox headless, typing%s.\n", name.c_str(),
         codes.empty() ? " nothing (give the keys in KEYS=\"...\")" : names.c_str());
  fflush(stdout);
  DosOutcome o = RunDos(c);
  const std::string& shots = o.Files["SHOTS.TXT"];
  const size_t kShot = 4003;
  for (size_t at = 0, n = 1; at + kShot <= shots.size(); at += kShot, ++n) {
    std::vector<uint8_t> screen(shots.begin() + at, shots.begin() + at + 4000);
    printf("\nPICK_BAT run %zu ended with ERRORLEVEL %d; the screen it left (cursor at column %d, row %d):\n%s", n,
           static_cast<uint8_t>(shots[at + 4002]), static_cast<uint8_t>(shots[at + 4000]) + 1,
           static_cast<uint8_t>(shots[at + 4001]) + 1, WithoutTrailingBlankRows(ScreenAsText(screen)).c_str());
  }
  if (shots.empty()) printf("\nPICK_BAT did not end during the run.\n");
  if (!o.Finished) {
    printf("\nDOSBox was still running after %d seconds (TRY_SECONDS sets the limit): waiting for a key that\n"
           "KEYS did not give? Its last screen:\n%s",
           c.TimeoutSeconds, WithoutTrailingBlankRows(o.Text()).c_str());
    return 1;
  }
  printf("\n%s ended with ERRORLEVEL %d; the screen at its end:\n%s", name.c_str(), o.ErrorLevel,
         WithoutTrailingBlankRows(o.Text()).c_str());
  return 0;
}

int main(int argc, char** argv) {
  if (argc < 2 || argv[1][0] == 0) {
    fprintf(stderr, "make try BAT=path/MENU.BAT [KEYS=\"Down Enter\"]\n");
    return 2;
  }
  fs::path bat = fs::absolute(argv[1]);
  if (!fs::is_regular_file(bat)) {
    fprintf(stderr, "no batch file %s\n", argv[1]);
    return 2;
  }
  std::string name = bat.filename().string();
  if (!IsDosName(name)) {
    fprintf(stderr, "%s is no DOS name: DOS names have at most 8 characters, a dot and 3 more\n", name.c_str());
    return 2;
  }
  std::vector<uint16_t> codes;
  std::string names;
  if (!ParseKeys(argc > 2 ? argv[2] : "", &codes, &names)) return 2;
  const char* display = getenv("DISPLAY");
  if (display && *display && codes.empty()) return RunInWindow(bat.parent_path(), name);
  return RunHeadless(bat.parent_path(), name, codes, names);
}
