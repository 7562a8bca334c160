#include "platform/portaudio/SoundLibraryMessages.h"

#include <alsa/asoundlib.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void DropJackMessage(const char*) {}

bool MessagesWanted()
{
    const char* value = std::getenv("QUARBEL_SOUND_MESSAGES");
    return value && *value && std::strcmp(value, "0") != 0;
}

// JACK is PortAudio's library, not ours: its setters are looked up in what is
// loaded, so that the program needs no JACK to build, and does nothing when
// PortAudio came without it.
void QuietJack()
{
    using Setter = void (*)(void (*)(const char*));
    for (const char* name : {"jack_set_error_function", "jack_set_info_function"})
        if (auto set = reinterpret_cast<Setter>(::dlsym(RTLD_DEFAULT, name)))
            set(&DropJackMessage);
}

} // namespace

void QuietSoundLibraries()
{
    if (MessagesWanted())
        return;
    snd_lib_error_set_handler(&DropAlsaMessage);
    QuietJack();
}
