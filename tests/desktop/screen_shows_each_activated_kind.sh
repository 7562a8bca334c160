#!/usr/bin/env bash
# On mutter, which composites the windows, the screen shows the main window as
# the program drew it after every activation of a document window: the new
# kind's menus and tool bars, not the old kind's picture. mutter redraws the
# main window's frame as the activation changes its title (a maximised music
# names itself there) and its least size (the kind's tool bars), and kept the
# picture it had when the program's new one came during that redraw. Four
# windows, the music maximised behind the player set, which stands in front;
# Ctrl+Tab, again and again, activates the music and the player set in turn.
# After each press the window's own picture must change (the other window is
# active) and the screen must come to show it, and keep showing it.
source "$(dirname "$0")/desktop_session.sh"

WM=mutter
MAIN="Quarbel 9.1*"
PRESSES=${PRESSES:-24}
desktop_skip_without_window_manager "$WM"

# shown_and_changed: the screen shows the main window's own picture, which is
# not the one before the press.
shown_and_changed()
{
    desktop_picture_shown "$MAIN" && [[ "${DESKTOP_PICTURE#* }" != "$before" ]]
}

wave=$DESKTOP_WORK/take.wav
desktop_wave "$wave"
music=$DESKTOP_WORK/parts.qbm
desktop_music "$music"
factory=$DESKTOP_WORK/free.qbf
desktop_factory "$factory"
players=$DESKTOP_WORK/set.qby
desktop_players "$players"
project=$DESKTOP_WORK/four.qbp
# The Edit Name box beside the main window, off its picture.
desktop_project "$project" "Normal 30 40 1040 640" "DlgEditName 1100 600 170" "Wave $wave Normal 20 10 560 260" \
    "Music $music Maximized 60 110 600 280" "Factory $factory Normal 100 220 520 240" \
    "PlayerSet $players Normal 390 20 600 400"
desktop_start 0 1280x800 "$WM"
desktop_run "$project"
# The pointer off the main window: no tool tip over its picture.
xdotool mousemove 1275 795
desktop_poll_holds "$DESKTOP_BOUND" desktop_picture_shown "$MAIN" ||
    desktop_fail "at the start the screen does not show the main window's picture: ${DESKTOP_PICTURE%% *} pixels differ"
before=${DESKTOP_PICTURE#* }
for ((press = 1; press <= PRESSES; ++press)); do
    desktop_keys "$MAIN" ctrl+Tab
    desktop_poll_holds "$DESKTOP_BOUND" shown_and_changed || {
        [[ "${DESKTOP_PICTURE#* }" != "$before" ]] || desktop_fail "Ctrl+Tab $press changed nothing in the main window"
        desktop_fail "after Ctrl+Tab $press the screen keeps another picture of the main window than its own:" \
            "${DESKTOP_PICTURE%% *} pixels differ"
    }
    before=${DESKTOP_PICTURE#* }
done
echo "$PRESSES activations, each shown on the screen as the program drew it"
# The maximised music puts its own button where File is: closed as a session closes it.
desktop_client_message window "$(desktop_window "$MAIN")" WM_PROTOCOLS WM_DELETE_WINDOW
desktop_poll "$DESKTOP_BOUND" desktop_ended || desktop_fail "closing the main window did not end the program"
[[ "$DESKTOP_STATUS" == 0 ]] || desktop_fail "the program ended with $DESKTOP_STATUS"
