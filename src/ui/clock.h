// The date and time in the top edge of the frame, refreshed once a second.
#pragma once

void UpdateTitleClock();
void ResetTitleClock();  // the separator starts as a colon
