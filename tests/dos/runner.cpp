#include "runner.h"
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

#ifndef DOS_TOOLS_DIR
#define DOS_TOOLS_DIR "build/dos"
#endif

std::string DosBuildDir() {
  const char* dir = getenv("PICK_BAT_DOS_DIR");
  return dir ? dir : DOS_TOOLS_DIR;
}

static std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

static void Spit(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

static std::string Crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += "\r\n";
    else out += c;
  }
  if (!text.empty() && text.back() != '\n') out += "\r\n";
  return out;
}

// A descending chain of IF ERRORLEVEL ... GOTO, which runs no program and so
// keeps the level; DOSBox opens a redirection even when its IF is false.
static std::string LevelReadBack() {
  std::string s;
  std::vector<int> levels;
  for (int n = 1; n <= 29; ++n) levels.push_back(n);
  for (int n : {90, 91, 100, 101}) levels.push_back(n);
  std::vector<int> tops = {102, 92, 30};  // first values of the gaps: unexpected levels
  s += "IF ERRORLEVEL 102 GOTO LOTHER\n";
  for (int i = static_cast<int>(levels.size()) - 1; i >= 0; --i) {
    int n = levels[i];
    if (n == 91) s += "IF ERRORLEVEL 92 GOTO LOTHER\n";
    if (n == 29) s += "IF ERRORLEVEL 30 GOTO LOTHER\n";
    s += "IF ERRORLEVEL " + std::to_string(n) + " GOTO L" + std::to_string(n) + "\n";
  }
  s += "ECHO 0>C:\\EL.TXT\nGOTO DONE\n";
  for (int n : levels) s += ":L" + std::to_string(n) + "\nECHO " + std::to_string(n) + ">C:\\EL.TXT\nGOTO DONE\n";
  s += ":LOTHER\nECHO 999>C:\\EL.TXT\n:DONE\nSCRDUMP C:\\SCREEN.BIN\nSET>C:\\SET.TXT\n";
  return s;
}

DosOutcome RunDos(const DosCase& c) {
  char pattern[] = "/tmp/pickbat-dos-XXXXXX";
  fs::path dir = mkdtemp(pattern);
  fs::path drive = dir / "c";
  fs::create_directories(drive);
  for (const char* tool : {"PICK_BAT.COM", "KEYS.COM", "SCRDUMP.COM"})
    fs::copy_file(fs::path(DosBuildDir()) / tool, drive / tool);
  for (const auto& f : c.Files) {
    fs::create_directories((drive / f.first).parent_path());
    Spit(drive / f.first, f.second);
  }
  Spit(drive / "RUN.BAT", Crlf("@ECHO OFF\n" + c.Batch) + Crlf(LevelReadBack()));
  std::string conf =
      "[sdl]\nautolock=false\n[dosbox]\nmemsize=16\n[cpu]\ncycles=max\n[mixer]\nnosound=true\n"
      "[speaker]\npcspeaker=false\n[serial]\nserial1=disabled\nserial2=disabled\n"
      "[autoexec]\nmount c \"" + drive.string() + "\"\nc:\ncall RUN.BAT\nexit\n";
  Spit(dir / "dosbox.conf", conf);
  // DOSBox keeps a settings file under HOME: give it one of its own.
  std::string env = "HOME='" + dir.string() + "' ";
  if (!(c.Visible && getenv("DISPLAY"))) env += "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ";
  std::string command = env + "timeout -s KILL " + std::to_string(c.TimeoutSeconds) + " dosbox -conf '" +
                        (dir / "dosbox.conf").string() + "' -noconsole >'" + (dir / "dosbox.log").string() + "' 2>&1";
  int rc = system(command.c_str());
  DosOutcome out;
  out.Finished = rc == 0;
  out.Log = Slurp(dir / "dosbox.log");
  std::string level = Slurp(drive / "EL.TXT");
  if (!level.empty()) out.ErrorLevel = atoi(level.c_str());
  std::string screen = Slurp(drive / "SCREEN.BIN");
  if (screen.size() >= 4002) {
    out.Screen.assign(screen.begin(), screen.begin() + 4000);
    out.CursorColumn = static_cast<uint8_t>(screen[4000]) + 1;
    out.CursorRow = static_cast<uint8_t>(screen[4001]) + 1;
  }
  out.Set = Slurp(drive / "SET.TXT");
  for (const auto& entry : fs::directory_iterator(drive)) {
    std::string name = entry.path().filename().string();
    for (char& ch : name) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
    if (entry.is_regular_file() && name.size() > 4 && name.substr(name.size() - 4) == ".TXT") out.Files[name] = Slurp(entry.path());
  }
  if (!getenv("PICK_BAT_KEEP")) fs::remove_all(dir);
  return out;
}

uint8_t DosOutcome::Char(int column, int row) const {
  return Screen.empty() ? 0 : Screen[((row - 1) * 80 + (column - 1)) * 2];
}
uint8_t DosOutcome::Attr(int column, int row) const {
  return Screen.empty() ? 0 : Screen[((row - 1) * 80 + (column - 1)) * 2 + 1];
}
std::string DosOutcome::Row(int row) const {
  std::string s;
  for (int c = 1; c <= 80; ++c) s += static_cast<char>(Char(c, row));
  return s;
}
std::string DosOutcome::Text() const { return ScreenAsText(Screen); }

bool DosOutcome::HasVariable(const std::string& assignment) const {
  std::istringstream in(Set);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == assignment) return true;
  }
  return false;
}

std::string KeyCodes(const std::vector<uint16_t>& codes) {
  std::string s;
  char buffer[8];
  for (uint16_t code : codes) {
    snprintf(buffer, sizeof buffer, " %04X", code);
    s += buffer;
  }
  return s;
}

std::string ScreenAsText(const std::vector<uint8_t>& screen) {
  if (screen.size() < 4000) return "(no screen)\n";
  std::string s;
  for (int r = 0; r < 25; ++r) {
    for (int c = 0; c < 80; ++c) {
      uint8_t ch = screen[(r * 80 + c) * 2];
      switch (ch) {
        case 0xD5: s += "╒"; break;
        case 0xB8: s += "╕"; break;
        case 0xD4: s += "╘"; break;
        case 0xBE: s += "╛"; break;
        case 0xCD: s += "═"; break;
        case 0xB3: s += "│"; break;
        case 0x11: s += "◄"; break;
        case 0xD9: s += "┘"; break;
        case 0x04: s += "♦"; break;
        default: s += (ch >= 0x20 && ch < 0x7F) ? static_cast<char>(ch) : ' ';
      }
    }
    s += '\n';
  }
  return s;
}
