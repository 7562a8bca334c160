#!/usr/bin/env bash
# A message shown at start-up, before the window manager has placed the main
# window, comes up centred on the main window where it is shown: the File
# Error for a name on the command line the program cannot open, and for a
# project it cannot read. (It came up above and left of the main window,
# partly outside it: centred on the place the main window had before it was
# framed.)
source "$(dirname "$0")/desktop_session.sh"

# centred_on_main: whether the File Error's frame is centred on the main
# window's, to the odd pixel of their sizes.
centred_on_main()
{
    local main box
    read -r -a main <<<"$(desktop_frame "Quarbel 9.1*")"
    read -r -a box <<<"$(desktop_frame "File Error")"
    ((${#main[@]} == 4 && ${#box[@]} == 4)) || return 1
    local dx=$((2 * box[0] + box[2] - 2 * main[0] - main[2])) dy=$((2 * box[1] + box[3] - 2 * main[1] - main[3]))
    ((dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1))
}

desktop_start
echo "not a project" >"$DESKTOP_WORK/broken.qbp"
for name in "$DESKTOP_WORK/song.xyz" "$DESKTOP_WORK/broken.qbp"; do
    desktop_launch "$name"
    desktop_poll "$DESKTOP_BOUND" desktop_framed "File Error" || desktop_fail "$name: no File Error came up"
    desktop_poll "$DESKTOP_BOUND" desktop_framed "Quarbel 9.1*" || desktop_fail "$name: the main window did not show"
    desktop_poll_holds "$DESKTOP_BOUND" centred_on_main ||
        desktop_fail "$name: the File Error's frame $(desktop_frame "File Error") is not centred on the main window's $(desktop_frame "Quarbel 9.1*")"
    desktop_keys "File Error" Return
    desktop_poll "$DESKTOP_BOUND" desktop_window_gone "File Error" || desktop_fail "$name: Return did not close the File Error"
    desktop_exit
    [[ "$DESKTOP_STATUS" == 0 ]] || desktop_fail "$name: the program ended with $DESKTOP_STATUS"
done
