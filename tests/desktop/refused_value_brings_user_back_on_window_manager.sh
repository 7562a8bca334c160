#!/usr/bin/env bash
# A value a dialog refuses is told once and brings the user back to its field
# on the window manager named by DESKTOP_WINDOW_MANAGER (CTest runs this once
# for each of desktop_window_managers), in one start of the program:
# - Select and Zoom, on all of them: "loud" typed into At and Return, one box
#   (the window manager held at the click into At until the test waits for
#   the dialog to have the keyboard);
#   after OK the dialog is the active window, and keys typed then go into At
#   (typed and applied again, they are refused again). Once more with the
#   window manager held from OK until the program has settled, the dialog
#   named the active window while the keyboard is elsewhere, as xfwm4 names it
#   before it gives the keyboard to the box's owner: after OK the dialog is
#   the active window all the same.
# - Music Staves' Frequency Factor and Music Parts' Basic Tempo, on xfwm4 and
#   fluxbox, where the user was lost after the box: "loud" typed into the
#   field and left by File > Save, File > Exit, the tool bar's Save, the music
#   window's close button, Window > 1, a click into the wave and a click into
#   another music. Each time one box; after OK the dialog is the active window
#   and keys typed then go into the field (each next way starts by typing
#   there); the program, its windows and the music stay as they were. A good
#   value typed at the end is the music's when it is saved. A good Basic Tempo
#   left by Window > 1 is the music's too (fluxbox opened the menu with the
#   field still in hand, and the wave shown then dropped it).
source "$(dirname "$0")/desktop_session.sh"

WM=${DESKTOP_WINDOW_MANAGER:-openbox}
MAIN="Quarbel 9.1*"
BOX="Input Error"

desktop_skip_without_window_manager "$WM"

# Places in the windows' client areas, as the tests' own fonts lay them out:
# the main window's menus and tool bar with a music active, its document
# windows as the project puts them, the dialogs' fields.
MENU_FILE="16 10"
MENU_WINDOW="216 8"
TOOL_SAVE="372 38"
MUSIC_TITLE="375 69"
MUSIC_CLOSE="585 69"
IN_OTHER_MUSIC="770 150"
IN_WAVE="300 450"
AT_FIELD="265 48"
FREQUENCY_FACTOR="274 162"
BASIC_TEMPO="155 372"

# click_at TITLE "X Y" WHAT: a click at that place of the window's client area.
click_at()
{
    local client place id
    read -r -a client <<<"$(desktop_client "$1")"
    read -r -a place <<<"$2"
    ((${#client[@]} == 4)) || desktop_fail "no window \"$1\" to click into for $3"
    id=$(desktop_window "$1")
    desktop_point_at "$id" $((client[0] + place[0])) $((client[1] + place[1])) "$3"
    desktop_click 1
}

# click_into_field DIALOG "X Y" WHAT [held]: a click into a field of the
# dialog, and the wait until the dialog has the keyboard. Typing at once would
# send the keys to the window that had it before (Ctrl+A there is Save As), as
# it can when the window manager is slow to move the keyboard. With "held" the
# window manager is held from before the click until the wait lets it go, as
# a busy machine may hold it: keys typed without the wait go astray every
# time. It is held only once it has read what came before (a click it has
# not let through yet would keep the mouse where it is). Not on kwin_x11,
# where a click is over only once the window manager has read it.
click_into_field()
{
    local ready=back_in
    if [[ "${4:-}" == held && "$WM" != kwin_x11 ]]; then
        desktop_wm_caught_up
        kill -STOP "$DESKTOP_WM"
        ready=let_go_then_back_in
    fi
    click_at "$1" "$2" "$3"
    desktop_poll "$DESKTOP_BOUND" "$ready" "$1" ||
        desktop_fail "a click into $3 did not give \"$1\" the keyboard; the active window is \"$(active_window_name)\""
}

let_go_then_back_in()
{
    kill -CONT "$DESKTOP_WM"
    back_in "$1"
}

# back_in TITLE: whether the window is the active one, has the keyboard, and
# no box is shown.
back_in()
{
    local id
    id=$(desktop_window "$1")
    [[ -n "$id" && "$(xdotool getactivewindow 2>/dev/null)" == "$id" &&
        "$(xdotool getwindowfocus 2>/dev/null)" == "$id" ]] && box_gone
}

box_gone()
{
    ! desktop_window_shown "$BOX"
}

active_window_name()
{
    xdotool getactivewindow getwindowname 2>/dev/null || echo none
}

# refused_once DIALOG WHAT: one box for the way out just taken, answered with
# OK; then the dialog is the active window, and stays so.
refused_once()
{
    desktop_poll "$DESKTOP_BOUND" desktop_framed "$BOX" || desktop_fail "$2: no \"$BOX\" box"
    local boxes
    boxes=$(desktop_windows | grep -c " $BOX\$" || true)
    ((boxes == 1)) || desktop_fail "$2: $boxes \"$BOX\" boxes at once"
    desktop_keys "$BOX" Return
    desktop_poll_holds "$DESKTOP_BOUND" back_in "$1" ||
        desktop_fail "$2: after OK the user is not back in \"$1\"; the active window is \"$(active_window_name)\""
}

typed()
{
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$1"
}

menu_or_box()
{
    desktop_menu_open || desktop_window_shown "$BOX"
}

# menu_way "X Y" KEY: a click on the main window's menu there and, once the
# menu is open, its item's key; a value refused at the click opens none.
menu_way()
{
    click_at "$MAIN" "$1" "the main window's menu"
    desktop_poll "$DESKTOP_BOUND" menu_or_box || desktop_fail "a click on the menu opened neither the menu nor a box"
    if ! desktop_window_shown "$BOX"; then
        xdotool key --clearmodifiers "$2"
    fi
}

# way_out WAY: leaves the field the user is in by that way.
way_out()
{
    case $1 in
    "File > Save") menu_way "$MENU_FILE" s ;;
    "File > Exit") menu_way "$MENU_FILE" x ;;
    "the tool bar's Save") click_at "$MAIN" "$TOOL_SAVE" "the tool bar's Save" ;;
    "the music window's close button") click_at "$MAIN" "$MUSIC_CLOSE" "the music window's close button" ;;
    "Window > 1") menu_way "$MENU_WINDOW" 1 ;;
    "a click into the wave") click_at "$MAIN" "$IN_WAVE" "the wave" ;;
    "a click into another music") click_at "$MAIN" "$IN_OTHER_MUSIC" "the other music" ;;
    esac
}

