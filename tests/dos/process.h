// Starts an emulator as a child process and waits for it within a time limit.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct ChildEnd {
  bool TimedOut = false;  // still running at the limit, then killed
  int Status = -1;        // exit status when it ended by itself; -1 when a signal ended it
  int Signal = 0;         // the signal that ended it
};

// Runs argv (a program found through PATH) with the NAME=value pairs of env
// added, standard output and error into log. At the limit atLimit runs first
// (the child is still alive then), then the child is killed. The child also
// dies with the test process.
ChildEnd RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                  const std::filesystem::path& log, int seconds, const std::function<void()>& atLimit);

// Starts argv in the background like RunChild, with the write end of a pipe
// as its descriptor 3; *pipe is the read end. Returns the child's id, or -1.
int StartChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
               const std::filesystem::path& log, int* pipe);
// Ends a child of StartChild (SIGTERM, then SIGKILL after a second) and waits for it.
void StopChild(int pid);
