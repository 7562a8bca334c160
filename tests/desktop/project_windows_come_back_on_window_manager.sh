#!/usr/bin/env bash
# A project's windows come back as it stored them on the window manager named
# by DESKTOP_WINDOW_MANAGER (CTest runs this once for each of
# desktop_window_managers), each round on new X servers whose window manager
# starts just before the program, as at the first start of a session:
# - normal: a main window that fits the work area comes up exactly at its
#   client area, its modeless dialogs at their places and sizes;
# - big: one larger than the screen is cut to the work area, its frame and
#   title bar inside;
# - max and max-big: one stored maximised is maximised from its map on
#   (within MAP_MS of it, as the window manager shows it) and stays so;
#   taken out of it by the window manager, it comes to its stored normal
#   place and size fitted inside the work area as a normal one is, its title
#   bar included; a document window stored maximised inside it (music in
#   max, wave in max-big) is kept so, with its stored normal place.
# Leaving the program then stores what was shown. In the second round the
# window manager is busy (held) until the program has asked for its window
# (but kwin_x11, see start); in the third the dialogs come with a project
# opened in the running program, after the File Error of one it cannot read
# has come up centred on the main window.
source "$(dirname "$0")/desktop_session.sh"

ROUNDS=${ROUNDS:-3}
WM=${DESKTOP_WINDOW_MANAGER:-openbox}
MAIN="Quarbel 9.1*"
# A window maximised this soon after its map is seen maximised at once.
MAP_MS=300

if ! desktop_have_window_manager "$WM"; then
    echo "SKIPPED: the window manager $WM is not installed (packages-test.txt lists it)"
    exit 77
fi

client_is()
{
    [[ "$(desktop_client "$MAIN")" == "$1" ]]
}

