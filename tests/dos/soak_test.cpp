// End-to-end soak: 200 runs of PICK_BAT one after another in one DOS session,
// over every mode, clear mode and the errors answered by a key. The batch file
// checks each run as it goes: its ERRORLEVEL, and the menu variables of every
// identifier; a mismatch writes the step's number into C:\BAD.TXT. Afterwards
// the whole environment must be what the batch file expects, and DOS must
// still start a program.
#include <gtest/gtest.h>
#include <algorithm>
#include <stdlib.h>
#include <sstream>
#include "platform/keys.h"
#include "runner.h"

namespace {

// The hot keys of the menus below, typed in lower case: a..l.
uint16_t Letter(char c) {
  static const uint8_t kScan[] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26};
  return static_cast<uint16_t>(kScan[c - 'a'] << 8 | c);
}

const char* const kWords[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot",
                              "Golf", "Hotel", "India", "Juliet", "Kilo", "Lima"};

std::string MenuBelow(const char* title, int lines) {
  std::string s = std::string("REM ") + title + "\n";
  for (int n = 0; n < lines; ++n) s += std::string("REM ") + kWords[n] + "\n";
  return s;
}

// The menus the steps call, each in a batch file of its own that a step runs
// with CALL (so the long batch file of the steps needs no GOTO that passes
// over it): the options come from %O%.
struct Site {
  const char* Name;
  const char* Call;
  int Lines;  // below the call; none: a line that is no comment follows it
};
const Site kSites[] = {{"MSEL", "PICK_BAT S %0 %O%", 5},   {"MA3", "PICK_BAT A %0 X%O%", 3},
                       {"MA6", "PICK_BAT A %0 X%O%", 6},   {"MB7", "PICK_BAT B %0 X%O%", 7},
                       {"MC12", "PICK_BAT C %0 X%O%", 12}, {"MMSG", "PICK_BAT M %0 M%O%", 2},
                       {"MNONE", "PICK_BAT E %0 %O%", 0}};

std::string SiteFile(const Site& site) {
  return Crlf(std::string("@ECHO OFF\n") + site.Call + "\n" + (site.Lines ? MenuBelow("Soak", site.Lines) : "ECHO OFF\n"));
}

// The identifiers whose variables the steps write, with the most lines any
// of their menus has.
struct Identifier {
  char Id;
  int Lines;
};
const Identifier kIdentifiers[] = {{'A', 6}, {'B', 7}, {'C', 12}};

// What the environment holds of the menu variables, in block order.
struct Variables {
  std::vector<std::pair<std::string, std::string>> Entries;

  static bool Belongs(const std::string& name, char id) {
    if (name == std::string("MENU") + id) return true;
    if (name.size() < 2 || name[0] != id) return false;
    int n = atoi(name.c_str() + 1);
    return n >= 1 && n <= 23 && name == id + std::to_string(n);
  }
  void Clear(char id) {
    Entries.erase(std::remove_if(Entries.begin(), Entries.end(), [&](const auto& e) { return Belongs(e.first, id); }),
                  Entries.end());
  }
  void Publish(char id, const std::string& marks) {
    Clear(id);
    for (size_t n = 0; n < marks.size(); ++n) Entries.push_back({id + std::to_string(n + 1), marks.substr(n, 1)});
  }
  std::string Value(const std::string& name) const {
    for (const auto& e : Entries)
      if (e.first == name) return e.second;
    return "";
  }
};

struct Step {
  std::string What;     // for the failure message
  std::vector<uint16_t> Keys;  // typed at once before the run
  uint16_t Answer = 0;         // typed when the run waits for a key after an error
  std::string Site;     // the menu's batch file called, or empty for the call in Call
  std::string Options;  // %O% of the site
  std::string Call;
  int Level = 0;
  Variables After;  // the menu variables once the run has ended
};

Step Choose(const std::string& what, const std::string& options, const std::vector<uint16_t>& keys, int level) {
  Step s;
  s.What = "choose: " + what;
  s.Site = "MSEL";
  s.Options = options;
  s.Keys = keys;
  s.Level = level;
  return s;
}

