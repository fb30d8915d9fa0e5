// One headless QEMU PC (qemu-system-i386, no KVM) for an end-to-end run. The
// DOS ends it with C:\QEXIT through the debug exit port; a run still going at
// the time limit has its text screen read through the monitor first.
#pragma once
#include <filesystem>
#include <string>
#include <vector>
#include "backend.h"

// The machine without drives: display, network, serial port and LPT1 as the
// case asks (a printer prints into dir/LPT1.PRN), the exit port, the monitor
// (and a second one for a case's mouse steps).
std::vector<std::string> QemuMachine(const std::filesystem::path& dir, const DosCase& c);
// The boot floppy image named by the environment variable, else fallback.
std::filesystem::path BootImage(const char* variable, const char* fallback);
// The line that says a DOS's cases are skipped because its image is missing,
// or empty when it is there.
std::string MissingImage(const char* dos, const std::filesystem::path& image, const char* variable,
                         const char* what);
// Runs an mtools command; empty, or what went wrong.
std::string Mtools(const std::filesystem::path& dir, const std::vector<std::string>& argv);
// A copy of the boot floppy image at floppy with CONFIG.SYS and AUTOEXEC.BAT
// replaced; empty, or what went wrong.
std::string BootFloppy(const std::filesystem::path& dir, const std::filesystem::path& image,
                       const std::filesystem::path& floppy, const std::string& config, const std::string& autoexec);
// A connection to the monitor at socket, past its greeting; -1 when there is none.
int ConnectMonitor(const std::filesystem::path& socket);
// Gives the monitor a command and reads up to its next prompt; false when it went wrong.
bool MonitorSay(int fd, const std::string& command);
// Runs the machine with its drive arguments added, and carries out the case's
// mouse steps through the second monitor meanwhile.
BackEndRun RunQemu(const std::filesystem::path& dir, const std::vector<std::string>& args, const DosCase& c);
