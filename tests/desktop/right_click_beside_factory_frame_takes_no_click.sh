#!/usr/bin/env bash
# A right-click beside a new factory's frame, where nothing is, shows no menu
# and takes no click: the right-click on the frame that follows opens the
# frame's menu, and so does every later one. (The menu of nothing was popped
# up unseen, the next click only closed it, and from then on the window's menu
# never came on the screen again.)
source "$(dirname "$0")/desktop_session.sh"

# right_click X Y WHAT: a right-click there, on the main window.
right_click()
{
    desktop_point_at "$DESKTOP_MAIN" "$1" "$2" "$3"
    desktop_click 3
}

# frame_menu WHAT: a right-click on the frame opens a menu, and Escape closes it.
frame_menu()
{
    right_click "${on_frame[@]}" "the factory's frame"
    desktop_poll "$DESKTOP_BOUND" desktop_menu_at "${on_frame[@]}" ||
        desktop_fail "$1: a right-click on the frame at ${on_frame[*]} opened no menu there (on the screen: $(desktop_windows_on_screen))"
    xdotool key Escape
    desktop_poll "$DESKTOP_BOUND" desktop_no_menu_at "${on_frame[@]}" || desktop_fail "$1: Escape did not close the frame's menu"
}

desktop_start
desktop_run
desktop_new_factory
on_frame=("${DESKTOP_ON_FRAME[@]}")
# Well to the right of the frame, at the same height.
beside=($((on_frame[0] + 380)) "${on_frame[1]}")

frame_menu "first"
right_click "${beside[@]}" "the empty place beside the frame"
frame_menu "after a right-click beside the frame"
frame_menu "once more"
# The new factory was never saved: its window asks, and No lets it go.
desktop_exit_discarding
[[ "$DESKTOP_STATUS" == 0 ]] || desktop_fail "the program ended with $DESKTOP_STATUS"
