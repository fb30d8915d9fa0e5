#include "beep.h"
#include "../run/settings.h"
#include "../platform/speaker.h"
#include "../platform/timer.h"

void SetBeep(uint16_t pitch, uint16_t length) {
  Settings.BeepPitch = pitch;
  Settings.BeepLength = length;
}

void PlayBeep() {
  bool tone = Settings.BeepPitch > 18;
  if (tone) SpeakerOn(static_cast<uint16_t>(1193180UL / Settings.BeepPitch));
  if (Settings.BeepLength != 0) WaitMilliseconds(Settings.BeepLength);
  SpeakerOff();
}
