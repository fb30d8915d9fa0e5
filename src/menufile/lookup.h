// Finding the batch file: the name as received, the program's directory, PATH.
#pragma once
#include "../platform/toolkit/text.h"

// Returns whether a candidate exists; path is that candidate, or the name
// unchanged. addedBat: the name ends in the ".bat" added to a name without an
// extension, so under 4DOS its .BTM is looked for first in each place.
bool FindBatchFile(const Text& name, Text& path, bool addedBat);
bool FileExists(const Text& name);
void DirectoryPart(const Text& path, Text& out);
void JoinPath(const Text& dir, const Text& name, Text& out);
// A variable of the program's own environment; only a..z of the query are upper-cased.
void OwnEnvValue(const Text& variable, Text& out);
// The full path of the program file behind the environment (DOS 3 and later).
void ProgramPath(Text& out);
// Absolute, upper-case, with "." and ".." resolved, against the current drive and directory.
void ExpandFullPath(const Text& name, Text& out);
