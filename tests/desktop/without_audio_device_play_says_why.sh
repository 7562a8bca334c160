#!/usr/bin/env bash
# A machine whose sound the audio library cannot use: the program starts, and
# P in a wave window says in a box why nothing plays. The sound libraries,
# which write every device they miss to standard error, say nothing on the
# terminal, neither at the start nor at the look for a device that P makes.
source "$(dirname "$0")/desktop_session.sh"

# play_said_why: whether the box is there; if not, P once more in the main
# window: the wave opens just after the main window shows, and a P before it
# finds nothing to play.
play_said_why()
{
    desktop_window_made "Error" && return 0
    desktop_focus "$(desktop_window "Quarbel 9.1*")" && xdotool key --clearmodifiers p
    return 1
}

# no_sound_messages WHEN: fails when the program's messages hold a line
# of ALSA or JACK.
no_sound_messages()
{
    local lines
    lines=$(grep -Ei '^ALSA lib|jack|cannot connect to server' "$DESKTOP_WORK/program.log") || return 0
    desktop_fail "$1 the sound libraries wrote $(wc -l <<<"$lines") lines to standard error, the first:
$(head -n 5 <<<"$lines")"
}

desktop_start
# No sound at all, and the libraries complaining of it as on a machine without
# a sound card: ALSA's default device on a card the machine has not, a device
# of the cards' configuration, which is not read here, and a JACK server of a
# name no server has (none is started for the program).
cat >"$DESKTOP_WORK/no-sound.conf" <<'ALSA'
pcm.!default {
    type hw
    card quarbel_no_card
}
pcm.front cards.pcm.front
ALSA
export ALSA_CONFIG_PATH=$DESKTOP_WORK/no-sound.conf
export JACK_DEFAULT_SERVER=quarbel-test-no-server-$$
unset QUARBEL_SOUND_MESSAGES
desktop_wave "$DESKTOP_WORK/silence.wav"

desktop_run "$DESKTOP_WORK/silence.wav"
no_sound_messages "At the start"
desktop_poll "$DESKTOP_BOUND" play_said_why || desktop_fail "P in the wave window showed no message"
no_sound_messages "At P"
desktop_poll "$DESKTOP_BOUND" desktop_framed "Error" || desktop_fail "the message is not framed"
desktop_keys "Error" Return
desktop_poll "$DESKTOP_BOUND" desktop_window_gone "Error" || desktop_fail "Return did not close the message"
desktop_exit
[[ "$DESKTOP_STATUS" == 0 ]] || desktop_fail "the program ended with $DESKTOP_STATUS"
