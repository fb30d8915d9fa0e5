#include "qemu.h"
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <atomic>
#include <thread>
#include "monitor_pointer.h"
#include "process.h"

namespace fs = std::filesystem;

static const int kPoweredOff = 2 * 0x10 + 1;  // QEXIT writes 10h to the exit port

std::vector<std::string> QemuMachine(const fs::path& dir, const DosCase& c) {
  std::vector<std::string> args = {"qemu-system-i386", "-display", "none", "-nic", "none", "-m", "16",
                                   "-serial", "none", "-device", "isa-debug-exit,iobase=0xf4,iosize=0x04",
                                   "-monitor", "unix:" + (dir / "monitor").string() + ",server,nowait",
                                   "-debugcon", "file:" + (dir / "booted.log").string()};
  args.push_back("-parallel");
  args.push_back(c.Lpt1 == Printer::File ? "file:" + (dir / "LPT1.PRN").string() : "none");
  if (!c.Mouse.empty()) {
    args.push_back("-monitor");
    args.push_back("unix:" + (dir / "mouse").string() + ",server,nowait");
  }
  return args;
}

fs::path BootImage(const char* variable, const char* fallback) {
  const char* image = getenv(variable);
  return image && *image ? image : fallback;
}

// A clone used away from the shared folder has no image.
std::string MissingImage(const char* dos, const fs::path& image, const char* variable, const char* what) {
  if (fs::exists(image)) return "";
  return std::string(dos) + ": " + image.filename().string() + " not found: set " + variable + " to " + what;
}

std::string Mtools(const fs::path& dir, const std::vector<std::string>& argv) {
  ChildEnd end = RunChild(argv, {}, dir / "mtools.log", 20, nullptr);
  if (end.Status == 0) return "";
  return argv[0] + " failed: " + Slurp(dir / "mtools.log");
}

std::string BootFloppy(const fs::path& dir, const fs::path& image, const fs::path& floppy, const std::string& config,
                       const std::string& autoexec) {
  fs::copy_file(image, floppy);
  fs::permissions(floppy, fs::perms::owner_write, fs::perm_options::add);
  Spit(dir / "CONFIG.SYS", Crlf(config));
  Spit(dir / "AUTOEXEC.BAT", Crlf(autoexec));
  return Mtools(dir, {"mcopy", "-o", "-i", floppy.string(), (dir / "CONFIG.SYS").string(),
                      (dir / "AUTOEXEC.BAT").string(), "::"});
}

// Reads what the monitor says up to its next prompt.
static bool ToPrompt(int fd) {
  std::string seen;
  char buffer[512];
  while (seen.find("(qemu) ") == std::string::npos) {
    pollfd p = {fd, POLLIN, 0};
    if (poll(&p, 1, 3000) <= 0) return false;
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    seen.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

bool MonitorSay(int fd, const std::string& command) {
  std::string line = command + "\n";
  return write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ToPrompt(fd);
}

int ConnectMonitor(const fs::path& socketPath) {
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  std::string path = socketPath.string();
  if (path.size() < sizeof address.sun_path) {
    path.copy(address.sun_path, path.size());
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ToPrompt(fd)) return fd;
  }
  close(fd);
  return -1;
}

// Stops the machine and saves the BIOS data area and both text screens.
static void SaveScreen(const fs::path& dir) {
  int fd = ConnectMonitor(dir / "monitor");
  if (fd < 0) return;
  if (MonitorSay(fd, "stop"))
    MonitorSay(fd, "pmemsave 0x400 256 \"" + (dir / "bda.bin").string() + "\"") &&
        MonitorSay(fd, "pmemsave 0xb0000 4000 \"" + (dir / "mono.bin").string() + "\"") &&
        MonitorSay(fd, "pmemsave 0xb8000 4000 \"" + (dir / "colour.bin").string() + "\"");
  close(fd);
}

static std::string HungScreen(const fs::path& dir) {
  std::string bda = Slurp(dir / "bda.bin");
  if (bda.size() < 256) return "";
  std::string screen = Slurp(dir / (bda[0x49] == 7 ? "mono.bin" : "colour.bin"));
  if (screen.size() < 4000) return "";
  return screen + bda.substr(0x50, 2);
}

// Under heavy load the PC now and then stalls in the BIOS's floppy boot or
// on its first disk access, before AUTOEXEC.BAT runs C:\BOOTED: such a run
// has not tried the case, so it is tried again.
static const int kBootTries = 3;

BackEndRun RunQemu(const fs::path& dir, const std::vector<std::string>& args, const DosCase& c) {
  ChildEnd end;
  std::string stalls;
  bool mouseDone = false;
  std::string mouseLog;
  for (int attempt = 1;; ++attempt) {
    fs::remove(dir / "booted.log");
    std::atomic<bool> ended(false);
    std::thread mouse;
    mouseLog.clear();
    mouseDone = false;
    if (!c.Mouse.empty())
      mouse = std::thread([&] {
        MonitorPointer way(dir / "mouse", dir / "mouse.bin", ended);
        mouseDone = PerformMouseSteps(way, c.Mouse, c.TimeoutSeconds / 2, ended, &mouseLog);
      });
    end = RunChild(args, {}, dir / "qemu.log", c.TimeoutSeconds, [&] { SaveScreen(dir); });
    ended = true;
    if (mouse.joinable()) mouse.join();
    if (!end.TimedOut || !Slurp(dir / "booted.log").empty() || attempt == kBootTries) break;
    stalls += "the boot stalled (try " + std::to_string(attempt) + "); tried again\n";
  }
  BackEndRun run;
  run.Finished = !end.TimedOut && end.Status == kPoweredOff;
  run.TimedOut = end.TimedOut;
  run.Log = stalls + Slurp(dir / "qemu.log") + mouseLog;
  run.MouseDone = mouseDone;
  if (end.Signal) run.Log += "\nQEMU was ended by signal " + std::to_string(end.Signal);
  else if (!end.TimedOut && !run.Finished) run.Log += "\nQEMU ended with status " + std::to_string(end.Status);
  if (end.TimedOut) run.HungScreen = HungScreen(dir);
  run.Printed = Slurp(dir / "LPT1.PRN");
  return run;
}
