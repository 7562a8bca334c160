#!/usr/bin/env bash
# A machine whose sound the audio library cannot use: the program starts (an
# ALSA configuration naming no device made the library's device listing end
# it), and P in a wave window says in a box why nothing plays.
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

desktop_start
# No sound at all: an empty ALSA configuration, and a JACK server of a name no
# server has.
: >"$DESKTOP_WORK/no-sound.conf"
export ALSA_CONFIG_PATH=$DESKTOP_WORK/no-sound.conf
export JACK_DEFAULT_SERVER=quarbel-test-no-server-$$
desktop_wave "$DESKTOP_WORK/silence.wav"

desktop_run "$DESKTOP_WORK/silence.wav"
desktop_poll "$DESKTOP_BOUND" play_said_why || desktop_fail "P in the wave window showed no message"
desktop_poll "$DESKTOP_BOUND" desktop_framed "Error" || desktop_fail "the message is not framed"
desktop_keys "Error" Return
desktop_poll "$DESKTOP_BOUND" desktop_window_gone "Error" || desktop_fail "Return did not close the message"
desktop_exit
[[ "$DESKTOP_STATUS" == 0 ]] || desktop_fail "the program ended with $DESKTOP_STATUS"
