#!/usr/bin/env bash
# On a screen of 1024 x 768 with the main window maximised, on the window
# manager named by DESKTOP_WINDOW_MANAGER (CTest runs this once for each of
# desktop_window_managers), the dialogs taller than such a screen come up
# inside its work area: Music Staves, and Properties Factory opened from a
# factory's frame, in one start of the program. The program is scaled to
# 125 % (fonts at 120 dots per inch), as many a desktop is; both dialogs are
# then taller than the screen, Music Staves by some 100 pixels. Each comes up
# with its frame, and so its client area with the buttons at its bottom,
# inside the work area and off the buttons at the right end of the main
# window's title bar, its close button among them.
source "$(dirname "$0")/desktop_session.sh"

WM=${DESKTOP_WINDOW_MANAGER:-openbox}
MAIN="Quarbel 9.1*"

desktop_skip_without_window_manager "$WM"

# fits TITLE: whether the dialog's frame lies inside the work area and off
# the main window's title-bar buttons: the right end of its title bar, three
# times as wide as the bar is high.
fits()
{
    local frame main client
    read -r -a frame <<<"$(desktop_frame "$1")"
    read -r -a main <<<"$(desktop_frame "$MAIN")"
    read -r -a client <<<"$(desktop_client "$MAIN")"
    ((${#frame[@]} == 4 && ${#main[@]} == 4 && ${#client[@]} == 4)) || return 1
    ((frame[0] >= area[0] && frame[1] >= area[1] && frame[0] + frame[2] <= area[0] + area[2] &&
        frame[1] + frame[3] <= area[1] + area[3])) || return 1
    local bar=$((client[1] - main[1])) right=$((main[0] + main[2]))
    # Below the title bar, or left of its buttons.
    ((frame[1] >= main[1] + bar || frame[0] + frame[2] <= right - 3 * bar || frame[0] >= right))
}

# expect_fits TITLE: the dialog comes up so, and stays.
expect_fits()
{
    desktop_poll "$DESKTOP_BOUND" desktop_framed "$1" || desktop_fail "\"$1\" did not come"
    desktop_poll_holds "$DESKTOP_BOUND" fits "$1" ||
        desktop_fail "the frame of \"$1\" is $(desktop_frame "$1"), the work area $(desktop_workarea)," \
            "the main window's frame $(desktop_frame "$MAIN") and client area $(desktop_client "$MAIN")"
}

# menu_near X Y: whether an unframed window of the program (a menu) stands
# with its corner at X Y, or a pixel off: the program, scaled, rounds it.
menu_near()
{
    local windows
    windows=$(xdotool search --maxdepth 1 --all --onlyvisible --pid "$DESKTOP_PID" --class '.' \
        getwindowgeometry --shell %@ 2>/dev/null) || true
    awk -F= -v x="$1" -v y="$2" '$1 == "X" { left = $2 }
        $1 == "Y" && (left - x) ^ 2 <= 1 && ($2 - y) ^ 2 <= 1 { at = 1 } END { exit !at }' <<<"$windows"
}

# not_asking ID: the question of that window is answered: it is gone, or the
# program has ended.
not_asking()
{
    desktop_ended || [[ "$(desktop_window "You have unsaved changes")" != "$1" ]]
}

desktop_start 0 1024x768 "$WM"
export QT_FONT_DPI=120
read -r -a area <<<"$(desktop_workarea)"
desktop_music "$DESKTOP_WORK/staves.qbm"
desktop_run "$DESKTOP_WORK/staves.qbm"
desktop_maximize "$MAIN" add
desktop_poll "$DESKTOP_BOUND" desktop_maximized "$MAIN" || desktop_fail "the main window was not maximised"

# Music Staves beside the music window, then hidden again.
desktop_keys "$MAIN" ctrl+d
expect_fits "Music Staves"
desktop_keys "$MAIN" ctrl+d
desktop_poll "$DESKTOP_BOUND" desktop_window_gone "Music Staves" || desktop_fail "Ctrl+D did not hide Music Staves"

# Properties Factory from the menu of a new factory's frame.
desktop_new_factory
desktop_point_at "$DESKTOP_MAIN" "${DESKTOP_ON_FRAME[@]}" "the factory's frame"
desktop_click 3
desktop_poll "$DESKTOP_BOUND" menu_near "${DESKTOP_ON_FRAME[@]}" ||
    desktop_fail "a right-click on the frame opened no menu there (on the screen: $(desktop_windows_on_screen))"
xdotool key --clearmodifiers p
expect_fits "Properties Factory"
desktop_keys "Properties Factory" Escape
desktop_poll "$DESKTOP_BOUND" desktop_window_gone "Properties Factory" ||
    desktop_fail "Escape did not close Properties Factory"

# File > Exit; No to each window's question about changes.
desktop_file_menu x
until desktop_ended; do
    question=$(desktop_window "You have unsaved changes")
    if [[ -n "$question" ]] && desktop_framed "You have unsaved changes"; then
        desktop_keys "You have unsaved changes" n
        desktop_poll "$DESKTOP_BOUND" not_asking "$question" ||
            desktop_fail "No did not answer the question about unsaved changes"
    fi
    ((SECONDS < DESKTOP_DEADLINE)) || desktop_fail "File > Exit did not end the program"
    desktop_nap 0.1
done
[[ "$DESKTOP_STATUS" == 0 ]] || desktop_fail "the program ended with $DESKTOP_STATUS"
