#!/usr/bin/env bash
# The main window of a project comes up at the size the project stored, at
# every start, on an X server and a window manager started just before it, as
# at the first start of a session; one stored larger than the screen comes up
# cut to the work area. A project opened in the running program brings its
# Music Parts and Edit Name boxes at their stored sizes. File > Exit then
# stores the sizes that were shown. (The size a window was first mapped with,
# reported before the window manager framed it, was taken for a resize of the
# user's: the window came up at the default size, and Exit stored that. And a
# window manager busy until the program had asked for the stored place framed
# the window where it was mapped first; the program's own placing, made with
# the place reported then, took it back there from the stored place.)
source "$(dirname "$0")/desktop_session.sh"

STARTS=${STARTS:-8}

client_is()
{
    [[ "$(desktop_client "Quarbel 9.1*")" == "$1" ]]
}

# sized TITLE "WIDTH HEIGHT": whether the window's client area has that size
# (a shell pattern).
sized()
{
    # shellcheck disable=SC2053
    [[ "$(desktop_client "$1" | awk '{ print $3, $4 }')" == $2 ]]
}

# asks_for_place "LEFT TOP" "WIDTH HEIGHT": whether the main window has asked
# the window manager for that place and size.
asks_for_place()
{
    local id hints
    for id in $(xdotool search --all --pid "$DESKTOP_PID" --name '^Quarbel 9\.1' 2>/dev/null); do
        hints=$(xprop -id "$id" WM_NORMAL_HINTS 2>/dev/null)
        [[ "$hints" == *"specified location: $1"* && "$hints" == *"specified size: $2"* ]] && return 0
    done
    return 1
}

# open_project FILE: Project > Open in the running program.
open_project()
{
    desktop_keys "Quarbel 9.1*" shift+alt+o
    desktop_poll "$DESKTOP_BOUND" desktop_framed "Open Project" || desktop_fail "Shift+Alt+O showed no Open Project dialog"
    desktop_keys "Open Project" ctrl+a
    xdotool type --delay 0 "$1"
    xdotool key Return
    desktop_poll "$DESKTOP_BOUND" desktop_window_shown "Quarbel 9.1 - $1*" || desktop_fail "the project $1 did not open"
}

project=$DESKTOP_WORK/sized.qbp
boxes=$DESKTOP_WORK/boxes.qbp
desktop_music "$DESKTOP_WORK/boxes.qbm"
for ((start = 1; start <= STARTS; ++start)); do
    for screen in 1920x1200 "1920x1200, the window manager busy," 1280x800; do
        desktop_start 0 "${screen%%,*}"
        saved_in=$project
        if [[ "$screen" == 1280x800 ]]; then
            desktop_project "$project" "Normal 0 0 1600 1000"
            desktop_run "$project"
            area=$(desktop_workarea)
            desktop_poll_holds "$DESKTOP_BOUND" desktop_frame_is "Quarbel 9.1*" "$area" ||
                desktop_fail "start $start on $screen: the main window's frame is" \
                    "$(desktop_frame "Quarbel 9.1*"), not cut to the work area $area"
        else
            desktop_project "$project" "Normal 300 200 700 500"
            if [[ "$screen" == *busy* ]]; then
                desktop_run_holding_wm "start $start on $screen: the main window asked for no place 300 200 700 500" \
                    asks_for_place "300, 200" "700 by 500" -- "$project"
            else
                desktop_run "$project"
            fi
            desktop_poll_holds "$DESKTOP_BOUND" client_is "300 200 700 500" ||
                desktop_fail "start $start on $screen: the main window's client area is" \
                    "$(desktop_client "Quarbel 9.1*"), the project stored 300 200 700 500"
        fi
        if [[ "$screen" == 1920x1200 ]]; then
            desktop_project "$boxes" "Normal 300 200 700 500" "DlgMusTree 1100 300 602 400" \
                "DlgEditName 1100 800 300" "Music $DESKTOP_WORK/boxes.qbm"
            open_project "$boxes"
            saved_in=$boxes
            for box in "Music Parts:602 400" "Edit Name:300 *"; do
                desktop_poll_holds "$DESKTOP_BOUND" sized "${box%%:*}" "${box#*:}" ||
                    desktop_fail "start $start on $screen: \"${box%%:*}\" has its client area at" \
                        "$(desktop_client "${box%%:*}"), the project stored ${box#*:}"
            done
        fi
        shown=$(desktop_client "Quarbel 9.1*")
        desktop_exit
        [[ "$DESKTOP_STATUS" == 0 ]] || desktop_fail "start $start on $screen: the program ended with $DESKTOP_STATUS"
        saved=$(desktop_saved_numbers "$saved_in" Frame)
        [[ "$saved" == "$shown" ]] ||
            desktop_fail "start $start on $screen: File > Exit stored the main window as \"$saved\"," \
                "it was shown at $shown"
        if [[ "$saved_in" == "$boxes" ]]; then
            saved=$(desktop_saved_numbers "$boxes" DlgMusTree)
            [[ "$saved" == "1100 300 602 400" ]] ||
                desktop_fail "start $start on $screen: File > Exit stored Music Parts as \"$saved\"," \
                    "it was shown at 1100 300 602 400"
        fi
        desktop_stop
    done
done
