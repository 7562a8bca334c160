#!/usr/bin/env bash
# A right-click on a factory's frame opens the frame's menu also when it comes
# as soon after the one before as a user makes it: the menu opens, Escape
# closes it and the next right-click follows at once, eight times over, every
# second one within a double click's time of the one before. (A menu popped up
# while the press was being handled took the double-click press that came
# after it and stayed off the screen, counted open, and no later right-click
# brought it back.)
source "$(dirname "$0")/desktop_session.sh"

# The X server's clock, whose times Qt compares with its double-click time
# (400 ms), runs a thousand times slower than the test's: every second
# right-click is a double click of the one before, however slowly a loaded
# machine shows and closes the menu between them, and each gap is checked to
# be inside that time. Only the server's clock: the test's own waits and the
# program's keep their pace.
DOUBLE_CLICK_SECONDS=400
FAKETIME_LIBRARY=/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1
[[ -r "$FAKETIME_LIBRARY" && -n "$(command -v Xvfb)" ]] ||
    desktop_fail "no $FAKETIME_LIBRARY or no Xvfb: install the packages of packages.txt and packages-test.txt"
mkdir -p "$DESKTOP_WORK/slow-clock"
printf '#!/bin/sh\nLD_PRELOAD=%s FAKETIME="+0 x0.001" exec %s "$@"\n' "$FAKETIME_LIBRARY" "$(command -v Xvfb)" \
    >"$DESKTOP_WORK/slow-clock/Xvfb"
chmod +x "$DESKTOP_WORK/slow-clock/Xvfb"
PATH=$DESKTOP_WORK/slow-clock:$PATH

# menu_closed: the menu is gone from the point and has let the mouse go,
# which it does after leaving the screen: a press before that goes to the
# closed menu, not to the frame.
menu_closed()
{
    desktop_no_menu_at "${on_frame[@]}" && desktop_pointer_free
}

# right_click WHAT: a right-click where the mouse is, at a hand's pace by
# the test's clock (by the server's it is a double click of the one before),
# and the menu there.
right_click()
{
    local before=$DESKTOP_LAST_BUTTON
    desktop_click 3
    if [[ -n "$before" ]] && ((DESKTOP_LAST_BUTTON - before >= DOUBLE_CLICK_SECONDS * 1000000)); then
        desktop_fail "$1 came $(((DESKTOP_LAST_BUTTON - before) / 1000)) ms after the one before, outside the double-click time"
    fi
    desktop_watch "$DESKTOP_BOUND" desktop_menu_at "${on_frame[@]}" ||
        desktop_fail "$1 at ${on_frame[*]} opened no menu there (on the screen: $(desktop_windows_on_screen))"
}

desktop_start
desktop_run
desktop_new_factory
on_frame=("${DESKTOP_ON_FRAME[@]}")

desktop_point_at "$DESKTOP_MAIN" "${on_frame[@]}" "the factory's frame"
right_click "the first right-click on the frame"
for round in 1 2 3 4 5 6 7 8; do
    # Each step follows the effect of the one before as soon as it shows.
    xdotool key Escape
    desktop_watch "$DESKTOP_BOUND" menu_closed || desktop_fail "Escape $round did not close the frame's menu"
    right_click "right-click $round after Escape"
done
xdotool key Escape
desktop_poll "$DESKTOP_BOUND" menu_closed || desktop_fail "the last Escape did not close the frame's menu"
# The new factory was never saved: its window asks, and No lets it go.
desktop_exit_discarding
[[ "$DESKTOP_STATUS" == 0 ]] || desktop_fail "the program ended with $DESKTOP_STATUS"
