// testrun JUNIT LOG COMMAND...: runs the test command (CTest writing its
// JUnit file to JUNIT) with all it prints going into LOG, and shows a short
// progress instead: a line at each tenth of the cases and a line for each
// failed case as it fails. Then every failed case with all it printed, and
// the summary per set-up, and last CTest's own closing line ("100% tests
// passed, 0 tests failed out of N" or its failing form), which the tools that
// read test output look for. Exits with the command's status, or 1 when the
// JUnit file holds no case.
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "results.h"

static double Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

// CTest's line for an ended case: "  12/464 Test  #12: name .....   Passed    1.20 sec".
struct Ended {
  int Done = 0, Total = 0;
  std::string Name, Status;
};

static bool ParseEnded(const std::string& line, Ended* e) {
  char word[8] = "";
  if (sscanf(line.c_str(), " %d/%d %7s", &e->Done, &e->Total, word) != 3 || strcmp(word, "Test") != 0) return false;
  size_t colon = line.find(": ");
  size_t dots = line.find(" ..", colon);
  if (colon == std::string::npos || dots == std::string::npos) return false;
  e->Name = line.substr(colon + 2, dots - colon - 2);
  size_t status = line.find_first_not_of(". ", dots);
  e->Status = status == std::string::npos ? "" : line.substr(status);
  while (!e->Status.empty() && (e->Status.back() == '\r' || e->Status.back() == ' ')) e->Status.pop_back();
  return true;
}

static bool IsClosingLine(const std::string& line) {
  int percent, failed, total;
  char tests[8];
  return sscanf(line.c_str(), "%d%% tests passed, %d %7s failed out of %d", &percent, &failed, tests, &total) == 4;
}

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: testrun JUNIT LOG COMMAND...\n");
    return 2;
  }
  const char* junit = argv[1];
  std::ofstream log(argv[2], std::ios::binary);
  int out[2];
  if (pipe(out) != 0) return 2;
  remove(junit);
  double started = Now();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(out[1], 2);
    close(out[0]);
    close(out[1]);
    execvp(argv[3], argv + 3);
    perror(argv[3]);
    _exit(127);
  }
  close(out[1]);
  FILE* in = fdopen(out[0], "r");
  char buffer[4096];
  std::string line;
  int failed = 0, shownTenth = 0;
  std::string closing;
  while (fgets(buffer, sizeof buffer, in)) {
    log << buffer;
    line += buffer;
    if (line.back() != '\n') continue;
    line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (IsClosingLine(line)) closing = line;
    Ended e;
    if (ParseEnded(line, &e)) {
      if (e.Status.find("Passed") == std::string::npos && e.Status.find("Skipped") == std::string::npos) {
        ++failed;
        printf("  FAILED %s: %s\n", e.Name.c_str(), e.Status.c_str());
      }
      int tenth = e.Total ? e.Done * 10 / e.Total : 0;
      if (tenth > shownTenth) {
        shownTenth = tenth;
        printf("  %d of %d cases done, %d failed (%.0f s)\n", e.Done, e.Total, failed, Now() - started);
      }
      fflush(stdout);
    }
    line.clear();
  }
  fclose(in);
  log.flush();
  int status = 0;
  waitpid(pid, &status, 0);
  int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);

  std::ifstream file(junit, std::ios::binary);
  std::stringstream xml;
  xml << file.rdbuf();
  std::vector<CaseResult> cases = ReadJunit(xml.str());
  printf("%s", FailureReport(cases).c_str());
  printf("\n%zu cases in %.0f s (everything they printed: %s)\n", cases.size(), Now() - started, argv[2]);
  printf("%s", Summary(cases).c_str());
  if (cases.empty()) printf("no case ran: see %s\n", argv[2]);
  if (!closing.empty()) printf("%s\n", closing.c_str());
  if (cases.empty()) return exitCode ? exitCode : 1;
  return exitCode;
}