Step Show(const std::string& what, const std::string& seconds, const std::vector<uint16_t>& keys) {
  Step s = Choose("", seconds, keys, 0);
  s.What = "message: " + what;
  s.Site = "MMSG";
  return s;
}

// A check-box run publishes marks, one T or F a line of its menu.
Step Tick(Variables& v, const std::string& site, char id, const std::string& options,
          const std::vector<uint16_t>& keys, const std::string& marks) {
  Step s;
  s.What = "tick " + site + " X" + options + ", keys" + KeyCodes(keys) + " -> " + marks;
  s.Site = site;
  s.Options = options;
  s.Keys = keys;
  v.Publish(id, marks);
  return s;
}

Step ClearStep(Variables& v, const std::string& call, const std::string& ids) {
  Step s;
  s.What = "clear: " + call;
  s.Call = call;
  for (char id : ids) v.Clear(id);
  return s;
}

Step Fail(int code, uint16_t answer, int round) {
  Step s;
  s.What = "error " + std::to_string(code);
  if (round % 2) s.Keys = {Letter('a')};  // typed before the error: the wait must not take it
  s.Answer = answer;
  s.Level = code;
  switch (code) {
    case 26: s.Call = "PICK_BAT A NOFILE X"; break;
    case 27: s.Call = "PICK_BAT Q MA6.BAT"; break;
    case 28: s.Site = "MNONE"; s.Options = round % 2 ? "W0" : ""; break;
    default: s.Call = "PICK_BAT A"; break;
  }
  return s;
}

