// The cases of a CTest run, read from its JUnit file, and the summary that
// make test ends with: one line per set-up (the case names' first part:
// unit, tools, dosbox, freedos, ...), how many ran, passed and were skipped,
// and one line per skip reason (the case's GTEST_SKIP() message).
#pragma once
#include <string>
#include <vector>

struct CaseResult {
  enum Outcome { Passed, Failed, Skipped };
  std::string Name;   // as CTest names it, set-up first: dosbox.DosFlow.OneParameter...
  Outcome Result = Failed;
  double Seconds = 0;
  std::string Output;  // what the case printed (CTest keeps 1 KB of a passed or skipped case's)
  std::string Reason;  // a skipped case's one line; for a case that never started, CTest's word
};

// The cases in the file's order. A case CTest could not start counts as failed.
std::vector<CaseResult> ReadJunit(const std::string& xml);

// The set-up a case belongs to: its name up to the first dot.
std::string SetUpOf(const std::string& name);

// Each failed case with everything it printed.
std::string FailureReport(const std::vector<CaseResult>& cases);

// The lines per set-up, then a closing line "cases: N passed, N failed, N skipped".
std::string Summary(const std::vector<CaseResult>& cases);
