#!/usr/bin/env bash
# A message shown at start-up, before the window manager has placed the main
# window, comes up centred on the main window where it is shown: the File
# Error for a name on the command line the program cannot open, and for a
# project it cannot read. (It came up above and left of the main window,
# partly outside it: centred on the place the main window had before it was
# framed.) So does a message shown later, in front of a main window that
# stays where it is: centred again once it is framed.
source "$(dirname "$0")/desktop_session.sh"

# expect_centred CASE: the File Error and the main window framed, the File
# Error centred on the main window, and Return closes it.
expect_centred()
{
    desktop_poll "$DESKTOP_BOUND" desktop_framed "File Error" || desktop_fail "$1: no File Error came up"
    desktop_poll "$DESKTOP_BOUND" desktop_framed "Quarbel 9.1*" || desktop_fail "$1: the main window did not show"
    desktop_poll_holds "$DESKTOP_BOUND" desktop_centred_on "File Error" "Quarbel 9.1*" ||
        desktop_fail "$1: the File Error's frame $(desktop_frame "File Error") is not centred on the main window's $(desktop_frame "Quarbel 9.1*")"
    desktop_keys "File Error" Return
    desktop_poll "$DESKTOP_BOUND" desktop_window_gone "File Error" || desktop_fail "$1: Return did not close the File Error"
}

desktop_start
echo "not a project" >"$DESKTOP_WORK/broken.qbp"
desktop_launch "$DESKTOP_WORK/song.xyz"
expect_centred "$DESKTOP_WORK/song.xyz"
desktop_exit
[[ "$DESKTOP_STATUS" == 0 ]] || desktop_fail "song.xyz: the program ended with $DESKTOP_STATUS"
desktop_launch "$DESKTOP_WORK/broken.qbp"
expect_centred "$DESKTOP_WORK/broken.qbp"

# The project opened again by Project > Open: its File Error comes up in
# front of a main window that stays where it is, and is framed only after it
# was centred, by its size without a frame.
desktop_keys "Quarbel 9.1*" shift+alt+o
desktop_poll "$DESKTOP_BOUND" desktop_framed "Open Project" || desktop_fail "Shift+Alt+O showed no Open Project dialog"
desktop_keys "Open Project" ctrl+a
xdotool type --delay 0 "$DESKTOP_WORK/broken.qbp"
xdotool key Return
expect_centred "opened by Project > Open"
desktop_exit
[[ "$DESKTOP_STATUS" == 0 ]] || desktop_fail "the program ended with $DESKTOP_STATUS"
