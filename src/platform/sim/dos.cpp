#include "../dos.h"
#include <ctype.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <map>
#include <string>
#include "sim.h"

using namespace sim;

uint16_t DosVersion() { return PC.DosVersion; }

// A DOS path made absolute: drive, root backslash, upper case, "." and ".." resolved.
// False for names DOS would refuse (blanks, a colon in the middle, an unknown drive).
static bool Absolute(const char* name, std::string* out) {
  std::string n(name);
  // DOS takes a slash for a backslash in paths; the host must never see one either.
  for (char& c : n) c = c == '/' ? '\\' : static_cast<char>(toupper(static_cast<unsigned char>(c)));
  char drive = PC.CurrentDrive;
  if (n.size() >= 2 && n[1] == ':') {
    drive = n[0];
    n = n.substr(2);
  }
  if (!PC.Drives.count(drive)) return false;
  for (char c : n)
    if (c == ':' || c == ' ' || c == '*' || c == '?' || static_cast<unsigned char>(c) < 0x20) return false;
  std::string path = (!n.empty() && n[0] == '\\') ? n : ("\\" + PC.CurrentDir[drive] + (PC.CurrentDir[drive].empty() ? "" : "\\") + n);
  std::vector<std::string> parts;
  size_t i = 1;
  while (i <= path.size()) {
    size_t end = path.find('\\', i);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(i, end - i);
    if (part == "..") {
      if (parts.empty()) return false;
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
  return true;
}

static std::string Host(const std::string& absolute) {
  std::string host = PC.Drives[absolute[0]];
  for (size_t i = 2; i < absolute.size(); ++i) host += absolute[i] == '\\' ? '/' : absolute[i];
  return host;
}

bool DosGetAttributes(const char* name, uint16_t* attributes) {
  std::string absolute;
  if (!Absolute(name, &absolute)) return false;
  struct stat st;
  if (stat(Host(absolute).c_str(), &st) != 0) return false;
  uint16_t a = S_ISDIR(st.st_mode) ? 0x10 : 0x20;
  auto extra = PC.ExtraAttributes.find(absolute);
  if (extra != PC.ExtraAttributes.end()) a = static_cast<uint16_t>(a | extra->second);
  *attributes = a;
  return true;
}

uint8_t DosCurrentDrive() { return static_cast<uint8_t>(PC.CurrentDrive - 'A'); }

bool DosCurrentDirectory(uint8_t drive, char* buffer) {
  char letter = static_cast<char>('A' + drive - 1);
  if (drive == 0 || !PC.Drives.count(letter)) return false;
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
  if (!Absolute(name, &absolute)) return false;
  OpenFile open = {nullptr, 0};
  if (!DeviceInfo(absolute, &open.Info)) {
    struct stat st;
    std::string host = Host(absolute);
    if (stat(host.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    open.Host = fopen(host.c_str(), "rb");
    if (!open.Host) return false;
    open.Info = static_cast<uint16_t>(absolute[0] - 'A');  // a file: bit 7 clear, the drive number
  }
  if (Files.empty()) NextHandle = 5;  // like DOS, free handles are given again
  *handle = NextHandle++;
  Files[*handle] = open;
  return true;
}

bool DosOpenWrite(const char* name, uint16_t* handle) {
  if (strcmp(name, "LPT1") != 0 || PC.PrinterFails) return false;
  *handle = kPrinter;
  return true;
}

bool DosRead(uint16_t handle, void* buffer, uint16_t count, uint16_t* got) {
  ++PC.ReadCalls;
  auto f = Files.find(handle);
  if (f == Files.end() || PC.FailReads) return false;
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

// DOS's console output: characters at the BIOS cursor, scrolling on row 25.
static void ConsoleOut(char c) {
  auto put = [](uint8_t col, uint8_t row, uint8_t ch) { Poke(VideoSegment(), PageOffset(col, row), ch); };
  auto scroll = [] {
    uint16_t seg = VideoSegment(), base = PageOffset(0, 0);
    uint8_t attr = Peek(seg, static_cast<uint16_t>(PageOffset(PC.CursorColumn, 24) + 1));
    for (uint16_t i = 0; i < 24 * 80; ++i) PokeW(seg, static_cast<uint16_t>(base + i * 2), PeekW(seg, static_cast<uint16_t>(base + (i + 80) * 2)));
    for (uint16_t i = 24 * 80; i < 2000; ++i) PokeW(seg, static_cast<uint16_t>(base + i * 2), static_cast<uint16_t>((attr << 8) | ' '));
  };
  if (c == '\r') {
    PC.CursorColumn = 0;
  } else if (c == '\n') {
    if (PC.CursorRow < 24) ++PC.CursorRow; else scroll();
  } else if (c == '\b') {
    if (PC.CursorColumn > 0) --PC.CursorColumn;
  } else {
    put(PC.CursorColumn, PC.CursorRow, static_cast<uint8_t>(c));
    if (++PC.CursorColumn == 80) {
      PC.CursorColumn = 0;
      if (PC.CursorRow < 24) ++PC.CursorRow; else scroll();
    }
  }
}

bool DosWrite(uint16_t handle, const void* buffer, uint16_t count, uint16_t* written) {
  const char* bytes = static_cast<const char*>(buffer);
  if (handle == kPrinter) {
    if (PC.PrinterFails) return false;
    PC.Printer.append(bytes, count);
  } else if (handle == 1 || handle == 2) {
    (handle == 1 ? PC.Stdout : PC.Stderr).append(bytes, count);
    if (handle == 2 || !PC.StdoutRedirected)
      for (uint16_t i = 0; i < count; ++i) ConsoleOut(bytes[i]);
  } else {
    return false;
  }
  *written = count;
  return true;
}

bool DosClose(uint16_t handle) {
  auto f = Files.find(handle);
  if (f == Files.end()) return handle == kPrinter;
  if (f->second.Host) fclose(f->second.Host);
  Files.erase(f);
  return !PC.FailCloses;
}

bool DosGetDeviceInfo(uint16_t handle, uint16_t* info) {
  auto f = Files.find(handle);
  if (f != Files.end()) {
    *info = f->second.Info;
    return true;
  }
  if (handle != kPrinter) return false;
  *info = PC.PrinterDeviceInfo;
  return true;
}

bool DosSetDeviceInfo(uint16_t handle, uint16_t info) {
  if (handle != kPrinter) return false;
  PC.PrinterDeviceInfo = info;
  return true;
}

DosTime DosGetTime() {
  uint32_t seconds = PC.StartHour * 3600u + PC.StartMinute * 60u + PC.StartSecond + PC.NowMs / 1000;
  seconds %= 86400;
  DosTime t = {static_cast<uint8_t>(seconds / 3600), static_cast<uint8_t>(seconds / 60 % 60), static_cast<uint8_t>(seconds % 60),
               static_cast<uint8_t>(PC.NowMs / 10 % 100)};
  return t;
}

DosDate DosGetDate() {
  uint32_t days = (PC.StartHour * 3600u + PC.StartMinute * 60u + PC.StartSecond + PC.NowMs / 1000) / 86400;
  DosDate d = {PC.Year, PC.Month, static_cast<uint8_t>(PC.Day + days)};
  return d;
}

bool DosCaseMapAvailable() { return PC.CaseMap; }

uint8_t DosCaseMapCall(uint8_t character) {
  auto m = PC.CaseMapTable.find(character);
  return m == PC.CaseMapTable.end() ? character : m->second;
}

void DosIdle() { Advance(1); }

void DosExit(uint8_t status) {
  for (auto& f : Files)
    if (f.second.Host) fclose(f.second.Host);
  Files.clear();
  throw Exit{status};
}
