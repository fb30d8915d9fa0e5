// The DOSBox benchmark: PICK_BAT.COM against small reference programs, in
// emulated time. One DOSBox session with fixed cycles runs every case once per
// repetition, in an order that rotates from one repetition to the next; STAMP
// takes a time stamp before and after each run, and every run's ERRORLEVEL is
// checked in the batch file. A last pass runs each case once more between
// COUNTERS /P and /R for the DOS read calls, the mouse calls and the stack.
//
//   dosbench BUILD_DIR BSS_END [REPETITIONS]
//
// BUILD_DIR holds PICK_BAT.COM and bench/*.COM; BSS_END is the offset where
// the program's code, data and BSS end (hex), the start of its stack area.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

const int kCyclesPerMs = 20000;
const double kPitHz = 1193181.8;

struct Case {
  char Tag;
  std::string Command;
  std::string Keys;  // for STAMP, before the first stamp
  int Level;
};

// A small generator of our own, so that the files are the same everywhere.
struct Random {
  uint32_t State;
  uint32_t Next() {
    State ^= State << 13;
    State ^= State >> 17;
    State ^= State << 5;
    return State;
  }
  uint32_t Below(uint32_t n) { return Next() % n; }
};

static const char* const kWords[] = {"copy", "the", "files", "to", "backup", "drive", "and", "then", "start",
                                     "Windows", "network", "driver", "loaded", "config", "autoexec", "path",
                                     "menu", "choice", "games", "Editor", "update", "archive", "done", "C:\\DOS",
                                     "D:\\DATA\\*.DAT", "%1", "%TEMP%", "nul", "errorlevel", "Setup"};

static std::string Words(Random& r, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) {
    if (i) s += ' ';
    s += kWords[r.Below(sizeof kWords / sizeof kWords[0])];
  }
  return s;
}

static const std::string kMenu = "REM Big menu\r\nREM Word processor\r\nREM Spreadsheet\r\nREM Quit\r\nGOTO DONE\r\n";

// About 1 MiB of batch-file lines of many kinds, with other menus on the way,
// and the menu of identifier A at the end.
static std::string BigBatchFile() {
  Random r{12345};
  std::string s = "@ECHO OFF\r\n";
  int label = 0;
  while (s.size() < (1u << 20)) {
    uint32_t kind = r.Below(100);
    if (kind < 35) s += "ECHO " + Words(r, 2 + r.Below(10));
    else if (kind < 45) s += "REM " + Words(r, 1 + r.Below(12));
    else if (kind < 50) s += ":: " + Words(r, 1 + r.Below(8));
    else if (kind < 60) s += "IF ERRORLEVEL " + std::to_string(r.Below(24)) + " GOTO L" + std::to_string(r.Below(500));
    else if (kind < 65) s += ":L" + std::to_string(label++);
    else if (kind < 75) s += "SET V" + std::to_string(r.Below(50)) + "=" + Words(r, 1 + r.Below(3));
    else if (kind < 85) s += "COPY C:\\DATA\\F" + std::to_string(r.Below(999)) + ".TXT D:\\BACKUP > NUL";
    else if (kind < 90) s += "ECHO " + Words(r, 20 + r.Below(20));  // longer than 80 characters
    else if (kind < 92) s += "";
    else if (kind < 97) s += "CALL C:\\BAT\\TOOL" + std::to_string(r.Below(20)) + ".BAT " + Words(r, 2);
    else {
      char id = static_cast<char>('B' + r.Below(25));
      s += "PICK_BAT " + std::string(1, id) + " %0 T" + std::to_string(r.Below(60)) + "\r\nREM " + Words(r, 2);
      for (uint32_t i = 0, n = 2 + r.Below(8); i < n; ++i) s += "\r\nREM " + Words(r, 1 + r.Below(4));
    }
    s += "\r\n";
  }
  return s + "PICK_BAT A %0\r\n" + kMenu;
}

static std::string SmallBatchFile() { return "@ECHO OFF\r\nPICK_BAT A %0\r\n" + kMenu; }

