// pickbat_try BAT [KEYS]: runs a batch file of your own with the PICK_BAT.COM
// just built, in DOSBox (make try). Where a display exists, a DOSBox window
// opens with the batch file's folder as C:, PICK_BAT on the PATH (drive P:)
// and the batch file started; it stays open for more tries until EXIT.
// Headless, a copy of the folder runs the same way: the keys named in KEYS
// are typed one by one, each when a program asks for one, every time PICK_BAT
// ends its screen and ERRORLEVEL are printed, and at the end the batch file's
// own; when PICK_BAT waits for a key that KEYS does not have, the run stops
// there with its screen.
#include <stdio.h>
#include <stdlib.h>
#include <strings.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <sstream>
#include "backend.h"  // Slurp, Spit, LevelByLabels
#include "platform/keys.h"
#include "process.h"
#include "runner.h"
#include "screen_text.h"

namespace fs = std::filesystem;

struct NamedKey {
  const char* Name;
  uint16_t Code;
};

static const NamedKey kNamedKeys[] = {
    {"Enter", kEnter},         {"Esc", kEsc},           {"Space", kSpace},         {"Tab", kTab},
    {"ShiftTab", kShiftTab},   {"Backspace", 0x0E08},   {"Up", kUp},               {"Down", kDown},
    {"Left", kLeft},           {"Right", kRight},       {"Home", kHome},           {"End", kEnd},
    {"PgUp", 0x4900},          {"PgDn", 0x5100},        {"Ins", kIns},             {"Del", kDel},
    {"F1", kF1},               {"F2", 0x3C00},          {"F3", 0x3D00},            {"F4", 0x3E00},
    {"F5", 0x3F00},            {"F6", 0x4000},          {"F7", 0x4100},            {"F8", 0x4200},
    {"F9", 0x4300},            {"F10", 0x4400},         {"Ctrl+Left", kCtrlLeft},  {"Ctrl+Right", kCtrlRight},
    {"Ctrl+Up", kCtrlUp},      {"Ctrl+Down", kCtrlDown}, {"Alt+Left", kAltLeft},   {"Alt+Right", kAltRight},
    {"Alt+Up", kAltUp},        {"Alt+Down", kAltDown},
};

// The scan codes of the US keyboard for the characters a word may type.
static uint16_t CharacterKey(unsigned char c) {
  static const char kRows[][14] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
  static const char kShifted[][14] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?"};
  static const uint8_t kFirstScan[] = {0x02, 0x10, 0x1E, 0x2B};
  for (int row = 0; row < 4; ++row)
    for (int i = 0; kRows[row][i]; ++i)
      if (kRows[row][i] == c || kShifted[row][i] == c) return static_cast<uint16_t>((kFirstScan[row] + i) << 8 | c);
  return c;  // another character: no key of its own, the character alone
}

// What KEYS asks for: each key, and the ticks to wait before it since the
// key before (SHOTS's key file, 4 bytes a key).
struct KeyPlan {
  std::vector<uint16_t> After, Codes;  // a code kNoKey: only a wait, at the end
  std::string Names;
};

const uint16_t kNoKey = 0xFFFF;

// "Wait" or "Wait:N" (N whole seconds, 1 when left out); -1 for another word.
static int WaitSeconds(const std::string& word) {
  if (strncasecmp(word.c_str(), "wait", 4) != 0) return -1;
  if (word.size() == 4) return 1;
  if (word[4] != ':' || word.size() == 5 || word.size() > 8) return -1;
  for (size_t i = 5; i < word.size(); ++i)
    if (!isdigit(static_cast<unsigned char>(word[i]))) return -1;
  return atoi(word.c_str() + 5);
}

