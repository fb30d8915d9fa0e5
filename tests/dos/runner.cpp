#include "runner.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "backend.h"

namespace fs = std::filesystem;

#ifndef DOS_TOOLS_DIR
#define DOS_TOOLS_DIR "build/dos"
#endif

#ifndef CTMOUSE_EXE
#define CTMOUSE_EXE "../shared/ctmouse/CTMOUSE.EXE"
#endif

static fs::path CuteMouse() {
  const char* exe = getenv("PICK_BAT_CTMOUSE_EXE");
  return exe && *exe ? exe : CTMOUSE_EXE;
}

std::string DosBuildDir() {
  const char* dir = getenv("PICK_BAT_DOS_DIR");
  return dir ? dir : DOS_TOOLS_DIR;
}

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void Spit(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

std::string Crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += "\r\n";
    else out += c;
  }
  if (!text.empty() && text.back() != '\n') out += "\r\n";
  return out;
}

std::string DosTool(const std::string& name) { return Slurp(fs::path(DosBuildDir()) / name); }

static const DosBackEnd& BackEnd() {
  const char* name = getenv("PICK_BAT_DOS");
  for (const DosBackEnd* dos : {&kFreeDosBackEnd, &kFourDosBackEnd, &kMsDosBackEnd, &kDosBoxXBackEnd, &kEdrDosBackEnd})
    if (name && strcmp(name, dos->Name) == 0) return *dos;
  return kDosBoxBackEnd;
}

DosKind CurrentDos() { return BackEnd().Kind; }

// PICK_BAT_DOS=dosbox-cga and the like: DOSBox with that machine=.
std::string DosBoxMachine() {
  const char* name = getenv("PICK_BAT_DOS");
  return name && strncmp(name, "dosbox-", 7) == 0 ? name + 7 : "";
}

Adapter CurrentAdapter() {
  static const std::pair<const char*, Adapter> kMachines[] = {{"ega", Adapter::Ega},       {"cga", Adapter::Cga},
                                                              {"hercules", Adapter::Hercules}, {"tandy", Adapter::Tandy},
                                                              {"pcjr", Adapter::PcJr}};
  for (const auto& m : kMachines)
    if (DosBoxMachine() == m.first) return m.second;
  return Adapter::Vga;
}

uint8_t PairAttr(uint8_t colour, uint8_t mono) { return CurrentAdapter() == Adapter::Hercules ? mono : colour; }
const char* DosName() { return BackEnd().Name; }
std::string DosUnavailable() { return BackEnd().Unavailable(); }

// A clone used away from the shared folder has no driver for the QEMU machines.
std::string MouseDriverUnavailable() {
  if (BackEnd().OwnMouseDriver || fs::exists(CuteMouse())) return "";
  return "CuteMouse: " + CuteMouse().filename().string() +
         " not found: set PICK_BAT_CTMOUSE_EXE to CuteMouse's CTMOUSE.EXE";
}

std::string LevelToFile(const std::string& file) {
  static int tag = 0;
  return BackEnd().LevelToFile(file, ++tag);
}

static std::string UpperName(const fs::path& p) {
  std::string name = p.filename().string();
  for (char& ch : name) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
  return name;
}

// Some DOSes write names in lower case on the host: look files up by their DOS name.
static std::map<std::string, fs::path> DriveFiles(const fs::path& drive) {
  std::map<std::string, fs::path> files;
  for (const auto& entry : fs::directory_iterator(drive))
    if (entry.is_regular_file()) files[UpperName(entry.path())] = entry.path();
  return files;
}

// SCRDUMP's layout: the cells, the cursor, the blink register, the BIOS's
// copy of the mode control register and, on a screen other than 80 x 25, its
// columns and rows. A hung run's screen has the first two parts of an 80 x
// 25 screen.
int BlinkingOf(const std::string& scrdump) {
  size_t cells = scrdump.size() == 4004 ? 4000 : scrdump.size() - 6;
  if (scrdump.size() < 4004) return -1;
  switch (CurrentAdapter()) {
    case Adapter::Vga: return (static_cast<uint8_t>(scrdump[cells + 2]) & 0x08) ? 1 : 0;
    case Adapter::Ega:
    case Adapter::PcJr: return -1;
    default: return (static_cast<uint8_t>(scrdump[cells + 3]) & 0x20) ? 1 : 0;
  }
}

void ReadScreenDump(const std::string& screen, DosOutcome& out) {
  int columns = 80, rows = 25;
  if (screen.size() > 4004) {
    columns = static_cast<uint8_t>(screen[screen.size() - 2]);
    rows = static_cast<uint8_t>(screen[screen.size() - 1]);
    if (static_cast<size_t>(columns * rows * 2 + 6) != screen.size()) return;
  }
  size_t cells = static_cast<size_t>(columns * rows * 2);
  if (screen.size() < cells + 2) return;
  out.Columns = columns;
  out.Rows = rows;
  out.Screen.assign(screen.begin(), screen.begin() + cells);
  out.CursorColumn = static_cast<uint8_t>(screen[cells]) + 1;
  out.CursorRow = static_cast<uint8_t>(screen[cells + 1]) + 1;
  out.Blinking = BlinkingOf(screen);
}