static std::string TenItemBatchFile() {
  std::string s = "@ECHO OFF\r\nPICK_BAT A %0 X\r\nREM Options\r\n";
  for (int i = 1; i <= 10; ++i) s += "REM Option number " + std::to_string(i) + "\r\n";
  return s + "GOTO DONE\r\n";
}

static int CarriageReturns(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\r')); }

static std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

static void Spit(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// Lines checking that ERRORLEVEL is exactly level; DOSBox's shell runs them
// outside the emulated CPU, so they cost no emulated time.
static std::string LevelCheck(int level, char tag) {
  std::string fail = std::string(" GOTO FAIL") + tag + "\r\n";
  return "IF ERRORLEVEL " + std::to_string(level + 1) + fail + "IF NOT ERRORLEVEL " + std::to_string(level) + fail;
}

static double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// PIT clocks since midnight: ticks of 65536 clocks, and the place in the tick.
// In mode 3 the count falls by 2 per clock from 65536 twice a tick; the
// status byte's OUT bit (7) is high during the first half.
static double Clocks(const uint8_t* record) {
  uint8_t status = record[1];
  uint32_t count = record[2] | (record[3] << 8);
  uint32_t ticks = record[4] | (record[5] << 8) | (record[6] << 16) | (static_cast<uint32_t>(record[7]) << 24);
  if (count == 0) count = 65536;
  double inHalf = (65536.0 - count) / 2;
  return ticks * 65536.0 + ((status & 0x80) ? inHalf : 32768 + inHalf);
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: %s BUILD_DIR BSS_END [REPETITIONS]\n", argv[0]);
    return 2;
  }
  fs::path build = argv[1];
  std::string bssEnd = argv[2];
  int repetitions = argc > 3 ? atoi(argv[3]) : 7;
  if (repetitions < 1) repetitions = 1;

  std::string big = BigBatchFile(), small = SmallBatchFile(), ten = TenItemBatchFile();
  const std::string kEnter = "1C0D";
  std::vector<Case> cases = {
      {'n', "NOP", "", 0},
      {'s', "PICK_BAT A C:\\SMALL.BAT W0 B0-0", kEnter, 1},
      {'b', "PICK_BAT A C:\\BIG.BAT W0 B0-0", kEnter, 1},
      {'r', "READER C:\\SMALL.BAT", "", CarriageReturns(small) & 0xFF},
      {'R', "READER C:\\BIG.BAT", "", CarriageReturns(big) & 0xFF},
      {'p', "PICK_BAT A C:\\TEN.BAT W0 B0-0", kEnter, 1},
      {'x', "PICK_BAT A C:\\TEN.BAT X W0 B0-0", kEnter, 0},
  };
  // BENCH_ONLY=tags keeps those cases and prints them alone: for a quick look while working.
  const char* only = getenv("BENCH_ONLY");
  if (only) {
    std::vector<Case> kept;
    for (const Case& c : cases)
      if (strchr(only, c.Tag)) kept.push_back(c);
    cases = kept;
  }

  char pattern[] = "/tmp/pickbat-bench-XXXXXX";
  fs::path dir = mkdtemp(pattern);
  fs::path drive = dir / "c";
  fs::create_directories(drive);
  fs::copy_file(build / "PICK_BAT.COM", drive / "PICK_BAT.COM");
  for (const char* tool : {"STAMP.COM", "READER.COM", "COUNTERS.COM", "NOP.COM"})
    fs::copy_file(build / "bench" / tool, drive / tool);
  Spit(drive / "BIG.BAT", big);
  Spit(drive / "SMALL.BAT", small);
  Spit(drive / "TEN.BAT", ten);

  std::string run = "@ECHO OFF\r\n";
  // One run of every case first, untimed: the check-box case then finds its
  // variables in place, as in every later run.
  for (const Case& c : cases) {
    if (!c.Keys.empty()) run += "STAMP - " + c.Keys + "\r\n";
    run += c.Command + "\r\n" + LevelCheck(c.Level, c.Tag);
  }
  for (int rep = 0; rep < repetitions; ++rep) {
    for (size_t k = 0; k < cases.size(); ++k) {
      const Case& c = cases[(k + rep) % cases.size()];
      run += "STAMP " + std::string(1, c.Tag) + (c.Keys.empty() ? "" : " " + c.Keys) + "\r\n";
      run += c.Command + "\r\n" + LevelCheck(c.Level, c.Tag);
      run += "STAMP " + std::string(1, c.Tag) + "\r\n";
    }
  }
  // The counted pass; the resident counter is not there while the times are taken.
  run += "COUNTERS /I\r\n";
  for (const Case& c : cases) {
    if (c.Tag == 'n') continue;
    if (!c.Keys.empty()) run += "STAMP - " + c.Keys + "\r\n";
    run += "COUNTERS /P\r\n" + c.Command + "\r\n" + LevelCheck(c.Level, c.Tag);
    run += "COUNTERS /R " + std::string(1, c.Tag) + " " + bssEnd + "\r\n";
  }
  run += "ECHO done>C:\\DONE.TXT\r\nGOTO END\r\n";
  for (const Case& c : cases) run += std::string(":FAIL") + c.Tag + "\r\nECHO " + c.Tag + ">C:\\FAIL.TXT\r\nGOTO END\r\n";
  run += ":END\r\n";
  Spit(drive / "RUN.BAT", run);

  std::string conf = "[sdl]\nautolock=false\n[dosbox]\nmemsize=16\n[cpu]\ncore=normal\ncycles=fixed " +
                     std::to_string(kCyclesPerMs) +
                     "\n[mixer]\nnosound=true\n[speaker]\npcspeaker=false\n[serial]\nserial1=disabled\n"
                     "serial2=disabled\n[autoexec]\nmount c \"" + drive.string() + "\"\nc:\ncall RUN.BAT\nexit\n";
  Spit(dir / "dosbox.conf", conf);
  std::string command = "HOME='" + dir.string() + "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -s KILL " +
                        std::to_string(60 + repetitions * 30) + " dosbox -conf '" + (dir / "dosbox.conf").string() +
                        "' -noconsole >'" + (dir / "dosbox.log").string() + "' 2>&1";
  fprintf(stderr, "running %d repetitions of %zu cases in DOSBox (cycles=fixed %d)...\n", repetitions, cases.size(),
          kCyclesPerMs);
  int rc = system(command.c_str());
  std::string failed = Slurp(drive / "FAIL.TXT");
  std::string done = Slurp(drive / "DONE.TXT");
  std::string stamps = Slurp(drive / "STAMPS.BIN");
  std::string probes = Slurp(drive / "PROBE.TXT");
  bool keep = getenv("PICK_BAT_KEEP") != nullptr;
  if (!keep) fs::remove_all(dir);
  if (!failed.empty()) {
    char tag = failed[0];
    for (const Case& c : cases)
      if (c.Tag == tag) fprintf(stderr, "FAILED: \"%s\" did not end with ERRORLEVEL %d\n", c.Command.c_str(), c.Level);
    return 1;
  }
  if (rc != 0 || done.empty()) {
    fprintf(stderr, "FAILED: DOSBox did not finish the benchmark (status %d)\n", rc);
    return 1;
  }

  // Pairs of stamps with the same tag, in order.
  std::map<char, std::vector<double>> ms;
  for (size_t at = 0; at + 16 <= stamps.size(); at += 16) {
    const uint8_t* a = reinterpret_cast<const uint8_t*>(stamps.data() + at);
    if (a[0] != a[8]) {
      fprintf(stderr, "FAILED: time stamps out of order\n");
      return 1;
    }
    ms[static_cast<char>(a[0])].push_back((Clocks(a + 8) - Clocks(a)) * 1000.0 / kPitHz);
  }
  std::map<char, double> median;
  for (const Case& c : cases) {
    if (ms[c.Tag].size() != static_cast<size_t>(repetitions)) {
      fprintf(stderr, "FAILED: %zu time stamps for \"%s\"\n", ms[c.Tag].size(), c.Command.c_str());
      return 1;
    }
    median[c.Tag] = Median(ms[c.Tag]);
  }
  struct Probe {
    int Reads = -1, Mouse = -1, Stack = -1;
  };
  std::map<char, Probe> probe;
  std::istringstream lines(probes);
  std::string tag;
  Probe p;
  while (lines >> tag >> p.Reads >> p.Mouse >> p.Stack) probe[tag[0]] = p;
  if (only) {
    for (const Case& c : cases)
      printf("%c %-38s %9.0f instructions; reads %d, mouse calls %d, stack %d\n", c.Tag, c.Command.c_str(),
             median[c.Tag] * kCyclesPerMs, probe[c.Tag].Reads, probe[c.Tag].Mouse, probe[c.Tag].Stack);
    return 0;
  }
  int stack = 0;
  for (const Case& c : cases) {
    if (c.Tag == 'n' || c.Command.rfind("PICK_BAT", 0) != 0) continue;
    if (probe[c.Tag].Stack < 0 || probe[c.Tag].Stack == 0xFFFF) {
      fprintf(stderr, "FAILED: no stack figure for \"%s\" (the tools ran at another segment)\n", c.Command.c_str());
      return 1;
    }
    stack = std::max(stack, probe[c.Tag].Stack);
  }

  double nop = median['n'];
  double scan = median['b'] - median['s'], reader = median['R'] - median['r'];
  double start = median['s'] - nop;
  double check = median['x'] - nop, plain = median['p'] - nop;
  uintmax_t size = fs::file_size(build / "PICK_BAT.COM");
  unsigned long image = strtoul(bssEnd.c_str(), nullptr, 16);  // from the PSP's first byte

  printf("DOSBox, core=normal, cycles=fixed %d (%d instructions a millisecond, about); medians of %d runs\n\n",
         kCyclesPerMs, kCyclesPerMs, repetitions);
  printf("| metric | PICK_BAT | reference | ratio |\n|---|---|---|---|\n");
  printf("| scan of a %zu-byte batch file, call line at the end, minus the same menu in a small file | %.2f ms | "
         "plain reader, 4096-byte buffer, each byte touched once: %.2f ms | %.2fx |\n",
         big.size(), scan, reader, scan / reader);
  printf("| start-up to drawn window to exit, small menu, W0 B0-0, Enter typed ahead, minus a .COM that only exits | "
         "%.0f instructions (%.3f ms) | the .COM that only exits: %.3f ms | - |\n",
         start * kCyclesPerMs, start, nop);
  printf("| check-box mode, 10 items all ticked, minus the .COM that only exits | %.2f ms | the same menu as a plain "
         "selection: %.2f ms | %.2fx |\n",
         check, plain, check / plain);
  printf("| INT 21h read calls, scan of the big file | %d | plain reader: %d | |\n", probe['b'].Reads, probe['R'].Reads);
  printf("| INT 33h calls, small menu | %d | | |\n", probe['s'].Mouse);
  printf("| INT 33h calls, check-box mode, 10 items | %d | plain selection: %d | |\n", probe['x'].Mouse,
         probe['p'].Mouse);
  printf("| peak stack (deepest of the PICK_BAT runs) | %d bytes | | |\n", stack);
  printf("| PICK_BAT.COM | %ju bytes | | |\n", size);
  printf("| memory: PSP, code, data and BSS + peak stack | %lu + %d = %lu bytes | the 64 KiB segment: 65536 bytes | "
         "%.0f %% |\n",
         image, stack, image + stack, 100.0 * (image + stack) / 65536);

  printf("\nPer case (ms: median, lowest, highest):\n");
  for (const Case& c : cases) {
    auto [lo, hi] = std::minmax_element(ms[c.Tag].begin(), ms[c.Tag].end());
    printf("  %-38s %9.3f %9.3f %9.3f\n", c.Command.c_str(), median[c.Tag], *lo, *hi);
  }
  return 0;
}
