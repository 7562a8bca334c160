/*
 * Lets the music dialogs reach the main window: busy marks, playing a sound, and opening a sound
 * as a new wave window. While this object lives it is the music command host, and the destructor
 * puts back the host that was set before it.
 */
#include "shell/gui/MainFormMusicHost.h"

#include "shell/AudioPlayer.h"
#include "shell/gui/MainForm.h"

TMainFormMusicHost::TMainFormMusicHost(TMainForm& form) : form(form), previous(SetMusicCommandHost(this)) {}

TMainFormMusicHost::~TMainFormMusicHost()
{
    SetMusicCommandHost(previous);
}

void TMainFormMusicHost::BeginBusy()
{
    form.BeginBusy();
}

void TMainFormMusicHost::EndBusy()
{
    form.EndBusy();
}

void TMainFormMusicHost::PlaySound(const Sound& sound)
{
    // A Play button of a music dialog was pressed.
    form.AudioPlayer().LookForDevice();
    form.AudioPlayer().PlaySound(sound, false);
}

void TMainFormMusicHost::OpenWave(SoundPtr sound, const std::string& prefix, const std::string& suffix)
{
    form.CreateWaveFromSound(std::move(sound), prefix, suffix);
}
