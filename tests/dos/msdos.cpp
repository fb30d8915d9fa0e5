// MS-DOS 4.00 booted in QEMU from a copy of its boot floppy with our own
// CONFIG.SYS and AUTOEXEC.BAT. C: is a small FAT hard disk image made for the
// run and filled and read back with mtools: a host folder through vvfat loses
// files under this DOS (a file written twice, empty files).
#include <string.h>
#include <fstream>
#include "backend.h"
#include "qemu.h"

namespace fs = std::filesystem;

#ifndef MSDOS_IMAGE
#define MSDOS_IMAGE "../shared/msdos/MSDOS4.IMG"
#endif

static fs::path Image() { return BootImage("PICK_BAT_MSDOS_IMG", MSDOS_IMAGE); }

static std::string Unavailable() {
  return MissingImage("MS-DOS", Image(), "PICK_BAT_MSDOS_IMG", "an MS-DOS 4.00 boot floppy image");
}

// COMMAND.COM has no %ERRORLEVEL%, opens the redirection of a false IF, and
// rescans the batch file from its start on every GOTO. So LEVELHI.BAT finds
// the level's step of 8 with IF lines that hand over to LEVELLO.BAT, and that
// small file finds the level among the step's 8 candidates. Both look from
// the lowest level up, where most readings are: each line read costs time.
static std::string LevelToFile(const std::string& file, int) { return "CALL C:\\LEVELHI.BAT " + file + "\n"; }

static std::string LevelHigh() {
  std::string s = "@ECHO OFF\n";
  for (int step = 0; step <= 248; step += 8) {
    if (step < 248) s += "IF NOT ERRORLEVEL " + std::to_string(step + 8) + " ";
    s += "C:\\LEVELLO.BAT %1";
    for (int n = step; n < step + 8; ++n) s += " " + std::to_string(n);
    s += "\n";
  }
  return s;
}

// %1 is the file, %2..%9 the candidates from the lowest up.
std::string LevelLow() {
  std::string s = "@ECHO OFF\n";
  for (int arg = 2; arg <= 8; ++arg)
    s += "IF NOT ERRORLEVEL %" + std::to_string(arg + 1) + " GOTO L" + std::to_string(arg) + "\n";
  s += "ECHO %9>%1\nGOTO END\n";
  for (int arg = 2; arg <= 8; ++arg) s += ":L" + std::to_string(arg) + "\nECHO %" + std::to_string(arg) + ">%1\nGOTO END\n";
  return s + ":END\n";
}

// A20OFF first: QEMU's BIOS leaves the A20 gate open, which breaks the DOS's
// EXEPACKed programs. /E:1024: the shell's environment size. /P: the primary
// shell, which runs AUTOEXEC.BAT; BOOTED says it got there, the batch runs in
// it and QEXIT powers the machine off.
static const char kConfig[] = "FILES=20\nBUFFERS=10\nSHELL=A:\\COMMAND.COM A:\\ /E:1024 /P\n";
static const char kAutoexec[] = "@ECHO OFF\nA:\\A20OFF\nC:\nC:\\BOOTED\nCALL C:\\RUN.BAT\nC:\\QEXIT\n";

// C: is one FAT12 partition on a disk of 4 cylinders of 16 heads and 63
// sectors, the geometry QEMU's BIOS takes from the partition table.
static const uint32_t kHeads = 16, kSectors = 63, kCylinders = 4;
static const uint32_t kFirst = kSectors, kDiskSectors = kCylinders * kHeads * kSectors;

static void PutLong(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}

static std::string Partition(const fs::path& disk) { return disk.string() + "@@" + std::to_string(kFirst * 512); }

// MS-DOS 4 takes the layout of a partition's boot sector only when its OEM
// name is MSDOS, IBM or OS2 with a version of 3.1 or later.
static std::string MakeDisk(const fs::path& dir, const fs::path& disk) {
  std::string mbr(512, '\0');
  const uint8_t entry[8] = {0x80, 1, 1, 0, 0x01, kHeads - 1, kSectors, kCylinders - 1};  // boot, CHS, FAT12, CHS
  memcpy(&mbr[446], entry, sizeof entry);
  PutLong(mbr, 446 + 8, kFirst);
  PutLong(mbr, 446 + 12, kDiskSectors - kFirst);
  mbr[510] = '\x55';
  mbr[511] = '\xAA';
  Spit(disk, mbr);
  fs::resize_file(disk, kDiskSectors * 512);
  std::string failed = Mtools(dir, {"mformat", "-i", Partition(disk), "-T", std::to_string(kDiskSectors - kFirst), "-h",
                                    std::to_string(kHeads), "-s", std::to_string(kSectors), "-H",
                                    std::to_string(kFirst), "::"});
  if (!failed.empty()) return failed;
  std::fstream f(disk, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(kFirst * 512 + 3);
  f.write("MSDOS4.0", 8);
  return f ? "" : "could not name the boot sector of " + disk.string();
}

static std::string FillDisk(const fs::path& dir, const fs::path& disk, const fs::path& drive) {
  std::vector<std::string> args = {"mcopy", "-s", "-i", Partition(disk)};
  for (const auto& entry : fs::directory_iterator(drive)) args.push_back(entry.path().string());
  args.push_back("::");
  return Mtools(dir, args);
}

// The folder gets what C: holds after the run, and nothing else.
static std::string EmptyDisk(const fs::path& dir, const fs::path& disk, const fs::path& drive) {
  for (const auto& entry : fs::directory_iterator(drive)) fs::remove_all(entry.path());
  return Mtools(dir, {"mcopy", "-s", "-n", "-i", Partition(disk), "::*", drive.string()});
}

static BackEndRun Run(const fs::path& dir, const fs::path& drive, const DosCase& c) {
  BackEndRun run;
  Spit(drive / "LEVELHI.BAT", Crlf(LevelHigh()));
  Spit(drive / "LEVELLO.BAT", Crlf(LevelLow()));
  fs::path floppy = dir / "a.img", second = dir / "b.img", disk = dir / "c.img";
  std::string failed = BootFloppy(dir, Image(), floppy, kConfig, kAutoexec);
  // Without a second drive DOS waits for ever for B:'s diskette once anything looks at B:.
  if (failed.empty()) failed = Mtools(dir, {"mformat", "-C", "-f", "1440", "-i", second.string(), "::"});
  if (failed.empty()) failed = MakeDisk(dir, disk);
  if (failed.empty()) failed = FillDisk(dir, disk, drive);
  if (!failed.empty()) {
    run.Log = failed;
    return run;
  }
  std::vector<std::string> args = QemuMachine(dir, c);
  for (const char* a : {"-boot", "a", "-drive"}) args.push_back(a);
  args.push_back("file=" + floppy.string() + ",format=raw,if=floppy,index=0");
  args.push_back("-drive");
  args.push_back("file=" + second.string() + ",format=raw,if=floppy,index=1");
  args.push_back("-drive");
  args.push_back("file=" + disk.string() + ",format=raw,if=virtio");
  run = RunQemu(dir, args, c);
  failed = EmptyDisk(dir, disk, drive);
  if (!failed.empty()) run.Log += "\n" + failed;
  return run;
}

const DosBackEnd kMsDosBackEnd = {DosKind::MsDos, "msdos", Unavailable, LevelToFile, Run};
