#include "blink.h"
#include "../platform/bios.h"

void SetBlinking(bool on) {
  BiosSetBlinking(on);
  // A CGA's or an MDA's BIOS has no such call: bit 5 of the adapter's mode
  // control register is the switch, and the BIOS's copy of the register is
  // kept with it. (The Tandy 1000's and the PCjr's BIOSes have the call and
  // keep the same copy.)
  if (BiosBeforeEga()) {
    uint8_t control = static_cast<uint8_t>((BiosModeControl() & ~0x20) | (on ? 0x20 : 0));
    BiosSetModeControlCopy(control);
    OutModeControl(static_cast<uint16_t>(BiosCrtcPort() + 4), control);
  }
}
