#pragma once

// PortAudio's ALSA device listing ends the program (a failed assertion) when
// the ALSA configuration names neither a "default" nor a "dmix" device, as an
// empty or foreign file in ALSA_CONFIG_PATH does. Whether the listing is safe
// to run; false also when the configuration cannot be read at all.
bool AlsaListingIsSafe();