frame_inside()
{
    local frame area
    read -r -a frame <<<"$(desktop_frame "$MAIN")"
    read -r -a area <<<"$1"
    ((${#frame[@]} == 4)) && ((frame[0] >= area[0] && frame[1] >= area[1] &&
        frame[0] + frame[2] <= area[0] + area[2] && frame[1] + frame[3] <= area[1] + area[3]))
}

# sized_at TITLE "LEFT TOP" "WIDTH HEIGHT": whether the window's frame has that
# corner and its client area that size (a shell pattern).
sized_at()
{
    # shellcheck disable=SC2053
    [[ "$(desktop_corner "$1")" == "$2" && "$(desktop_client "$1" | awk '{ print $3, $4 }')" == $3 ]]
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

# start_maximised CASE PROJECT: starts the program on a project that keeps
# the main window maximised, which must be maximised from its map on.
start_maximised()
{
    desktop_watch_map "${MAIN%\*}" "$MAP_MS"
    start "$@"
    desktop_maximised_from_map ||
        fail "$1: the main window stored maximised was not maximised from its map on: $DESKTOP_MAP_SEEN"
    echo "$WM, round $round, $1: $DESKTOP_MAP_SEEN"
}

# start CASE PROJECT ["LEFT, TOP" "WIDTH by HEIGHT"]: starts the program on
# the project; in the second round the window manager is held until the main
# window was made, or has asked for that place and size. (Not kwin_x11: it
# grabs the X server at times, and held during a grab it stops every program
# on the display, the test's own included.)
start()
{
    if ((round != 2)) || [[ "$WM" == kwin_x11 ]]; then
        desktop_run "$2"
    elif (($# == 4)); then
        desktop_run_holding_wm "$WM, round $round, $1: the main window asked for no place $3 $4" \
            asks_for_place "$3" "$4" -- "$2"
    else
        desktop_run_holding_wm "$WM, round $round, $1: the main window was not made" \
            desktop_window_made "$MAIN" -- "$2"
    fi
}

# open_project FILE [broken]: Project > Open in the running program; with
# "broken", a project that cannot be read: its File Error, shown in front of a
# main window that stays where it is, comes up centred on it (framed after it
# was first centred, by the margins its window manager gives it then).
open_project()
{
    desktop_keys "$MAIN" shift+alt+o
    desktop_poll "$DESKTOP_BOUND" desktop_framed "Open Project" || fail "Shift+Alt+O showed no Open Project dialog"
    desktop_keys "Open Project" ctrl+a
    xdotool type --delay 0 "$1"
    xdotool key Return
    if [[ "${2:-}" != broken ]]; then
        desktop_poll "$DESKTOP_BOUND" desktop_window_shown "Quarbel 9.1 - $1*" || fail "the project $1 did not open"
        return
    fi
    desktop_poll "$DESKTOP_BOUND" desktop_framed "File Error" || fail "the project $1 that cannot be read showed no File Error"
    desktop_poll_holds "$DESKTOP_BOUND" desktop_centred_on "File Error" "$MAIN" ||
        fail "the File Error's frame $(desktop_frame "File Error") is not centred on the main window's $(desktop_frame "$MAIN")"
    desktop_keys "File Error" Return
    desktop_poll "$DESKTOP_BOUND" desktop_window_gone "File Error" || fail "Return did not close the File Error"
}

fail()
{
    desktop_fail "$WM, round $round, $*"
}

# exit_stores CASE PROJECT STATE "LEFT TOP WIDTH HEIGHT" [close]: File > Exit,
# or with "close" the title bar's close button (a document window maximised
# in the main window puts its own button where File is), and the project's
# main window stored so.
exit_stores()
{
    if [[ "${5:-}" == close ]]; then
        desktop_client_message window "$(desktop_window "$MAIN")" WM_PROTOCOLS WM_DELETE_WINDOW
        desktop_poll "$DESKTOP_BOUND" desktop_ended || fail "$1: closing the main window did not end the program"
    else
        desktop_exit
    fi
    [[ "$DESKTOP_STATUS" == 0 ]] || fail "$1: the program ended with $DESKTOP_STATUS"
    local state numbers
    state=$(desktop_saved_state "$2" Frame)
    numbers=$(desktop_saved_numbers "$2" Frame)
    [[ "$state $numbers" == "$3 $4" ]] ||
        fail "$1: File > Exit stored the main window as \"$state $numbers\", it was shown as $3 $4"
}

# maximised_comes_back CASE "LEFT TOP WIDTH HEIGHT"|inside: the main window is
# maximised and stays so; taken out of it, its client area is at the numbers
# given, or its frame inside the work area; maximised again. NORMAL is then
# the client area it had.
maximised_comes_back()
{
    local area
    desktop_poll_holds "$DESKTOP_BOUND" desktop_maximized "$MAIN" ||
        fail "$1: the main window stored maximised is not shown maximised ($(desktop_wm_state "$MAIN"))"
    desktop_maximize "$MAIN" remove
    desktop_poll "$DESKTOP_BOUND" desktop_not_maximized "$MAIN" || fail "$1: the main window stays maximised"
    if [[ "$2" == inside && "$WM" == mutter ]]; then
        # mutter brings a window whose normal frame fills the work area back
        # smaller, by a rule of its own: inside it all the same.
        area=$(desktop_workarea)
        desktop_poll_holds "$DESKTOP_BOUND" frame_inside "$area" ||
            fail "$1: taken out of maximised, the main window's frame is $(desktop_frame "$MAIN"), not inside" \
                "the work area $area"
    elif [[ "$2" == inside ]]; then
        area=$(desktop_workarea)
        desktop_poll_holds "$DESKTOP_BOUND" desktop_frame_is "$MAIN" "$area" ||
            fail "$1: taken out of maximised, the main window's frame is $(desktop_frame "$MAIN"), not cut" \
                "to the work area $area"
    else
        desktop_poll_holds "$DESKTOP_BOUND" client_is "$2" ||
            fail "$1: taken out of maximised, the main window's client area is $(desktop_client "$MAIN")," \
                "the project stored $2"
    fi
    NORMAL=$(desktop_client "$MAIN")
    desktop_maximize "$MAIN" add
    desktop_poll_holds "$DESKTOP_BOUND" desktop_maximized "$MAIN" || fail "$1: the main window was not maximised again"
}

music=$DESKTOP_WORK/parts.qbm
echo "not a project" >"$DESKTOP_WORK/broken.qbp"
desktop_music "$music"
wave=$DESKTOP_WORK/take.wav
desktop_wave "$wave"
project=$DESKTOP_WORK/windows.qbp
declare -A title=([DlgSelZoom]="Select and Zoom" [DlgMusStave]="Music Staves" [DlgMusTree]="Music Parts"
    [DlgEditName]="Edit Name")
# Places and sizes with room to spare for dialogs sized by their text: Music
# Staves (714 x 693 in the tests' fonts) fits below 250 with a third of its
# height to spare, and Music Parts is stored well above its least width (602).
declare -A place=([DlgSelZoom]="1040 40" [DlgMusStave]="100 250" [DlgMusTree]="1100 360" [DlgEditName]="1100 800")
# The sizes the project keeps (Edit Name keeps its width), and the client areas they give.
declare -A stored=([DlgMusTree]="760 400" [DlgEditName]="300")
declare -A size=([DlgMusTree]="760 400" [DlgEditName]="300 *")

for ((round = 1; round <= ROUNDS; ++round)); do
    desktop_start 0 1920x1200 "$WM"

    # normal, with the modeless dialogs and a document window; in the third
    # round opened in the running program, after a start on a project of the
    # main window alone.
    desktop_project "$project" "Normal 300 200 700 500" "DlgSelZoom ${place[DlgSelZoom]}" \
        "DlgMusStave ${place[DlgMusStave]}" "DlgMusTree ${place[DlgMusTree]} ${stored[DlgMusTree]}" \
        "DlgEditName ${place[DlgEditName]} ${stored[DlgEditName]}" "Music $music"
    if ((round == 3)); then
        desktop_project "$DESKTOP_WORK/alone.qbp" "Normal 300 200 700 500"
        start normal "$DESKTOP_WORK/alone.qbp"
        desktop_poll_holds "$DESKTOP_BOUND" client_is "300 200 700 500" ||
            fail "normal: the main window's client area is $(desktop_client "$MAIN"), the project stored 300 200 700 500"
        open_project "$DESKTOP_WORK/broken.qbp" broken
        open_project "$project"
    else
        start normal "$project" "300, 200" "700 by 500"
    fi
    desktop_poll_holds "$DESKTOP_BOUND" client_is "300 200 700 500" ||
        fail "normal: the main window's client area is $(desktop_client "$MAIN"), the project stored 300 200 700 500"
    for dialog in "${!place[@]}"; do
        desktop_poll_holds "$DESKTOP_BOUND" sized_at "${title[$dialog]}" "${place[$dialog]}" "${size[$dialog]:-*}" ||
            fail "normal: \"${title[$dialog]}\" has its frame's corner at $(desktop_corner "${title[$dialog]}")" \
                "and its client area at $(desktop_client "${title[$dialog]}"), the project stored" \
                "${place[$dialog]} ${size[$dialog]:-}"
    done
    exit_stores normal "$project" Normal "300 200 700 500"
    for dialog in "${!place[@]}"; do
        saved=$(desktop_saved_numbers "$project" "$dialog")
        [[ "$saved" == "${place[$dialog]}${stored[$dialog]:+ ${stored[$dialog]}}" ]] ||
            fail "normal: File > Exit stored $dialog as \"$saved\", it was shown at ${place[$dialog]} ${stored[$dialog]:-}"
    done

    # max, a music window maximised inside it, kept with its normal place.
    desktop_project "$project" "Maximized 300 200 700 500" "Music $music Maximized 40 30 400 250"
    start_maximised max "$project"
    maximised_comes_back max "300 200 700 500"
    exit_stores max "$project" Maximized "300 200 700 500" close
    [[ "$(desktop_saved_state "$project" Window)" == Maximized ]] ||
        fail "max: File > Exit stored the document window as $(desktop_saved_state "$project" Window), it was maximised"
    [[ "$(desktop_saved_numbers "$project" Window)" == "40 30 400 250" ]] ||
        fail "max: File > Exit stored the maximised document window at $(desktop_saved_numbers "$project" Window)," \
            "its normal place is 40 30 400 250"
    desktop_stop

    desktop_start 0 1280x800 "$WM"
    area=$(desktop_workarea)

    # big
    desktop_project "$project" "Normal 0 0 1600 1000"
    start big "$project"
    desktop_poll_holds "$DESKTOP_BOUND" desktop_frame_is "$MAIN" "$area" ||
        fail "big: the main window's frame is $(desktop_frame "$MAIN"), not cut to the work area $area"
    desktop_normal "$MAIN" || fail "big: the main window is not shown as a normal window ($(desktop_wm_state "$MAIN"))"
    shown=$(desktop_client "$MAIN")
    exit_stores big "$project" Normal "$shown"

    # max-big, a wave window maximised inside it, kept with its normal place.
    desktop_project "$project" "Maximized 0 0 1600 1000" "Wave $wave Maximized 60 50 420 260"
    start_maximised max-big "$project"
    maximised_comes_back max-big inside
    exit_stores max-big "$project" Maximized "$NORMAL" close
    [[ "$(desktop_saved_state "$project" Window) $(desktop_saved_numbers "$project" Window)" == \
        "Maximized 60 50 420 260" ]] ||
        fail "max-big: File > Exit stored the maximised wave window as $(desktop_saved_state "$project" Window)" \
            "$(desktop_saved_numbers "$project" Window), its normal place is 60 50 420 260"
    desktop_stop
done
echo "$WM: $ROUNDS rounds of every case held"
