#include "blink.h"
#include "../platform/bios.h"

void SetBlinking(bool on) { BiosSetBlinking(on); }
