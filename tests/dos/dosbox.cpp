// DOSBox (Debian's dosbox 0.74), headless: a generated configuration mounts the
// folder as C: and its autoexec calls RUN.BAT and exits. A case with mouse
// steps runs in a real window on an X server of its own.
#include <stdlib.h>
#include <unistd.h>
#include <thread>
#include "backend.h"
#include "process.h"
#include "window_pointer.h"
#include "xserver.h"

namespace fs = std::filesystem;

static std::string Unavailable() { return ""; }

// A descending chain of IF ERRORLEVEL ... GOTO, which runs no program and so
// keeps the level; DOSBox opens a redirection even when its IF is false.
std::string LevelByLabels(const std::string& file, int tag) {
  std::string label = "L" + std::to_string(tag) + "_";
  std::string s;
  for (int n = 255; n >= 1; --n) s += "IF ERRORLEVEL " + std::to_string(n) + " GOTO " + label + std::to_string(n) + "\n";
  s += "ECHO 0>" + file + "\nGOTO " + label + "END\n";
  for (int n = 1; n <= 255; ++n)
    s += ":" + label + std::to_string(n) + "\nECHO " + std::to_string(n) + ">" + file + "\nGOTO " + label + "END\n";
  return s + ":" + label + "END\n";
}

static BackEndRun Run(const fs::path& dir, const fs::path& drive, const DosCase& c) {
  // A run that hangs has its screen written from a third of its time on,
  // every second, so the last copy is fresh when it is stopped even when
  // DOSBox runs behind the clock.
  int hangTicks = c.TimeoutSeconds * 182 / 30;
  // With these the window sits at 0,0 of the X screen, 640x400, and DOSBox
  // hands every X motion on as an absolute pointer position.
  std::string video = c.Mouse.empty() ? "" :
      "fullresolution=original\nwindowresolution=original\noutput=surface\n[render]\nscaler=none\naspect=false\n";
  std::string machine = DosBoxMachine().empty() ? "" : "machine=" + DosBoxMachine() + "\n";
  std::string conf =
      "[sdl]\nautolock=false\n" + video + "[dosbox]\nmemsize=16\n" + machine + "[cpu]\ncycles=max\n[mixer]\nnosound=true\n"
      "[speaker]\npcspeaker=false\n[serial]\nserial1=disabled\nserial2=disabled\n"
      "[autoexec]\nmount c \"" + drive.string() + "\"\nc:\nSCRDUMP /W " + std::to_string(hangTicks) +
      " C:\\HUNG.BIN\ncall RUN.BAT\nexit\n";
  Spit(dir / "dosbox.conf", conf);
  // DOSBox keeps a settings file under HOME: give it one of its own.
  std::vector<std::string> env = {"HOME=" + dir.string(), "SDL_AUDIODRIVER=dummy"};
  BackEndRun run;
  XServer x;
  if (!c.Mouse.empty()) {
    x = StartXServer(dir);
    if (x.Display.empty()) {
      run.Log = x.Log;
      return run;
    }
    env.push_back("DISPLAY=" + x.Display);
  } else if (!(c.Visible && getenv("DISPLAY"))) {
    env.push_back("SDL_VIDEODRIVER=dummy");
  }
  std::atomic<bool> ended(false);
  std::string mouseLog;
  std::thread mouse;
  if (!c.Mouse.empty())
    mouse = std::thread([&] {
      WindowPointer way(x);
      run.MouseDone = PerformMouseSteps(way, c.Mouse, c.TimeoutSeconds / 2, ended, &mouseLog);
    });
  ChildEnd end = RunChild({"dosbox", "-conf", (dir / "dosbox.conf").string(), "-noconsole"}, env, dir / "dosbox.log",
                          c.TimeoutSeconds, nullptr);
  ended = true;
  if (mouse.joinable()) mouse.join();
  if (!c.Mouse.empty()) StopXServer(x);
  run.Finished = !end.TimedOut && end.Status == 0;
  run.TimedOut = end.TimedOut;
  run.Log = Slurp(dir / "dosbox.log") + mouseLog;
  if (!end.TimedOut && !run.Finished)
    run.Log += "\nDOSBox ended with status " + std::to_string(end.Status) + ", signal " + std::to_string(end.Signal);
  for (const auto& entry : fs::directory_iterator(drive))
    if (entry.path().filename() == "HUNG.BIN") run.HungScreen = Slurp(entry.path());
  return run;
}

const DosBackEnd kDosBoxBackEnd = {DosKind::DosBox, "dosbox", Unavailable, LevelByLabels, Run, true};
