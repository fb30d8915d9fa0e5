// What differs between the DOSes of the end-to-end runs: how the machine
// boots with the prepared C: drive, runs C:\RUN.BAT and ends, and how its shell
// reads back the ERRORLEVEL. The cases, their C: drive and the reading of the
// results are one set for every DOS (runner.cpp).
#pragma once
#include <filesystem>
#include <string>
#include "runner.h"

struct BackEndRun {
  bool Finished = false;   // ran to its end within the time limit
  bool TimedOut = false;   // still running at the limit
  std::string Log;         // what the emulator printed, and how it ended when that went wrong
  std::string HungScreen;  // laid out as SCREEN.BIN: the last screen of a run stopped at the limit
  std::string Printed;     // what reached LPT1
  bool MouseDone = false;  // every step of DosCase::Mouse was carried out
};

struct DosBackEnd {
  DosKind Kind;
  const char* Name;
  // Why it cannot run on this machine (one line), or empty.
  std::string (*Unavailable)();
  // Batch lines that write the ERRORLEVEL into file; tag keeps labels apart.
  std::string (*LevelToFile)(const std::string& file, int tag);
  // Boots with the folder drive as C: and runs C:\RUN.BAT in its primary
  // shell; afterwards the folder holds what C: holds. dir is the run's own
  // folder for anything else the machine needs.
  BackEndRun (*Run)(const std::filesystem::path& dir, const std::filesystem::path& drive, const DosCase& c);
  // The emulator has a mouse driver of its own; the others load CuteMouse.
  bool OwnMouseDriver = false;
};

extern const DosBackEnd kDosBoxBackEnd;
extern const DosBackEnd kFreeDosBackEnd;
extern const DosBackEnd kFourDosBackEnd;
extern const DosBackEnd kMsDosBackEnd;
extern const DosBackEnd kDosBoxXBackEnd;
extern const DosBackEnd kEdrDosBackEnd;

// Shared by the back ends.
std::string Slurp(const std::filesystem::path& p);
void Spit(const std::filesystem::path& p, const std::string& bytes);
// LevelToFile for the shells that know no %ERRORLEVEL% and open a false IF's
// redirection (DOSBox's and DOSBox-X's): a chain of labels.
std::string LevelByLabels(const std::string& file, int tag);
// LEVELLO.BAT of the MS-DOS runs: %1 the file, %2..%9 eight levels from the
// lowest up, of which it writes the one the ERRORLEVEL is.
std::string LevelLow();
