#!/usr/bin/env bash
# The session's clicks keep a hand's pace: two single clicks (desktop_click)
# on one spot of a title bar, one right after the other as fast as the
# machine allows, leave the window as it was, and an asked double-click
# (desktop_double_click) does what a double-click on that title bar does. So
# on a document window's title bar, which the program draws (Qt: maximised),
# and on the main window's, which the window manager draws (maximised;
# fluxbox shades it), also when the window manager, busy, reads the first
# click late, when the program that makes the clicks, busy, wakes late from
# every sleep, when the X server, busy, stamps the second press late, and
# (the double-click that brings it back) when the window manager, busy,
# handles the second press long after the first.
source "$(dirname "$0")/desktop_session.sh"

WM=${DESKTOP_WINDOW_MANAGER:-openbox}
MAIN="Quarbel 9.1*"
desktop_skip_without_window_manager "$WM"

# The main window's layout in the tests' fonts: the document area begins below
# the menu bar and the basic tool bar, and a document window's title is this
# far below its top.
AREA_TOP=58
TITLE_MIDDLE=12

wave=$DESKTOP_WORK/take.wav
desktop_wave "$wave"
project=$DESKTOP_WORK/one.qbp
WAVE=(20 10 500 250)
desktop_project "$project" "Normal 100 80 900 600" "Wave $wave Normal ${WAVE[*]}"

# saved_wave_state: Project > Save, and the state the project keeps of the
# wave's window: the program has handled every click before the keys.
saved_wave_state()
{
    touch -d @1 "$project"
    desktop_keys "$MAIN" shift+alt+s
    desktop_poll "$DESKTOP_BOUND" project_written || desktop_fail "Project > Save wrote no project"
    desktop_saved_state "$project" Window
}

project_written()
{
    [[ "$(stat -c %Y "$project")" != 1 ]]
}

# as_it_was: the main window's frame where it was, and neither maximised nor shaded.
as_it_was()
{
    local state
    state=$(desktop_wm_state "$MAIN")
    [[ "$(desktop_frame "$MAIN")" == "$FRAME" && "$state" != *_NET_WM_STATE_MAXIMIZED* && "$state" != *_NET_WM_STATE_SHADED* ]]
}

title_double_clicked()
{
    [[ "$(desktop_wm_state "$MAIN")" == *"$WANTED"* ]]
}

title_double_clicked_back()
{
    ! title_double_clicked
}

desktop_start 0 1280x800 "$WM"
desktop_run "$project"
desktop_settle "$MAIN"
MAIN_ID=$(desktop_window "$MAIN")
read -r -a CLIENT <<<"$(desktop_client "$MAIN")"
read -r -a frame <<<"$(desktop_frame "$MAIN")"
FRAME=${frame[*]}

# The document window's title bar, in the middle.
desktop_point_at "$MAIN_ID" $((CLIENT[0] + WAVE[0] + WAVE[2] / 2)) $((CLIENT[1] + AREA_TOP + WAVE[1] + TITLE_MIDDLE)) \
    "the wave's title bar"
desktop_click 1
desktop_click 1
state=$(saved_wave_state)
[[ "$state" == Normal ]] || desktop_fail "two single clicks on the wave's title bar left its window $state"
desktop_double_click 1 "$(desktop_double_click_ms program)"
state=$(saved_wave_state)
[[ "$state" == Maximized ]] ||
    desktop_fail "a double-click on the wave's title bar left its window $state (is the area $AREA_TOP pixels" \
        "below the client's top?)"

# The main window's title bar, in the middle; the window manager busy at the
# first click, as on a loaded machine, reads it a second late (one that timed
# the clicks by when it reads them would take the second for a double click).
desktop_point_at "$MAIN_ID" $((frame[0] + frame[2] / 2)) $(((frame[1] + CLIENT[1]) / 2)) "the main window's title bar"
kill -STOP "$DESKTOP_WM"
(
    desktop_nap 1
    kill -CONT "$DESKTOP_WM"
) &
desktop_click 1
desktop_click 1
desktop_wm_caught_up
desktop_holds as_it_was ||
    desktop_fail "two single clicks on the main window's title bar: its frame is at $(desktop_frame "$MAIN")," \
        "it was at $FRAME; $(desktop_wm_state "$MAIN")"
WANTED=_NET_WM_STATE_MAXIMIZED_VERT
[[ "$WM" != fluxbox ]] || WANTED=_NET_WM_STATE_SHADED
desktop_clicker_wakes_late
desktop_server_wakes_late
desktop_double_click 1 "$(desktop_double_click_ms)" title_double_clicked
desktop_server_wakes_on_time
desktop_poll_holds "$DESKTOP_BOUND" title_double_clicked ||
    desktop_fail "a double-click on the main window's title bar did not set $WANTED: $(desktop_wm_state "$MAIN")"

# And back, on the title bar where it is now; the window manager, busy,
# handles the second press long after the first.
read -r -a client <<<"$(desktop_client "$MAIN")"
read -r -a frame <<<"$(desktop_frame "$MAIN")"
[[ "$WM" == fluxbox ]] ||
    desktop_point_at "$MAIN_ID" $((frame[0] + frame[2] / 2)) $(((frame[1] + client[1]) / 2)) "the main window's title bar"
desktop_wm_handles_late
desktop_double_click 1 "$(desktop_double_click_ms)" title_double_clicked_back
desktop_wm_handles_on_time
desktop_poll_holds "$DESKTOP_BOUND" as_it_was ||
    desktop_fail "a second double-click on the main window's title bar: its frame is at $(desktop_frame "$MAIN")," \
        "it was at $FRAME; $(desktop_wm_state "$MAIN")"

desktop_client_message window "$MAIN_ID" WM_PROTOCOLS WM_DELETE_WINDOW
desktop_poll "$DESKTOP_BOUND" desktop_ended || desktop_fail "closing the main window did not end the program"
[[ "$DESKTOP_STATUS" == 0 ]] || desktop_fail "the program ended with $DESKTOP_STATUS"
echo "on $WM: two single clicks on a title bar left the window as it was, a double-click $(
    [[ "$WM" == fluxbox ]] && echo shaded || echo maximised) it and another brought it back; on a document" \
    "window's, maximised it"
