// The blink switch: true makes attribute bit 7 blink, false gives bright backgrounds.
#pragma once

void SetBlinking(bool on);