// Twenty runs a round; the round number varies the keys, the options and
// which error comes.
void Round(int r, Variables& v, std::vector<Step>& steps) {
  auto add = [&](Step s) {
    s.After = v;
    steps.push_back(s);
  };
  // Most runs without the beep and the staged opening, which cost real time;
  // a few a round with them.
  const std::string quick = "W0 B";
  const uint16_t answers[] = {kEnter, kSpace, kEsc, Letter('a')};
  struct Script {
    const char* Options;
    std::vector<uint16_t> Keys;
    const char* Marks;
  };
  const Script a3[] = {{"2", {kEnter}, "FTF"},
                       {"", {kDel, kEnter}, "FFF"},
                       {"1", {kIns, kEsc}, "TTT"},
                       {"1-3", {kDown, kSpace, kEnter}, "TTT"},
                       {"3", {Letter('b'), kEnter}, "FTT"},
                       {"3", {kTab, kTab, kEnter}, "TTT"},
                       {"3", {kEnd, kSpace, kEnter}, "FFF"},
                       {"1", {kUp, kSpace, kEnter}, "TFT"}};
  const Script a6[] = {{"2-4-6", {kEnter}, "FTFTFT"},
                       {"5", {Letter('f'), Letter('a'), Letter('e'), kEnter}, "TFFFFT"},
                       {"", {kHome, kSpace, kSpace, kEnter}, "FFTTTT"}};
  const Script b7[] = {{"7", {kEnter}, "FFFFFFT"},
                       {"1-2", {kDel, Letter('g'), kEsc}, "FFFFFFT"},
                       {"4", {kIns, kHome, kSpace, kEnter}, "FTTTTTT"},
                       {"5", {kEnd, kSpace, kEnter}, "FFFFTFT"}};
  const Script c12[] = {{"10-11-12", {kEnter}, "FFFFFFFFFTTT"},
                        {"4", {kDel, Letter('l'), Letter('k'), kEnter}, "FFFFFFFFFFTT"},
                        {"", {kDown, kSpace, kEnter}, "TFTTTTTTTTTT"},
                        {"12", {kIns, kEsc}, "TTTTTTTTTTTT"}};
  auto tick = [&](const std::string& site, char id, const Script& s, const std::string& more) {
    std::string options = s.Options;
    if (!more.empty()) options = (options.empty() ? "0" : options) + " " + more;
    add(Tick(v, site, id, options, s.Keys, s.Marks));
  };
  const int codes[] = {26, 27, 28, 29};

  add(Choose("hot key", quick, {Letter("cbeda"[r % 5])}, "cbeda"[r % 5] - 'a' + 1));
  tick("MA3", 'A', a3[r % 8], quick);
  add(Choose("down, down, Enter", quick, {kDown, kDown, kEnter}, 3));
  tick("MB7", 'B', b7[r % 4], "");
  if (r % 5 == 0) add(Show("timed out", "1", {}));
  else add(Show("ended by a key", (r % 2 ? "9 " : "0 ") + quick, {r % 2 ? Letter('a') : kEnter}));
  add(Fail(codes[r % 4], answers[r % 4], r));
  tick("MC12", 'C', c12[r % 4], quick);
  add(Choose("L4, Home, Enter", "L4 " + quick, {kHome, kEnter}, 1));
  tick("MA6", 'A', a6[r % 3], quick);
  switch (r % 4) {
    case 0: add(ClearStep(v, "PICK_BAT !A", "A")); break;
    case 1: add(ClearStep(v, "PICK_BAT !BC", "BC")); break;
    case 2: add(ClearStep(v, "PICK_BAT !", "ABC")); break;
    default: add(ClearStep(v, "PICK_BAT Z %0 VO !C", "C")); break;
  }
  tick("MA3", 'A', a3[(r + 3) % 8], quick);
  add(Choose("Esc does nothing, then a hot key", quick, {kEsc, Letter('b')}, 2));
  add(Fail(codes[(r + 2) % 4], answers[(r + 1) % 4], r + 1));
  tick("MB7", 'B', b7[(r + 1) % 4], "EA " + quick);
  add(Choose("up wraps to the last line", "", {kUp, kEnter}, 5));
  if (r % 5 == 1) add(Choose("time-out on line 2", "L2 T1 " + quick, {}, 2));
  else if (r % 5 == 3) tick("MA3", 'A', {"2", {}, "FTF"}, "T1 " + quick);
  else add(Choose("L9 is the last line", "L9 " + quick, {kEnter}, 5));
  tick("MC12", 'C', c12[(r + 2) % 4], quick);
  add(Choose("typed ahead with EA", "EA " + quick, {Letter('d')}, 4));
  tick("MA3", 'A', a3[(r + 5) % 8], "EA " + quick);
  add(Choose("End, Enter", quick, {kEnd, kEnter}, 5));
}

// The lines of one step: the run, then the checks of its level and of every
// identifier's variables. A failed check goes to a label behind all steps,
// which notes the run and comes back, so the steps themselves run straight on.
std::string StepLines(int n, const Step& s, const Variables& v, std::string* failed) {
  // C:\AT.TXT names the run under way, for a run that hangs.
  std::string k = std::to_string(n), lines = "ECHO " + k + ">C:\\AT.TXT\n";
  if (!s.Keys.empty() || s.Answer != 0)
    lines += "KEYS" + KeyCodes(s.Keys) + (s.Answer != 0 ? " /I" + KeyCodes({s.Answer}) : "") + "\n";
  if (s.Site.empty()) lines += s.Call + "\n";
  else lines += "SET O=" + s.Options + "\nCALL " + s.Site + ".BAT\n";
  lines += "IF ERRORLEVEL " + std::to_string(s.Level + 1) + " GOTO B" + k + "\n";
  if (s.Level > 0) lines += "IF NOT ERRORLEVEL " + std::to_string(s.Level) + " GOTO B" + k + "\n";
  for (const Identifier& id : kIdentifiers) {
    std::string names = std::string("%MENU") + id.Id + "%", values = v.Value(std::string("MENU") + id.Id);
    for (int line = 1; line <= id.Lines; ++line) {
      std::string name = id.Id + std::to_string(line);
      names += "%" + name + "%";
      values += v.Value(name);
    }
    lines += "IF NOT \"" + names + "\"==\"" + values + "\" GOTO B" + k + "\n";
  }
  *failed += ":B" + k + "\nECHO " + k + ">>C:\\BAD.TXT\nGOTO N" + k + "\n";
  return lines + ":N" + k + "\n";
}

}  // namespace

