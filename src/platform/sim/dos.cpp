#include "../dos.h"
#include <ctype.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <map>
#include <string>
#include "sim.h"

using namespace sim;

// The codes INT 21h returns in AX with the carry flag set.
const uint16_t kFileNotFound = 0x02, kPathNotFound = 0x03, kTooManyOpenFiles = 0x04, kAccessDenied = 0x05,
               kInvalidHandle = 0x06, kInvalidDrive = 0x0F, kFailOnInt24 = 0x53;

static bool Fail(uint16_t code) {
  PC.DosError = code;
  return false;
}

static bool BadNameCharacter(char c) {
  return c == ':' || c == ' ' || c == '*' || c == '?' || static_cast<unsigned char>(c) < 0x20;
}

uint16_t DosVersion() { return PC.DosVersion; }

// A DOS path made absolute: drive, root backslash, upper case, "." and ".." resolved.
// 0, or the error DOS gives for the name: a path through an unknown drive, a
// directory with a character DOS refuses or ".." above the root is not found
// (3); such a character in the last part makes the file not found (2).
static uint16_t Absolute(const char* name, std::string* out) {
  std::string n(name);
  // DOS takes a slash for a backslash in paths; the host must never see one either.
  for (char& c : n) c = c == '/' ? '\\' : static_cast<char>(toupper(static_cast<unsigned char>(c)));
  char drive = PC.CurrentDrive;
  if (n.size() >= 2 && n[1] == ':') {
    drive = n[0];
    n = n.substr(2);
  }
  if (!PC.Drives.count(drive)) return kPathNotFound;
  std::string path = (!n.empty() && n[0] == '\\') ? n : ("\\" + PC.CurrentDir[drive] + (PC.CurrentDir[drive].empty() ? "" : "\\") + n);
  std::vector<std::string> parts;
  size_t i = 1;
  while (i <= path.size()) {
    size_t end = path.find('\\', i);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(i, end - i);
    for (char c : part)
      if (BadNameCharacter(c)) return end == path.size() ? kFileNotFound : kPathNotFound;
    if (part == "..") {
      if (parts.empty()) return kPathNotFound;
      parts.pop_back();
    } else if (part == "." || part.empty()) {
    } else {
      parts.push_back(part);
    }
    i = end + 1;
  }
  std::string result(1, drive);
  result += ":\\";
  for (size_t k = 0; k < parts.size(); ++k) result += (k ? "\\" : "") + parts[k];
  *out = result;
  return 0;
}

static std::string Host(const std::string& absolute) {
  std::string host = PC.Drives[absolute[0]];
  for (size_t i = 2; i < absolute.size(); ++i) host += absolute[i] == '\\' ? '/' : absolute[i];
  return host;
}