DosOutcome RunDos(const DosCase& c) {
  const DosBackEnd& dos = BackEnd();
  DosOutcome out;
  std::string why = dos.Unavailable();
  if (!why.empty()) {
    out.Log = why;
    return out;
  }
  char pattern[] = "/tmp/pickbat-dos-XXXXXX";
  fs::path dir = mkdtemp(pattern);
  fs::path drive = dir / "c";
  fs::create_directories(drive);
  for (const auto& entry : fs::directory_iterator(DosBuildDir()))
    if (entry.path().extension() == ".COM") fs::copy_file(entry.path(), drive / entry.path().filename());
  for (const auto& f : c.Files) {
    fs::create_directories((drive / f.first).parent_path());
    Spit(drive / f.first, f.second);
  }
  // The driver's two lines go into a file, so that the screen is as without it.
  std::string mouse;
  if ((c.MouseDriver || !c.Mouse.empty()) && !dos.OwnMouseDriver && fs::exists(CuteMouse())) {
    fs::copy_file(CuteMouse(), drive / "CTMOUSE.EXE");
    mouse = "@C:\\CTMOUSE.EXE /3 > C:\\CTMOUSE.LOG\n";
  }
  // PICK_BAT_CLOCK=hh:mm:ss sets the DOS time before every case (23:59:58 takes them across midnight).
  const char* clock = getenv("PICK_BAT_CLOCK");
  bool tools = c.Processor.empty();
  std::string start = clock && tools ? std::string("@CLOCK ") + clock + "\n" : "";
  // The "@" keeps 4DOS from writing SCRDUMP's line into the environment as
  // CMDLINE, and takes away the CMDLINE of the program before: SET shows the
  // variables the case left, as under the other shells.
  Spit(drive / "RUN.BAT", Crlf("@ECHO OFF\n" + start + mouse + c.Batch) + Crlf(dos.LevelToFile("C:\\EL.TXT", 0)) +
                              Crlf(std::string(tools ? "@SCRDUMP C:\\SCREEN.BIN\n" : "") + "SET>C:\\SET.TXT"));
  BackEndRun run = dos.Run(dir, drive, c);
  out.Finished = run.Finished;
  out.Log = run.Log;
  out.Printed = run.Printed;
  out.MouseDone = run.MouseDone;
  std::map<std::string, fs::path> files = DriveFiles(drive);
  auto file = [&](const char* name) { return files.count(name) ? Slurp(files[name]) : std::string(); };
  if (!mouse.empty()) out.Log += "\nCuteMouse: " + file("CTMOUSE.LOG");
  std::string level = file("EL.TXT");
  if (!level.empty()) out.ErrorLevel = atoi(level.c_str());
  ReadScreenDump(run.TimedOut ? run.HungScreen : file("SCREEN.BIN"), out);
  if (run.TimedOut)
    out.Log += std::string("\n") + dos.Name + " did not end within " + std::to_string(c.TimeoutSeconds) +
               " s; its last screen:\n" + ScreenAsText(out.Screen);
  out.Set = file("SET.TXT");
  for (const auto& f : files) {
    const std::string& name = f.first;
    if (name.size() > 4 && name.substr(name.size() - 4) == ".TXT") out.Files[name] = Slurp(f.second);
  }
  if (!getenv("PICK_BAT_KEEP")) fs::remove_all(dir);
  return out;
}

static bool OnScreen(const DosOutcome& o, int column, int row) {
  return !o.Screen.empty() && column >= 1 && column <= o.Columns && row >= 1 && row <= o.Rows;
}
uint8_t DosOutcome::Char(int column, int row) const {
  return OnScreen(*this, column, row) ? Screen[((row - 1) * Columns + (column - 1)) * 2] : 0;
}
uint8_t DosOutcome::Attr(int column, int row) const {
  return OnScreen(*this, column, row) ? Screen[((row - 1) * Columns + (column - 1)) * 2 + 1] : 0;
}
std::string DosOutcome::Row(int row) const {
  std::string s;
  for (int c = 1; c <= Columns; ++c) s += static_cast<char>(Char(c, row));
  return s;
}
std::string DosOutcome::Text() const { return ScreenAsText(Screen, Columns, Rows); }

bool HasLine(const std::string& text, const std::string& wanted) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == wanted) return true;
  }
  return false;
}

std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) out.push_back(line);
  }
  return out;
}

std::vector<std::string> InShellOrder(std::vector<std::string> lines) {
  if (CurrentDos() == DosKind::EdrDos)
    std::stable_partition(lines.begin(), lines.end(), [](const std::string& l) { return l.compare(0, 8, "COMSPEC=") != 0; });
  return lines;
}

bool DosOutcome::HasVariable(const std::string& assignment) const { return HasLine(Set, assignment); }

std::string KeyCodes(const std::vector<uint16_t>& codes) {
  std::string s;
  char buffer[8];
  for (uint16_t code : codes) {
    snprintf(buffer, sizeof buffer, " %04X", code);
    s += buffer;
  }
  return s;
}

std::string ScreenAsText(const std::vector<uint8_t>& screen, int columns, int rows) {
  if (screen.size() < static_cast<size_t>(columns * rows * 2)) return "(no screen)\n";
  std::string s;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      uint8_t ch = screen[(r * columns + c) * 2];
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
