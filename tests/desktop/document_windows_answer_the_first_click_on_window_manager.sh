#!/usr/bin/env bash
# One click on the minimise button of a document window that is not the
# active one minimises it, after another window was minimised (and, in a
# second start, brought back by a double-click on its bar). The pointer goes
# as a user's does: across the window's title first, away from it, and back
# straight onto the button. Window > N brings a minimised window back, and
# Minimize All leaves the factory that was active the active one. What the
# program did is read from the project it saves (Project > Save): each
# window's state, the active one last.
source "$(dirname "$0")/desktop_session.sh"

WM=${DESKTOP_WINDOW_MANAGER:-openbox}
MAIN="Quarbel 9.1*"
desktop_skip_without_window_manager "$WM"

# The main window's layout in the tests' fonts: the document area begins below
# the menu bar and the basic tool bar; a minimised factory's bar stands at the
# area's bottom, above the factory's tool bar and the status bar; a document
# window's title bar holds its minimise button this far from its right edge.
AREA_TOP=58
FACTORY_BAR_FROM_BOTTOM=74
MINIMISE_FROM_RIGHT=56
TITLE_MIDDLE=12

wave=$DESKTOP_WORK/take.wav
desktop_wave "$wave"
factory=$DESKTOP_WORK/free.qbf
desktop_factory "$factory"
project=$DESKTOP_WORK/two.qbp
# The wave, last, is the active window.
FACTORY=(300 40 500 300)
WAVE=(10 10 500 250)
write_project()
{
    desktop_project "$project" "Normal 0 0 1200 740" "Factory $factory Normal ${FACTORY[*]}" "Wave $wave Normal ${WAVE[*]}"
}

# area_point X Y: the screen's point at X Y in the document area.
area_point()
{
    echo "$((CLIENT[0] + $1)) $((CLIENT[1] + AREA_TOP + $2))"
}

# point_at WHAT X Y: the mouse there, over the main window.
point_at()
{
    desktop_point_at "$MAIN_ID" "$2" "$3" "$1"
}

# the_minimise_button_of WINDOW...: the screen's point of the minimise button
# of the window at LEFT TOP WIDTH HEIGHT in the area.
the_minimise_button_of()
{
    area_point $(($1 + $3 - MINIMISE_FROM_RIGHT)) $(($2 + TITLE_MIDDLE))
}

