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

// Forks and runs argv; outFd, when not -1, becomes the child's descriptor 3.
static pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   const std::filesystem::path& log, int outFd) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t parent = getpid();
  pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    if (outFd >= 0 && outFd != 3) {
      dup2(outFd, 3);
      close(outFd);
    }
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
  return pid;
}

ChildEnd RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                  const std::filesystem::path& log, int seconds, const std::function<void()>& atLimit) {
  ChildEnd end;
  pid_t pid = Spawn(argv, env, log, -1);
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

int StartChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
               const std::filesystem::path& log, int* readEnd) {
  int p[2];
  if (pipe2(p, O_CLOEXEC) != 0) return -1;
  // The child's end must survive exec: Spawn moves it to descriptor 3 without O_CLOEXEC.
  int childEnd = fcntl(p[1], F_DUPFD, 4);
  close(p[1]);
  pid_t pid = Spawn(argv, env, log, childEnd);
  close(childEnd);
  if (pid < 0) {
    close(p[0]);
    return -1;
  }
  *readEnd = p[0];
  return pid;
}

void StopChild(int pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) return;
    usleep(10000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
}
