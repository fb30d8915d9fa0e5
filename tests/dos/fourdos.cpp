// 4DOS 7.50 as the shell on the FreeDOS kernel in QEMU: the FreeDOS floppy
// with 4DOS.COM and its 4DOS.INI copied on, the same C: as for FreeCOM.
#include "freedos.h"
#include "qemu.h"

namespace fs = std::filesystem;

#ifndef FOURDOS_COM
#define FOURDOS_COM "../shared/4dos/4DOS.COM"
#endif

static fs::path Shell() { return BootImage("PICK_BAT_4DOS_COM", FOURDOS_COM); }

static std::string Unavailable() {
  std::string why = MissingImage("4DOS", FreeDosImage(), "PICK_BAT_FREEDOS_IMG", "a FreeDOS boot floppy image");
  return why.empty() ? MissingImage("4DOS", Shell(), "PICK_BAT_4DOS_COM", "4DOS.COM of 4DOS 7.50") : why;
}

// 4DOS has no %ERRORLEVEL%: %? is the exit code of the last external program.
static std::string LevelToFile(const std::string& file, int) { return "ECHO %?>" + file + "\n"; }

// 4DOS swaps its transient part out while a program runs; with neither EMS
// nor XMS here it would stay whole in memory, and so loaded it fails as a
// secondary shell. The swap file goes to the floppy, which is a snapshot.
static const char kIni[] = "Swapping=A:\\\n";
// A:\ is where 4DOS finds 4DOS.INI; /E:1024, /P as for FreeCOM.
static const char kShell[] = "SHELL=A:\\4DOS.COM A:\\ /E:1024 /P\n";

static BackEndRun Run(const fs::path& dir, const fs::path& drive, const DosCase& c) {
  Spit(dir / "4DOS.INI", Crlf(kIni));
  return RunFreeDos(dir, drive, c, kShell, {Shell(), dir / "4DOS.INI"});
}

const DosBackEnd kFourDosBackEnd = {DosKind::FourDos, "fourdos", Unavailable, LevelToFile, Run};
