#!/usr/bin/env bash
# On kwin_x11, a project stored Normal brings the main window up with the close
# button on its title bar, at every start in one session of the window
# manager: a click where it stands (the square at the title bar's right end,
# as the tests' Breeze draws it) ends the program instead of maximising the
# window. A window that fits well inside the work area is framed as one that
# can be maximised and closed from its first frame on; one covering most of
# the area is framed at a size it cannot leave (kwin_x11 would maximise it),
# which draws no maximise button until it can be resized again. (The close
# button went past the title bar's end once the maximise button came, in
# most starts but a session's first.)
source "$(dirname "$0")/desktop_session.sh"

WM=kwin_x11
MAIN="Quarbel 9.1*"

desktop_skip_without_window_manager "$WM"

closed_or_maximised()
{
    desktop_ended || desktop_maximized "$MAIN"
}

# start CASE FRAME: the program started on a project storing the main window
# Normal at FRAME, and a click on its close button.
start()
{
    local case=$1 found margins x y
    desktop_project "$project" "Normal $2"
    if [[ "$case" == fits ]]; then
        desktop_watch_map "${MAIN%\*}" maximisable
    fi
    desktop_run "$project"
    desktop_settle "$MAIN"
    if [[ "$case" == fits ]]; then
        desktop_watched || desktop_fail "$case: the main window was not framed once and for all as one the window" \
            "manager may maximise and close: $DESKTOP_MAP_SEEN"
    fi
    desktop_find "$MAIN"
    read -r -a found <<<"$DESKTOP_FOUND"
    IFS=, read -r -a margins <<<"${found[5]}"
    ((${#margins[@]} == 4 && margins[2] > 0)) || desktop_fail "$case: the main window has no title bar: $DESKTOP_FOUND"
    # The middle of the square of the title bar's height at its right end.
    x=$((found[1] + found[3] + margins[1] - margins[2] / 2))
    y=$((found[2] - margins[2] / 2))
    desktop_point_at "${found[0]}" "$x" "$y" "$case: the main window's close button"
    desktop_click 1
    desktop_poll "$DESKTOP_BOUND" closed_or_maximised ||
        desktop_fail "$case: a click on the close button at $x $y neither ended the program nor maximised the window"
    [[ -z "$DESKTOP_PID" ]] ||
        desktop_fail "$case: a click at $x $y, where the close button stands, maximised the main window: no close button there"
    [[ "$DESKTOP_STATUS" == 0 ]] || desktop_fail "$case: the program ended with $DESKTOP_STATUS"
    echo "$case: closed by its close button at $x $y"
}

desktop_start 0 1280x800 "$WM"
project=$DESKTOP_WORK/normal.qbp
for case in fits fits covers fits covers covers; do
    if [[ "$case" == fits ]]; then
        start fits "300 200 700 500"
    else
        start covers "20 20 1200 740"
    fi
done
