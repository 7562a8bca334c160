#pragma once

// The sound libraries under PortAudio (ALSA, and JACK when PortAudio is built
// with it) write every device they fail to find to standard error: a hundred
// lines at each look for devices on a machine without a sound card, while
// the program says itself that there is no device. Sends their messages
// nowhere, unless the variable QUARBEL_SOUND_MESSAGES is set (and not 0),
// when a developer wants to see why no device was found. Called before each
// look; the libraries keep the setting until the program ends.
void QuietSoundLibraries();
