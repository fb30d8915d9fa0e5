#include "process.h"
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

static ChildEnd Ended(int status) {
  ChildEnd end;
  if (WIFEXITED(status)) end.Status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.Signal = WTERMSIG(status);
  return end;
}

ChildEnd RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                  const std::filesystem::path& log, int seconds, const std::function<void()>& atLimit) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t parent = getpid();
  pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
      close(fd);
    }
    int null = open("/dev/null", O_RDONLY);
    if (null >= 0) dup2(null, 0);
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    execvp(args[0], args.data());
    _exit(127);
  }
  ChildEnd end;
  if (pid < 0) return end;
  double limit = Now() + seconds;
  int status = 0;
  while (Now() < limit) {
    if (waitpid(pid, &status, WNOHANG) == pid) return Ended(status);
    usleep(10000);
  }
  if (atLimit) atLimit();
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  end.TimedOut = true;
  return end;
}
