// One headless QEMU PC (qemu-system-i386, no KVM) for an end-to-end run. The
// DOS ends it with C:\QEXIT through the debug exit port; a run still going at
// the time limit has its text screen read through the monitor first.
#pragma once
#include <filesystem>
#include <string>
#include <vector>
#include "backend.h"

// The machine without drives: display, network, serial port and LPT1 as the
// case asks (a printer prints into dir/LPT1.PRN), the exit port, the monitor.
std::vector<std::string> QemuMachine(const std::filesystem::path& dir, const DosCase& c);
// Runs the machine with its drive arguments added.
BackEndRun RunQemu(const std::filesystem::path& dir, const std::vector<std::string>& args, const DosCase& c);
