// The FreeDOS kernel booted in QEMU, with FreeCOM or another shell.
#pragma once
#include <filesystem>
#include <string>
#include <vector>
#include "backend.h"

// The boot floppy: PICK_BAT_FREEDOS_IMG, else the shared one.
std::filesystem::path FreeDosImage();
// Boots a copy of the floppy (image, a FreeDOS one unless given) with shell as
// CONFIG.SYS's SHELL line and the files copied onto it; otherwise as
// kFreeDosBackEnd's Run.
BackEndRun RunFreeDos(const std::filesystem::path& dir, const std::filesystem::path& drive, const DosCase& c,
                      const std::string& shell, const std::vector<std::filesystem::path>& files,
                      const std::filesystem::path& image = FreeDosImage());
