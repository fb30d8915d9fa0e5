// Start-up of the window kit: display, mouse, keyboard, start-up attribute and
// the upper-casing table.
#pragma once

void ToolkitStart();
// The colour member of every attribute pair is taken whatever the display.
void SetForceColor(bool force);
bool ForceColor();
