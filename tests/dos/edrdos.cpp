// The Enhanced DR-DOS kernel with SvarCOM as its shell (SvarDOS's pair) in
// QEMU: FreeDOS's boot with the DR-DOS floppy, the same C: as for FreeCOM.
#include "backend.h"
#include "freedos.h"
#include "qemu.h"

namespace fs = std::filesystem;

#ifndef EDRDOS_IMAGE
#define EDRDOS_IMAGE "../shared/edrdos/EDRDOS.IMG"
#endif

static fs::path Image() { return BootImage("PICK_BAT_EDRDOS_IMG", EDRDOS_IMAGE); }

static std::string Unavailable() {
  return MissingImage("Enhanced DR-DOS", Image(), "PICK_BAT_EDRDOS_IMG",
                      "an Enhanced DR-DOS boot floppy image with SvarCOM");
}

// SvarCOM knows no %ERRORLEVEL%, an IF drops its command's redirection, and
// a GOTO reads the batch file from its start, so that a chain of labels for
// every level takes seconds a reading. So LEVELHI.BAT finds the level's step
// of 8 and CALLs LEVELLO.BAT (as the MS-DOS runs have it) for the step's
// candidates; a batch file started without CALL would end every batch level.
static std::string LevelToFile(const std::string& file, int) { return "CALL C:\\LEVELHI.BAT " + file + "\n"; }

static std::string LevelHigh() {
  std::string s = "@ECHO OFF\n";
  for (int step = 0; step < 248; step += 8)
    s += "IF NOT ERRORLEVEL " + std::to_string(step + 8) + " GOTO S" + std::to_string(step) + "\n";
  s += "GOTO S248\n";
  for (int step = 0; step <= 248; step += 8) {
    s += ":S" + std::to_string(step) + "\nCALL C:\\LEVELLO.BAT %1";
    for (int n = step; n < step + 8; ++n) s += " " + std::to_string(n);
    s += "\nGOTO END\n";
  }
  return s + ":END\n";
}

// SvarCOM takes no path argument. /E:1024, /P as for FreeCOM.
static const char kShell[] = "SHELL=A:\\COMMAND.COM /E:1024 /P\n";

static BackEndRun Run(const fs::path& dir, const fs::path& drive, const DosCase& c) {
  Spit(drive / "LEVELHI.BAT", Crlf(LevelHigh()));
  Spit(drive / "LEVELLO.BAT", Crlf(LevelLow()));
  return RunFreeDos(dir, drive, c, kShell, {}, Image());
}

const DosBackEnd kEdrDosBackEnd = {DosKind::EdrDos, "edrdos", Unavailable, LevelToFile, Run};