TEST(DosSoak, TwoHundredRunsLeaveTheEnvironmentAsExpectedAndDosWorking) {
  // On FreeDOS the case takes about two minutes here (16 s on DOSBox, 35 s
  // on MS-DOS), past the suite's limit: there it runs under make soak only.
  const bool soak = getenv("PICK_BAT_SOAK") != nullptr;
  if (CurrentDos() == DosKind::FreeDos && !soak) GTEST_SKIP() << "two minutes on FreeDOS: make soak runs it";
  // SvarCOM loads its shell again from the floppy after every program: 32 s
  // alone here, and past the 100 s limit beside the suite's other cases.
  if (CurrentDos() == DosKind::EdrDos && !soak)
    GTEST_SKIP() << "SvarCOM reloads its shell after every run: past the limit under load; make soak runs it";
  std::vector<std::string> expected = TextLines(RunDos(DosCase()).Set);
  ASSERT_FALSE(expected.empty()) << "no SET output from an empty batch file";
  Variables v;
  std::vector<Step> steps;
  for (int r = 0; steps.size() < 200; ++r) Round(r, v, steps);
  steps.resize(200);
  // The last run ends with 5, so that the level read afterwards is the tool's.
  ASSERT_EQ(steps.back().Level, 5);

  DosCase d;
  d.TimeoutSeconds = soak ? 300 : 100;
  for (const Site& site : kSites) d.Files[std::string(site.Name) + ".BAT"] = SiteFile(site);
  std::string failed;
  for (size_t i = 0; i < steps.size(); ++i)
    d.Batch += StepLines(static_cast<int>(i + 1), steps[i], steps[i].After, &failed);
  // Then DOS starts a program: ENVROOM, which also measures the shell's
  // environment (called with "@", so that 4DOS puts no CMDLINE there); in
  // DOSBox and DOSBox-X MOUSEHDL first, which finds no handler left.
  const bool mouse = CurrentDos() == DosKind::DosBox || CurrentDos() == DosKind::DosBoxX;
  d.Batch += "SET O=\n";
  if (mouse) d.Batch += "MOUSEHDL > C:\\HANDLER.TXT\n";
  d.Batch += "@ENVROOM > C:\\AFTER.TXT\nGOTO END\n" + failed + ":END";
  DosOutcome o = RunDos(d);
  DOS_SCREEN(o);
  int reached = atoi(o.Files["AT.TXT"].c_str());
  ASSERT_TRUE(o.Finished) << "stopped in run " << reached << ": "
                          << (reached >= 1 && reached <= 200 ? steps[reached - 1].What : "?") << "\n" << o.Log;

  std::string bad;
  for (const std::string& line : TextLines(o.Files["BAD.TXT"])) {
    int n = atoi(line.c_str());
    bad += "\n  run " + line + ": " + (n >= 1 && n <= 200 ? steps[n - 1].What : "?");
  }
  EXPECT_TRUE(bad.empty()) << "runs whose level or variables were not what the batch file expects:" << bad;
  for (const auto& e : steps.back().After.Entries) expected.push_back(e.first + "=" + e.second);
  EXPECT_EQ(TextLines(o.Set), InShellOrder(expected));
  // The last run ended with 5: a 0 now is ENVROOM's. The strings it counts
  // in the shell's block are the ones SET shows.
  EXPECT_EQ(o.ErrorLevel, 0);
  std::istringstream room(o.Files["AFTER.TXT"]);
  int size = 0, used = -1, bytes = 0;
  room >> size >> used;
  for (const std::string& line : TextLines(o.Set)) bytes += static_cast<int>(line.size()) + 1;
  EXPECT_EQ(used, bytes) << o.Files["AFTER.TXT"];
  if (mouse) {
    EXPECT_EQ(o.Files["HANDLER.TXT"].substr(0, 9), "mask 0000");
  }
}
