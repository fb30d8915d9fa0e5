// SvarCOM's resident part reloads the shell after every program from the
// offset of COMSPEC's value in its environment, a word it keeps itself and
// that the shell refreshes only before its next command. An edit that moves
// COMSPEC (deleting or shortening a variable in front of it) must move that
// word too, or the shell cannot be loaded again and the machine is lost.
#pragma once
#include "envblock.h"

// Where the block is the environment of a SvarCOM resident part of the known
// layout, sets its word to where COMSPEC's value now starts (0 for none).
// Returns false, and changes nothing, for a SvarCOM resident part of another
// layout: its environment cannot be edited safely.
bool EnvKeepComspec(const EnvBlock& block);