// An absolute name that does not exist: the file is missing, or already its directory.
static uint16_t Missing(const std::string& absolute) {
  struct stat st;
  std::string directory = Host(absolute.substr(0, absolute.rfind('\\') + 1));
  return stat(directory.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? kFileNotFound : kPathNotFound;
}

bool DosGetAttributes(const char* name, uint16_t* attributes) {
  std::string absolute;
  if (uint16_t error = Absolute(name, &absolute)) return Fail(error);
  struct stat st;
  if (stat(Host(absolute).c_str(), &st) != 0) return Fail(Missing(absolute));
  uint16_t a = S_ISDIR(st.st_mode) ? 0x10 : 0x20;
  auto extra = PC.ExtraAttributes.find(absolute);
  if (extra != PC.ExtraAttributes.end()) a = static_cast<uint16_t>(a | extra->second);
  *attributes = a;
  return true;
}

uint8_t DosCurrentDrive() { return static_cast<uint8_t>(PC.CurrentDrive - 'A'); }

// Drive 0 is the current drive.
bool DosCurrentDirectory(uint8_t drive, char* buffer) {
  char letter = drive == 0 ? PC.CurrentDrive : static_cast<char>('A' + drive - 1);
  if (!PC.Drives.count(letter)) return Fail(kInvalidDrive);
  std::string dir = PC.CurrentDir[letter];
  if (dir.size() > 64) dir.resize(64);
  strcpy(buffer, dir.c_str());
  return true;
}

struct OpenFile {
  FILE* Host;       // null for a character device
  uint16_t Info;    // what IOCTL 4400h reports for the handle
};
static std::map<uint16_t, OpenFile> Files;
static const uint16_t kPrinter = 4;
static uint16_t NextHandle = 5;

// Like DOS, a device name opens the device in any directory and with any
// extension: C:\WORK\NUL.BAT is NUL. The device information word of each.
static bool DeviceInfo(const std::string& absolute, uint16_t* info) {
  static const std::map<std::string, uint16_t> kDevices = {
      {"NUL", 0x8084}, {"CON", 0x80D3}, {"AUX", 0x80C0}, {"PRN", 0xA0C0}, {"CLOCK$", 0x8088},
      {"COM1", 0x80C0}, {"COM2", 0x80C0}, {"COM3", 0x80C0}, {"COM4", 0x80C0},
      {"LPT1", 0xA0C0}, {"LPT2", 0xA0C0}, {"LPT3", 0xA0C0}};
  std::string base = absolute.substr(absolute.rfind('\\') + 1);
  base = base.substr(0, base.find('.'));
  auto d = kDevices.find(base);
  if (d == kDevices.end()) return false;
  *info = d->second;
  return true;
}

bool DosOpenRead(const char* name, uint16_t* handle) {
  std::string absolute;
  if (uint16_t error = Absolute(name, &absolute)) return Fail(error);
  OpenFile open = {nullptr, 0};
  if (!DeviceInfo(absolute, &open.Info)) {
    struct stat st;
    std::string host = Host(absolute);
    if (stat(host.c_str(), &st) != 0) return Fail(Missing(absolute));
    if (S_ISDIR(st.st_mode)) return Fail(kAccessDenied);
    open.Host = fopen(host.c_str(), "rb");
    if (!open.Host) return Fail(errno == EMFILE || errno == ENFILE ? kTooManyOpenFiles : kAccessDenied);
    open.Info = static_cast<uint16_t>(absolute[0] - 'A');  // a file: bit 7 clear, the drive number
  }
  if (Files.empty()) NextHandle = 5;  // like DOS, free handles are given again
  *handle = NextHandle++;
  Files[*handle] = open;
  return true;
}

// LPT1 is the one thing the simulated PC opens for writing; its drives take no writes.
bool DosOpenWrite(const char* name, uint16_t* handle) {
  if (strcmp(name, "LPT1") != 0) {
    std::string absolute;
    if (uint16_t error = Absolute(name, &absolute)) return Fail(error);
    struct stat st;
    return Fail(stat(Host(absolute).c_str(), &st) != 0 ? Missing(absolute) : kAccessDenied);
  }
  if (PC.PrinterFails) return Fail(kFailOnInt24);
  *handle = kPrinter;
  return true;
}

bool DosRead(uint16_t handle, void* buffer, uint16_t count, uint16_t* got) {
  ++PC.ReadCalls;
  auto f = Files.find(handle);
  if (f == Files.end()) return Fail(kInvalidHandle);
  if (PC.FailReads) return Fail(kFailOnInt24);  // a disk error that the critical-error answer fails
  if (!f->second.Host) {
    // NUL (bit 2) is always at its end; the others wait for a line or a byte that never comes.
    if (!(f->second.Info & 0x04)) Advance(PC.TimeLimitMs - PC.NowMs + 1);
    *got = 0;
    return true;
  }
  if (PC.ReadChunk != 0 && count > PC.ReadChunk) count = PC.ReadChunk;
  *got = static_cast<uint16_t>(fread(buffer, 1, count, f->second.Host));
  return true;
}

// DOS's console output: characters at the BIOS cursor, scrolling on the last row.
static void ConsoleOut(char c) {
  auto put = [](uint8_t col, uint8_t row, uint8_t ch) { Poke(VideoSegment(), PageOffset(col, row), ch); };
  auto scroll = [] {
    uint16_t seg = VideoSegment(), base = PageOffset(0, 0), columns = TextColumns(), rows = TextRows();
    uint8_t attr = Peek(seg, static_cast<uint16_t>(PageOffset(PC.CursorColumn, static_cast<uint8_t>(rows - 1)) + 1));
    uint16_t kept = static_cast<uint16_t>((rows - 1) * columns), cells = static_cast<uint16_t>(rows * columns);
    for (uint16_t i = 0; i < kept; ++i)
      PokeW(seg, static_cast<uint16_t>(base + i * 2), PeekW(seg, static_cast<uint16_t>(base + (i + columns) * 2)));
    for (uint16_t i = kept; i < cells; ++i) PokeW(seg, static_cast<uint16_t>(base + i * 2), static_cast<uint16_t>((attr << 8) | ' '));
  };
  if (c == '\r') {
    PC.CursorColumn = 0;
  } else if (c == '\n') {
    if (PC.CursorRow + 1 < TextRows()) ++PC.CursorRow; else scroll();
  } else if (c == '\b') {
    if (PC.CursorColumn > 0) --PC.CursorColumn;
  } else {
    put(PC.CursorColumn, PC.CursorRow, static_cast<uint8_t>(c));
    if (++PC.CursorColumn == TextColumns()) {
      PC.CursorColumn = 0;
      if (PC.CursorRow + 1 < TextRows()) ++PC.CursorRow; else scroll();
    }
  }
}

bool DosWrite(uint16_t handle, const void* buffer, uint16_t count, uint16_t* written) {
  const char* bytes = static_cast<const char*>(buffer);
  if (handle == 1 && PC.WriteChunk != 0 && count > PC.WriteChunk) count = PC.WriteChunk;
  if (handle == kPrinter) {
    if (PC.PrinterFails) return Fail(kFailOnInt24);
    PC.Printer.append(bytes, count);
  } else if (handle == 1 || handle == 2) {
    (handle == 1 ? PC.Stdout : PC.Stderr).append(bytes, count);
    if (handle == 2 || !PC.StdoutRedirected)
      for (uint16_t i = 0; i < count; ++i) ConsoleOut(bytes[i]);
  } else {
    return Fail(kInvalidHandle);
  }
  *written = count;
  return true;
}

bool DosClose(uint16_t handle) {
  auto f = Files.find(handle);
  if (f == Files.end()) return handle == kPrinter || Fail(kInvalidHandle);
  if (f->second.Host) fclose(f->second.Host);
  Files.erase(f);
  return !PC.FailCloses || Fail(kFailOnInt24);
}

bool DosGetDeviceInfo(uint16_t handle, uint16_t* info) {
  auto f = Files.find(handle);
  if (f != Files.end()) {
    *info = f->second.Info;
    return true;
  }
  if (handle == 1) {
    *info = PC.StdoutRedirected ? 0x0002 : 0x80D3;  // a file on C:, or the console
    return true;
  }
  if (handle != kPrinter) return Fail(kInvalidHandle);
  *info = PC.PrinterDeviceInfo;
  return true;
}

bool DosSetDeviceInfo(uint16_t handle, uint16_t info) {
  if (handle != kPrinter) return Fail(kInvalidHandle);
  PC.PrinterDeviceInfo = info;
  return true;
}

// With BREAK ON, DOS looks for a Ctrl-C waiting in the keyboard at every call
// above 0Ch (here: those the window's loops make). It takes the key, echoes
// "^C" and a line end at the cursor, without scrolling, and calls INT 23h,
// which the program answers by going on.
static void CheckBreak() {
  if (!PC.BreakChecks || PC.NextKey >= PC.Keys.size() || PC.Keys[PC.NextKey].first > PC.NowMs ||
      (PC.Keys[PC.NextKey].second & 0xFF) != 0x03)
    return;
  ++PC.NextKey;
  for (const char* c = "^C\r\n"; *c != 0; ++c) {
    if (*c == '\r') {
      PC.CursorColumn = 0;
    } else if (*c == '\n') {
      if (PC.CursorRow + 1 < TextRows()) ++PC.CursorRow;
    } else {
      Poke(VideoSegment(), PageOffset(PC.CursorColumn, PC.CursorRow), static_cast<uint8_t>(*c));
      if (PC.CursorColumn + 1 < TextColumns()) ++PC.CursorColumn;
    }
  }
}

DosTime DosGetTime() {
  CheckBreak();
  uint32_t seconds = PC.StartHour * 3600u + PC.StartMinute * 60u + PC.StartSecond + PC.NowMs / 1000;
  seconds %= 86400;
  DosTime t = {static_cast<uint8_t>(seconds / 3600), static_cast<uint8_t>(seconds / 60 % 60), static_cast<uint8_t>(seconds % 60),
               static_cast<uint8_t>(PC.NowMs / 10 % 100)};
  return t;
}

DosDate DosGetDate() {
  CheckBreak();
  uint32_t days = (PC.StartHour * 3600u + PC.StartMinute * 60u + PC.StartSecond + PC.NowMs / 1000) / 86400;
  DosDate d = {PC.Year, PC.Month, static_cast<uint8_t>(PC.Day + days)};
  return d;
}

bool DosCaseMapAvailable() { return PC.CaseMap; }

bool FourDosInstalled() { return PC.FourDos; }

uint8_t DosCaseMapCall(uint8_t character) {
  auto m = PC.CaseMapTable.find(character);
  return m == PC.CaseMapTable.end() ? character : m->second;
}

void DosIdle() { Advance(1); }

void DosSuspendBreakChecks() {
  PC.UserBreakChecks = PC.BreakChecks;
  PC.BreakChecks = false;
}

void DosExit(uint8_t status) {
  PC.BreakChecks = PC.UserBreakChecks;
  for (auto& f : Files)
    if (f.second.Host) fclose(f.second.Host);
  Files.clear();
  throw Exit{status};
}
