// FreeDOS (kernel 2040, FreeCOM 0.82) booted in QEMU from a copy of the boot
// floppy with our own CONFIG.SYS and AUTOEXEC.BAT; the folder is C: through
// QEMU's vvfat, on virtio (as an IDE disk it stalled in the BIOS now and then
// under many parallel runs).
#include "freedos.h"
#include "qemu.h"

namespace fs = std::filesystem;

#ifndef FREEDOS_IMAGE
#define FREEDOS_IMAGE "../shared/freedos/FREEDOS.IMG"
#endif

fs::path FreeDosImage() { return BootImage("PICK_BAT_FREEDOS_IMG", FREEDOS_IMAGE); }

static std::string Unavailable() {
  return MissingImage("FreeDOS", FreeDosImage(), "PICK_BAT_FREEDOS_IMG", "a FreeDOS boot floppy image");
}

// FreeCOM knows %ERRORLEVEL%, and a chain of labels would cost it seconds.
static std::string LevelToFile(const std::string& file, int) { return "ECHO %ERRORLEVEL%>" + file + "\n"; }

// /F /N: no wait for F5 or F8.
static const char kConfig[] = "SWITCHES=/F /N\nFILES=20\nBUFFERS=20\n";
// /E:1024: the shell's environment size. /P: the primary shell, which runs AUTOEXEC.BAT.
static const char kFreeCom[] = "SHELL=A:\\COMMAND.COM A:\\ /E:1024 /P\n";
// The batch runs in the primary shell; BOOTED says it got there, QEXIT
// powers the machine off.
static const char kAutoexec[] = "@ECHO OFF\nC:\nC:\\BOOTED\nCALL C:\\RUN.BAT\nC:\\QEXIT\n";

BackEndRun RunFreeDos(const fs::path& dir, const fs::path& drive, const DosCase& c, const std::string& shell,
                      const std::vector<fs::path>& files, const fs::path& image) {
  fs::path floppy = dir / "a.img";
  std::string failed = BootFloppy(dir, image, floppy, kConfig + shell, kAutoexec);
  if (failed.empty() && !files.empty()) {
    std::vector<std::string> copy = {"mcopy", "-o", "-i", floppy.string()};
    for (const fs::path& f : files) copy.push_back(f.string());
    copy.push_back("::");
    failed = Mtools(dir, copy);
  }
  if (!failed.empty()) {
    BackEndRun run;
    run.Log = failed;
    return run;
  }
  std::vector<std::string> args = QemuMachine(dir, c);
  for (const char* a : {"-boot", "a", "-drive"}) args.push_back(a);
  args.push_back("file=" + floppy.string() + ",format=raw,if=floppy,snapshot=on");
  args.push_back("-drive");
  args.push_back("file=fat:rw:" + drive.string() + ",format=raw,if=virtio");
  return RunQemu(dir, args, c);
}

static BackEndRun Run(const fs::path& dir, const fs::path& drive, const DosCase& c) {
  return RunFreeDos(dir, drive, c, kFreeCom, {});
}

const DosBackEnd kFreeDosBackEnd = {DosKind::FreeDos, "freedos", Unavailable, LevelToFile, Run};