# save_music FILE PATTERN: the music window made the active one again, File >
# Save (Ctrl+S); the music file must then hold the pattern.
save_music()
{
    click_at "$MAIN" "$MUSIC_TITLE" "the music window's title bar"
    desktop_keys "$MAIN" ctrl+s
    desktop_poll "$DESKTOP_BOUND" grep -q "$2" "$1" || desktop_fail "File > Save wrote no $2 into the music: $(grep -o '<\(Tempo\|FreqFactor\)>[^<]*' "$1" | paste -sd ' ')"
}

desktop_start 0 1920x1200 "$WM"
desktop_music "$DESKTOP_WORK/m.qbm"
desktop_music "$DESKTOP_WORK/n.qbm"
desktop_wave "$DESKTOP_WORK/w.wav"
desktop_project "$DESKTOP_WORK/p.qbp" Normal "DlgSelZoom 40 780" "DlgMusStave 1100 40" "DlgMusTree 1100 750 540 420" \
    "Wave $DESKTOP_WORK/w.wav Normal 0 320 600 300" "Music $DESKTOP_WORK/n.qbm Normal 620 0 300 300" \
    "Music $DESKTOP_WORK/m.qbm"
desktop_run "$DESKTOP_WORK/p.qbp"
for dialog in "Select and Zoom" "Music Staves" "Music Parts"; do
    desktop_poll "$DESKTOP_BOUND" desktop_framed "$dialog" || desktop_fail "the project showed no \"$dialog\""
    desktop_settle "$dialog"
done

# Select and Zoom, with the wave active.
click_at "$MAIN" "$IN_WAVE" "the wave"
click_into_field "Select and Zoom" "$AT_FIELD" "the At field" held
typed loud
xdotool key Return
refused_once "Select and Zoom" "At refused by Return"
typed loud
xdotool key Return
refused_once "Select and Zoom" "At typed into after OK, refused again"

# Once more, the window manager held from OK until the program, the box gone,
# has looked at the window manager's word that the dialog is the active one
# while the keyboard is elsewhere, as xfwm4 says it before it gives the
# keyboard to the box's owner; let go, it does what it does when a box closes.
typed loud
xdotool key Return
desktop_poll "$DESKTOP_BOUND" desktop_framed "$BOX" || desktop_fail "At refused with $WM held at OK: no \"$BOX\" box"
box=$(desktop_window "$BOX")
desktop_poll "$DESKTOP_BOUND" desktop_focus "$box" || desktop_fail "\"$BOX\" did not take the focus"
kill -STOP "$DESKTOP_WM"
desktop_root_window_property _NET_ACTIVE_WINDOW "$(desktop_window "Select and Zoom")"
xdotool key --clearmodifiers Return
desktop_poll "$DESKTOP_BOUND" box_gone || desktop_fail "OK did not close the box with $WM held"
desktop_poll_holds "$DESKTOP_BOUND" desktop_program_waiting || desktop_fail "the program did not settle after the box"
kill -CONT "$DESKTOP_WM"
desktop_poll_holds "$DESKTOP_BOUND" back_in "Select and Zoom" ||
    desktop_fail "At refused with $WM held at OK: after OK the user is not back in \"Select and Zoom\"; the active window is \"$(active_window_name)\""

case $WM in
xfwm4 | fluxbox) ;;
*) exit 0 ;;
esac

# A good Basic Tempo left by Window > 1, the wave being its first window.
click_at "$MAIN" "$MUSIC_TITLE" "the music window's title bar"
click_into_field "Music Parts" "$BASIC_TEMPO" "the Basic Tempo"
typed "41 s"
way_out "Window > 1"
save_music "$DESKTOP_WORK/m.qbm" "<Tempo>41 s</Tempo>"

WAYS=("File > Save" "File > Exit" "the tool bar's Save" "the music window's close button" "Window > 1"
    "a click into the wave" "a click into another music")
for dialog in "Music Staves" "Music Parts"; do
    if [[ "$dialog" == "Music Staves" ]]; then
        field=$FREQUENCY_FACTOR good="66 %" stored="<FreqFactor>66 %</FreqFactor>"
    else
        field=$BASIC_TEMPO good="66 s" stored="<Tempo>66 s</Tempo>"
    fi
    click_at "$MAIN" "$MUSIC_TITLE" "the music window's title bar"
    click_into_field "$dialog" "$field" "the field of \"$dialog\""
    for way in "${WAYS[@]}"; do
        typed loud
        way_out "$way"
        refused_once "$dialog" "\"$dialog\" left by $way"
    done
    typed "$good"
    xdotool key Tab
    desktop_poll_holds "$DESKTOP_BOUND" back_in "$dialog" || desktop_fail "the good value in \"$dialog\" was not taken at once"
    save_music "$DESKTOP_WORK/m.qbm" "$stored"
done
