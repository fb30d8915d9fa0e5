// FreeDOS (kernel 2040, FreeCOM 0.82) booted in QEMU from a copy of the boot
// floppy with our own CONFIG.SYS and AUTOEXEC.BAT; the folder is C: through
// QEMU's vvfat, on virtio (as an IDE disk it stalled in the BIOS now and then
// under many parallel runs).
#include <stdlib.h>
#include "backend.h"
#include "process.h"
#include "qemu.h"

namespace fs = std::filesystem;

#ifndef FREEDOS_IMAGE
#define FREEDOS_IMAGE "../shared/freedos/FREEDOS.IMG"
#endif

static fs::path Image() {
  const char* image = getenv("PICK_BAT_FREEDOS_IMG");
  return image && *image ? image : FREEDOS_IMAGE;
}

// A clone used away from the shared folder has no image.
static std::string Unavailable() {
  if (fs::exists(Image())) return "";
  return "FreeDOS cases skipped: no " + Image().string() + "; set PICK_BAT_FREEDOS_IMG to a FreeDOS boot floppy image";
}

// FreeCOM knows %ERRORLEVEL%, and a chain of labels would cost it seconds.
static std::string LevelToFile(const std::string& file, int) { return "ECHO %ERRORLEVEL%>" + file + "\n"; }

// /F /N: no wait for F5 or F8. /E:1024: the shell's environment size. /P:
// the primary shell, which runs AUTOEXEC.BAT.
static const char kConfig[] = "SWITCHES=/F /N\nFILES=20\nBUFFERS=20\nSHELL=A:\\COMMAND.COM A:\\ /E:1024 /P\n";
// The batch runs in the primary shell; QEXIT powers the machine off.
static const char kAutoexec[] = "@ECHO OFF\nC:\nCALL C:\\RUN.BAT\nC:\\QEXIT\n";

static BackEndRun Run(const fs::path& dir, const fs::path& drive, const DosCase& c) {
  BackEndRun run;
  fs::path floppy = dir / "a.img";
  fs::copy_file(Image(), floppy);
  fs::permissions(floppy, fs::perms::owner_write, fs::perm_options::add);
  Spit(dir / "CONFIG.SYS", Crlf(kConfig));
  Spit(dir / "AUTOEXEC.BAT", Crlf(kAutoexec));
  ChildEnd copied = RunChild({"mcopy", "-o", "-i", floppy.string(), (dir / "CONFIG.SYS").string(),
                              (dir / "AUTOEXEC.BAT").string(), "::"},
                             {}, dir / "mcopy.log", 20, nullptr);
  if (copied.Status != 0) {
    run.Log = "mcopy failed: " + Slurp(dir / "mcopy.log");
    return run;
  }
  std::vector<std::string> args = QemuMachine(dir, c);
  for (const char* a : {"-boot", "a", "-drive"}) args.push_back(a);
  args.push_back("file=" + floppy.string() + ",format=raw,if=floppy,snapshot=on");
  args.push_back("-drive");
  args.push_back("file=fat:rw:" + drive.string() + ",format=raw,if=virtio");
  return RunQemu(dir, args, c);
}

const DosBackEnd kFreeDosBackEnd = {DosKind::FreeDos, "freedos", Unavailable, LevelToFile, Run};
