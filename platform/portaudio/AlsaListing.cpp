#include "platform/portaudio/AlsaListing.h"

#include <alsa/asoundlib.h>

bool AlsaListingIsSafe()
{
    // Reads the configuration PortAudio then lists from, again whenever its
    // files changed since the last look.
    if (snd_config_update() < 0 || !snd_config)
        return false;
    snd_config_t* device = nullptr;
    return snd_config_search(snd_config, "pcm.default", &device) >= 0 ||
           snd_config_search(snd_config, "pcm.dmix", &device) >= 0;
}
