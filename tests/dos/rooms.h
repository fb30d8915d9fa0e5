// The room of the shell's environment and of the program's own copy, seen by
// ENVROOM standing in for PICK_BAT.COM after the same batch lines: DOS builds
// it the same copy, so fills made from these figures hold on every DOS.
#pragma once
#include <string>

struct Room {
  int Size = 0, Used = 0;
  int Free() const { return Size - Used - 1; }  // as the program counts it
};

// Fatal test failures when the probe run goes wrong. call: the parameters of
// the call to stand in for, since 4DOS puts the whole line into the
// environment (CMDLINE) before it starts a program.
void MeasureRooms(const std::string& before, Room* shell, Room* own, const std::string& call = "");

// Bytes that count variables of an identifier of length letters take: each
// name with its line number and "=", the value T or F, the zero.
int Need(int count, int letters);

// The smallest number of lines whose variables, for an identifier of length
// letters, no longer fit into free bytes.
int LinesThatDoNotFit(int letters, int free);

// Menu lines below a call: a title and count items.
std::string MenuLines(int count);
