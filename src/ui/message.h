// Message mode: the menu shown for a number of seconds, ended early by any key or button.
#pragma once

[[noreturn]] void RunMessageMode();
