// The normal mode: choose one line; its number is the exit code.
#pragma once
#include <stdint.h>

[[noreturn]] void SelectionLoop();