// KEYS: words separated by blanks, each a character, a key's name or a wait.
static bool ParseKeys(const std::string& keys, KeyPlan* plan) {
  std::istringstream in(keys);
  std::string word;
  unsigned wait = 0;  // ticks before the next key
  while (in >> word) {
    int seconds = WaitSeconds(word);
    if (seconds >= 0) {
      wait += static_cast<unsigned>(seconds) * 182u / 10u;
      plan->Names += " " + word;
      continue;
    }
    uint16_t code = 0;
    if (word.size() == 1) {
      code = CharacterKey(static_cast<unsigned char>(word[0]));
    } else {
      const NamedKey* found = nullptr;
      for (const NamedKey& k : kNamedKeys)
        if (strcasecmp(k.Name, word.c_str()) == 0) found = &k;
      if (!found) {
        fprintf(stderr, "KEYS: \"%s\" is no key. A key is one character (a, 1, ?), Wait or Wait:seconds, or one of:\n ",
                word.c_str());
        for (const NamedKey& k : kNamedKeys) fprintf(stderr, " %s", k.Name);
        fprintf(stderr, "\n");
        return false;
      }
      code = found->Code;
      word = found->Name;
    }
    plan->After.push_back(static_cast<uint16_t>(std::min(wait, 65000u)));
    plan->Codes.push_back(code);
    plan->Names += " " + word;
    wait = 0;
  }
  if (wait != 0) {
    plan->After.push_back(static_cast<uint16_t>(std::min(wait, 65000u)));
    plan->Codes.push_back(kNoKey);
  }
  if (plan->Codes.size() > 256) {
    fprintf(stderr, "KEYS: %zu keys; make try types at most 256\n", plan->Codes.size());
    return false;
  }
  return true;
}

static std::string KeyFile(const KeyPlan& plan) {
  std::string bytes;
  for (size_t i = 0; i < plan.Codes.size(); ++i)
    for (uint16_t word : {plan.After[i], plan.Codes[i]}) {
      bytes += static_cast<char>(word & 0xFF);
      bytes += static_cast<char>(word >> 8);
    }
  return bytes;
}

static bool IsDosName(const std::string& name) {
  size_t dot = name.find('.');
  std::string base = name.substr(0, dot), ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  return !base.empty() && base.size() <= 8 && ext.size() <= 3 && ext.find('.') == std::string::npos &&
         name.find(' ') == std::string::npos;
}

static std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return s;
}

// The drives of a run, in a window or headless: C: the batch file's folder,
// P: the PICK_BAT.COM just built (on the PATH), and headless T: the run's own
// files, so that no name of the user's can meet one of the run's.
static std::string Mounts(const fs::path& c, const fs::path& p) {
  return "mount c \"" + c.string() + "\" >NUL\nmount p \"" + p.string() + "\" >NUL\nSET PATH=Z:\\;P:\\\n";
}

// A PICK_BAT.COM of the folder's own would run in place of the one on P:.
static void WarnOfOwnCopy(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (Upper(entry.path().filename().string()) == "PICK_BAT.COM")
      printf("%s holds a PICK_BAT.COM of its own: C:\\ runs it before the one just built on P:.\n",
             folder.c_str());
}

// The batch file is called by its path: DOSBox takes HELP.BAT for its own
// HELP command, and so for every name of one of its commands.
static int RunInWindow(const fs::path& folder, const std::string& name) {
  fs::path dir = fs::absolute("build/try");
  fs::create_directories(dir / "bin");
  fs::copy_file(fs::path(DosBuildDir()) / "PICK_BAT.COM", dir / "bin" / "PICK_BAT.COM",
                fs::copy_options::overwrite_existing);
  std::string conf = "[autoexec]\n@ECHO OFF\n" + Mounts(folder, dir / "bin") + "C:\nCLS\nCALL C:\\" + name +
                     "\nECHO.\nECHO PICK_BAT is on the PATH (drive P:). Run " + name +
                     " again,\nECHO or type EXIT to close DOSBox.\nECHO ON\n";
  Spit(dir / "dosbox.conf", conf);
  WarnOfOwnCopy(folder);
  printf("A DOSBox window opens with %s as C: and runs %s.\n"
         "Files you make on the host while it runs appear after RESCAN. EXIT closes it.\n",
         folder.c_str(), name.c_str());
  fflush(stdout);
  ChildEnd end = RunChild({"dosbox", "-conf", (dir / "dosbox.conf").string()}, {}, dir / "dosbox.log", 24 * 3600, nullptr);
  if (end.Status != 0) {
    printf("DOSBox ended with status %d; its messages are in %s\n", end.Status, (dir / "dosbox.log").c_str());
    return 1;
  }
  return 0;
}