start()
{
    write_project
    desktop_run "$project"
    desktop_settle "$MAIN"
    MAIN_ID=$(desktop_window "$MAIN")
    read -r -a CLIENT <<<"$(desktop_client "$MAIN")"
    ((${#CLIENT[@]} == 4)) || desktop_fail "the main window has no client area"
}

# saved_windows: Project > Save, and the windows the project keeps as
# "FILE:STATE" in their order, the active one last.
saved_windows()
{
    touch -d @1 "$project"
    desktop_keys "$MAIN" shift+alt+s
    desktop_poll "$DESKTOP_BOUND" project_written || desktop_fail "Project > Save wrote no project"
    # The program writes its lines ended as the other platform's files are.
    awk '{ sub(/\r$/, "") }
        /<Window>/ { file = ""; state = "" }
        /<File>/ { sub(/<\/File>.*/, ""); sub(/.*\//, ""); file = $0 }
        /<(Normal|Minimized|Maximized) *\/>/ { gsub(/[<\/> ]/, ""); state = $0 }
        /<\/Window>/ { printf "%s%s:%s", n++ ? " " : "", file, state }
        END { print "" }' "$project"
}

project_written()
{
    [[ "$(stat -c %Y "$project")" != 1 ]]
}

# expect_windows WANTED WHAT: the saved windows are WANTED; fails saying WHAT otherwise.
expect_windows()
{
    local saved
    saved=$(saved_windows)
    [[ "$saved" == "$1" ]] || desktop_fail "$2: the windows are \"$saved\", not \"$1\""
}

# click_minimise_of_wave_after_its_title: the pointer across the wave's
# title, away to the empty area, straight onto the wave's minimise button,
# and one click.
click_minimise_of_wave_after_its_title()
{
    point_at "the wave's title" $(area_point $((WAVE[0] + WAVE[2] / 2)) $((WAVE[1] + TITLE_MIDDLE)))
    point_at "the empty area" $(area_point 900 300)
    point_at "the wave's minimise button" $(the_minimise_button_of "${WAVE[@]}")
    desktop_click 1
}

click_title_of_factory()
{
    point_at "the factory's title" $(area_point $((FACTORY[0] + FACTORY[2] / 2)) $((FACTORY[1] + TITLE_MIDDLE)))
    desktop_click 1
}

# window_menu KEY: Alt+W, and the item's key once the Window menu is open.
window_menu()
{
    desktop_keys "$MAIN" alt+w
    desktop_poll "$DESKTOP_BOUND" a_menu_open || desktop_fail "Alt+W opened no Window menu"
    xdotool key --clearmodifiers "$1"
}

# a_menu_open: whether a window of the program that the window manager does
# not frame (a menu) is on the screen. (A menu shown again keeps its window,
# but not always its menu type.)
a_menu_open()
{
    local id
    for id in $(xdotool search --all --onlyvisible --pid "$DESKTOP_PID" --class '.' 2>/dev/null); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' && return 0
    done
    return 1
}

close_main_window()
{
    desktop_client_message window "$MAIN_ID" WM_PROTOCOLS WM_DELETE_WINDOW
    desktop_poll "$DESKTOP_BOUND" desktop_ended || desktop_fail "closing the main window did not end the program"
    [[ "$DESKTOP_STATUS" == 0 ]] || desktop_fail "the program ended with $DESKTOP_STATUS"
}

desktop_start 0 1280x800 "$WM"

# A first start: the factory minimised by its button (one click: nothing was
# minimised yet), then the wave.
start
point_at "the factory's minimise button" $(the_minimise_button_of "${FACTORY[@]}")
desktop_click 1
expect_windows "take.wav:Normal free.qbf:Minimized" \
    "one click on the factory's minimise button at the start (is the area ${AREA_TOP} pixels below the client's top?)"
click_minimise_of_wave_after_its_title
expect_windows "free.qbf:Minimized take.wav:Minimized" "one click on the wave's minimise button, the factory minimised"
close_main_window

# A second start: the factory minimised and brought back by a double-click
# on its bar, then the wave minimised.
start
point_at "the factory's minimise button" $(the_minimise_button_of "${FACTORY[@]}")
desktop_click 1
expect_windows "take.wav:Normal free.qbf:Minimized" "one click on the factory's minimise button at the start"
point_at "the factory's minimised bar" $((CLIENT[0] + 60)) $((CLIENT[1] + CLIENT[3] - FACTORY_BAR_FROM_BOTTOM))
desktop_double_click 1 "$(desktop_double_click_ms program)"
expect_windows "take.wav:Normal free.qbf:Normal" "a double-click on the factory's minimised bar"
click_minimise_of_wave_after_its_title
expect_windows "free.qbf:Normal take.wav:Minimized" \
    "one click on the wave's minimise button, the factory minimised and brought back"
# Window > 2 from the factory, activated by a click on its title (in a wave
# window Alt+W is a wave's command).
click_title_of_factory
window_menu 2
expect_windows "free.qbf:Normal take.wav:Normal" "Window > 2, the wave minimised"
# Minimize All from the factory: the factory, first in the list, stays the
# active window.
click_title_of_factory
window_menu i
expect_windows "take.wav:Minimized free.qbf:Minimized" "Window > Minimize All, the factory active"
window_menu 1
expect_windows "take.wav:Minimized free.qbf:Normal" "Window > 1, the factory minimised"
close_main_window
echo "on $WM: one click on the minimise button of a window not active minimised it, in both starts;" \
    "Window > N brought a minimised window back; Minimize All kept the active window"