// A copy of the folder, so that the run changes none of its files.
static bool CopyFolder(const fs::path& folder, const fs::path& to) {
  const uintmax_t kMostBytes = 16 << 20;
  uintmax_t bytes = 0;
  for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied);
       it != fs::recursive_directory_iterator(); ++it) {
    if (!it->is_regular_file()) continue;
    fs::path relative = fs::relative(it->path(), folder);
    bytes += it->file_size();
    if (bytes > kMostBytes) {
      printf("Not copied: %s and what follows (more than 16 MiB).\n", relative.c_str());
      return true;
    }
    fs::create_directories((to / relative).parent_path());
    std::error_code failed;
    fs::copy_file(it->path(), to / relative, failed);
    if (failed) {
      printf("Not copied: %s (%s).\n", relative.c_str(), failed.message().c_str());
    }
  }
  return true;
}

// SHOTS's records: the screen, the cursor, the exit code and what happened.
struct Shot {
  std::vector<uint8_t> Screen;
  int Column, Row, Level;
  bool Waiting;  // PICK_BAT waited for a key and none was left
};

static std::vector<Shot> Shots(const std::string& bytes) {
  const size_t kShot = 4004;
  std::vector<Shot> shots;
  for (size_t at = 0; at + kShot <= bytes.size(); at += kShot)
    shots.push_back({std::vector<uint8_t>(bytes.begin() + at, bytes.begin() + at + 4000),
                     static_cast<uint8_t>(bytes[at + 4000]) + 1, static_cast<uint8_t>(bytes[at + 4001]) + 1,
                     static_cast<uint8_t>(bytes[at + 4002]), bytes[at + 4003] != 0});
  return shots;
}

static std::string ScreenOf(const std::string& dump) {
  DosOutcome o;
  ReadScreenDump(dump, o);
  return WithoutTrailingBlankRows(o.Text());
}

static double Seconds() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

// Headless: DOSBox without a window; SHOTS types the keys as programs ask
// for them and records every end of PICK_BAT, and the run stops once
// PICK_BAT waits for a key that KEYS no longer has.
static int RunHeadless(const fs::path& folder, const std::string& name, const KeyPlan& keys, const char* given) {
  char pattern[] = "/tmp/pickbat-try-XXXXXX";
  if (!mkdtemp(pattern)) {
    perror("mkdtemp");
    return 1;
  }
  fs::path dir = pattern, c = dir / "c", p = dir / "p", t = dir / "t";
  for (const fs::path& d : {c, p, t}) fs::create_directories(d);
  CopyFolder(folder, c);
  fs::copy_file(fs::path(DosBuildDir()) / "PICK_BAT.COM", p / "PICK_BAT.COM");
  for (const char* tool : {"SHOTS.COM", "SCRDUMP.COM"}) fs::copy_file(fs::path(DosBuildDir()) / tool, t / tool);
  Spit(t / "KEYS.BIN", KeyFile(keys));
  const char* limit = getenv("TRY_SECONDS");
  int seconds = limit && atoi(limit) > 0 ? atoi(limit) : 60;
  Spit(t / "RUN.BAT", Crlf("@ECHO OFF\nT:\\SHOTS T:\\SHOTS.TXT T:\\KEYS.BIN\nC:\nCLS\nCALL C:\\" + name + "\n" +
                           LevelByLabels("T:\\EL.TXT", 1) + "T:\\SCRDUMP T:\\SCREEN.BIN\n"));
  // As the test runs have it; the hung screen from a third of the time on, every second.
  std::string conf = "[sdl]\nautolock=false\n[dosbox]\nmemsize=16\n[cpu]\ncycles=max\n[mixer]\nnosound=true\n"
                     "[speaker]\npcspeaker=false\n[serial]\nserial1=disabled\nserial2=disabled\n[autoexec]\n@ECHO OFF\n" +
                     Mounts(c, p) + "mount t \"" + t.string() + "\" >NUL\nT:\\SCRDUMP /W " +
                     std::to_string(seconds * 182 / 30) + " T:\\HUNG.BIN\nCALL T:\\RUN.BAT\nexit\n";
  Spit(dir / "dosbox.conf", conf);
  WarnOfOwnCopy(c);
  printf("No display: running %s in DOSBox headless, typing%s.\n", name.c_str(),
         keys.Codes.empty() ? " nothing (give the keys in KEYS=\"...\")" : keys.Names.c_str());
  fflush(stdout);
  int pipe = -1;
  int pid = StartChild({"dosbox", "-conf", (dir / "dosbox.conf").string(), "-noconsole"},
                       {"HOME=" + dir.string(), "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=dummy"}, dir / "dosbox.log",
                       &pipe);
  if (pid < 0) {
    printf("DOSBox did not start.\n");
    return 1;
  }
  close(pipe);
  bool ended = false, waiting = false;
  double stop = Seconds() + seconds;
  while (!ended && !waiting && Seconds() < stop) {
    usleep(50000);
    int status;
    ended = waitpid(pid, &status, WNOHANG) == pid;
    std::vector<Shot> shots = Shots(Slurp(t / "SHOTS.TXT"));
    waiting = !shots.empty() && shots.back().Waiting;
  }
  if (!ended) StopChild(pid);
  std::vector<Shot> shots = Shots(Slurp(t / "SHOTS.TXT"));
  int n = 0;
  for (const Shot& shot : shots) {
    printf("\nPICK_BAT run %d %s; the screen (cursor at column %d, row %d):\n%s", shot.Waiting ? n + 1 : ++n,
           shot.Waiting ? "waits for a key, and KEYS has none left"
                        : ("ended with ERRORLEVEL " + std::to_string(shot.Level)).c_str(),
           shot.Column, shot.Row, WithoutTrailingBlankRows(ScreenAsText(shot.Screen)).c_str());
  }
  int result = 0;
  if (waiting) {
    printf("\nStopped there. Give the keys to type in KEYS, each typed when a program asks for one:\n"
           "make try BAT=%s KEYS=\"Down Enter\" (Wait:2 lets two seconds pass first).\n", given);
    result = keys.Codes.empty() ? 0 : 1;
  } else if (!ended) {
    if (shots.empty()) printf("\nPICK_BAT did not end during the run.\n");
    printf("\nDOSBox was still running after %d seconds (TRY_SECONDS sets the limit): waiting for a key that\n"
           "KEYS did not give? Its last screen:\n%s",
           seconds, ScreenOf(Slurp(t / "HUNG.BIN")).c_str());
    result = 1;
  } else {
    if (shots.empty()) printf("\nPICK_BAT did not run.\n");
    std::string level = Slurp(t / "EL.TXT");
    printf("\n%s ended with ERRORLEVEL %d; the screen at its end:\n%s", name.c_str(), level.empty() ? -1 : atoi(level.c_str()),
           ScreenOf(Slurp(t / "SCREEN.BIN")).c_str());
  }
  if (!getenv("PICK_BAT_KEEP")) fs::remove_all(dir);
  return result;
}

int main(int argc, char** argv) {
  if (argc < 2 || argv[1][0] == 0) {
    fprintf(stderr, "make try BAT=path/MENU.BAT [KEYS=\"Down Enter\"]\n");
    return 2;
  }
  fs::path bat = fs::absolute(argv[1]);
  if (!fs::is_regular_file(bat)) {
    fprintf(stderr, "no batch file %s\n", argv[1]);
    return 2;
  }
  std::string name = bat.filename().string();
  if (!IsDosName(name)) {
    fprintf(stderr, "%s is no DOS name: DOS names have at most 8 characters, a dot and 3 more\n", name.c_str());
    return 2;
  }
  KeyPlan keys;
  if (!ParseKeys(argc > 2 ? argv[2] : "", &keys)) return 2;
  const char* display = getenv("DISPLAY");
  if (display && *display && keys.Codes.empty()) return RunInWindow(bat.parent_path(), name);
  return RunHeadless(bat.parent_path(), name, keys, argv[1]);
}
