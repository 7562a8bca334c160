#!/usr/bin/env bash
# A project's windows come back as it stored them on the window manager named
# by DESKTOP_WINDOW_MANAGER (CTest runs this once for each of
# desktop_window_managers), each round on new X servers whose window manager
# starts just before the program, as at the first start of a session:
# - normal: a main window that fits the work area comes up exactly at its
#   client area, from its first frame on in the first round, its modeless
#   dialogs at their places and sizes;
# - big: one larger than the screen is cut to the work area, its frame and
#   title bar inside, from its first frame on;
# - near: one that fits but covers most of the work area, its title bar above
#   the screen, comes up normal with its title bar on the screen;
# - max and max-big: one stored maximised is maximised from its first frame
#   on and stays so; taken out of it by the window manager, it comes to its
#   stored normal place and size fitted inside the work area as a normal one
#   is, its title bar included (in the window manager's own step, where that
#   knew the frame before the map); a document window stored maximised
#   inside it (music in max, wave in max-big) is kept so, with its stored
#   normal place.
# Leaving the program then stores what was shown. In the second round the
# window manager is busy (held) until the program has asked for its window
# (but kwin_x11, see start); in the third the dialogs come with a project
# opened in the running program, after the File Error of one it cannot read
# has come up centred on the main window.
source "$(dirname "$0")/desktop_session.sh"

ROUNDS=${ROUNDS:-3}
WM=${DESKTOP_WINDOW_MANAGER:-openbox}
MAIN="Quarbel 9.1*"

desktop_skip_without_window_manager "$WM"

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

# first_frames CASE "WANTED" START...: runs the start command while the map
# probe follows the main window from its map on, until the command (which
# waits for the window to stand as wanted) is done: the window must be shown
# so from its first frame on (WANTED as desktop_watch_map takes it).
first_frames()
{
    local case=$1 wanted
    read -r -a wanted <<<"$2"
    shift 2
    desktop_watch_map "${MAIN%\*}" "${wanted[@]}"
    "$@"
    desktop_watched || fail "$case: the main window was not shown ${wanted[*]} from its first frame on: $DESKTOP_MAP_SEEN"
    echo "$WM, round $round, $case: $DESKTOP_MAP_SEEN"
}

# start_maximised CASE PROJECT: starts the program on a project that keeps
# the main window maximised, which must be maximised from its first frame on.
start_maximised()
{
    start "$@"
    desktop_poll_holds "$DESKTOP_BOUND" desktop_maximized "$MAIN" ||
        fail "$1: the main window stored maximised is not shown maximised ($(desktop_wm_state "$MAIN"))"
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

# keeps_normal_while_maximised CASE "WIDTH HEIGHT": Project > Save, the main
# window maximised since the start, stores it maximised with its normal size
# (kwin_x11 and fluxbox have it mapped at its maximised size).
keeps_normal_while_maximised()
{
    local saved
    rm -f "$project"
    desktop_keys "$MAIN" shift+alt+s
    desktop_poll "$DESKTOP_BOUND" grep -qs '</Project>' "$project" || fail "$1: Shift+Alt+S saved no project"
    saved="$(desktop_saved_state "$project" Frame) $(desktop_saved_numbers "$project" Frame | awk '{ print $3, $4 }')"
    [[ "$saved" == "Maximized $2" ]] ||
        fail "$1: Project > Save stored the main window, maximised since the start, as $saved, not Maximized $2"
}

# in_top_right_corner "LEFT TOP WIDTH HEIGHT" "WIDTH HEIGHT": whether the main
# window's frame stands in the top right corner of the area, its client area
# of that size.
in_top_right_corner()
{
    local frame area
    read -r -a frame <<<"$(desktop_frame "$MAIN")"
    read -r -a area <<<"$1"
    ((${#frame[@]} == 4)) && ((frame[0] + frame[2] == area[0] + area[2] && frame[1] == area[1])) &&
        [[ "$(desktop_client "$MAIN" | awk '{ print $3, $4 }')" == "$2" ]]
}

# maximised_comes_back CASE "LEFT TOP WIDTH HEIGHT"|"WIDTH HEIGHT"|inside: the
# main window is maximised and stays so; taken out of it, its client area is
# at the numbers given, or its frame stands in the top right corner of the
# work area with a client area of that size, or inside the work area;
# maximised again. NORMAL is then the client area it had.
maximised_comes_back()
{
    local area
    desktop_poll_holds "$DESKTOP_BOUND" desktop_maximized "$MAIN" ||
        fail "$1: the main window stored maximised is not shown maximised ($(desktop_wm_state "$MAIN"))"
    # Where the window manager gives the frame margins before the map, the
    # normal place was put by them: the window manager's own step takes the
    # window there, and the program need not move it again.
    # (Not mutter's when the normal frame fills the work area: mutter brings
    # such a window back smaller by a rule of its own.)
    if [[ " openbox xfwm4 metacity mutter " == *" $WM "* && ! ("$2" == inside && "$WM" == mutter) ]]; then
        desktop_watch_window "$MAIN" unasked
    fi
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
    elif [[ "$2" =~ ^[0-9-]+\ [0-9-]+\ [0-9]+\ [0-9]+$ ]]; then
        desktop_poll_holds "$DESKTOP_BOUND" client_is "$2" ||
            fail "$1: taken out of maximised, the main window's client area is $(desktop_client "$MAIN")," \
                "the project stored $2"
    else
        area=$(desktop_workarea)
        desktop_poll_holds "$DESKTOP_BOUND" in_top_right_corner "$area" "$2" ||
            fail "$1: taken out of maximised, the main window's frame is $(desktop_frame "$MAIN") and its client" \
                "area $(desktop_client "$MAIN"), not $2 in the top right corner of the work area $area"
    fi
    if [[ -n "$DESKTOP_MAP_WATCH" ]]; then
        desktop_watched || fail "$1: taken out of maximised, the main window was moved again by the program after" \
            "the window manager's own step: $DESKTOP_MAP_SEEN"
        echo "$WM, round $round, $1 taken out of maximised: $DESKTOP_MAP_SEEN"
    fi
    NORMAL=$(desktop_client "$MAIN")
    desktop_maximize "$MAIN" add
    desktop_poll_holds "$DESKTOP_BOUND" desktop_maximized "$MAIN" || fail "$1: the main window was not maximised again"
}

# start_normal: the normal case's start, its main window at its stored place.
start_normal()
{
    start normal "$project" "300, 200" "700 by 500"
    desktop_poll_holds "$DESKTOP_BOUND" client_is "300 200 700 500" ||
        fail "normal: the main window's client area is $(desktop_client "$MAIN"), the project stored 300 200 700 500"
}

# start_big: the big case's start, its main window cut to the work area.
start_big()
{
    start big "$project"
    desktop_poll_holds "$DESKTOP_BOUND" desktop_frame_is "$MAIN" "$area" ||
        fail "big: the main window's frame is $(desktop_frame "$MAIN"), not cut to the work area $area"
}

# start_near: the near case's start, its main window normal inside the work
# area at its stored size.
start_near()
{
    start near "$project"
    desktop_poll_holds "$DESKTOP_BOUND" near_inside "$area" ||
        fail "near: the main window's frame is $(desktop_frame "$MAIN") and its client area" \
            "$(desktop_client "$MAIN"), not 1200 740 inside the work area $area ($(desktop_wm_state "$MAIN"))"
}

near_inside()
{
    normal_inside "$1" "1200 740"
}

# normal_inside "LEFT TOP WIDTH HEIGHT" "WIDTH HEIGHT": whether the main
# window is normal, its frame inside the area and its client area of that size.
normal_inside()
{
    desktop_normal "$MAIN" && frame_inside "$1" && [[ "$(desktop_client "$MAIN" | awk '{ print $3, $4 }')" == "$2" ]]
}

# with_documents CASE "Normal LEFT TOP WIDTH HEIGHT" near|big DOCUMENT...: a
# main window stored normal, with document windows: their kinds' tool bars
# change its least size as they open, while the window manager may not have
# mapped it yet. It must come up as the same one without documents does (near:
# normal at its size inside the work area; big: cut to the work area), never
# maximised (mutter did), and Exit store it so. In the second round, where a
# music is maximised in it (its title then names it), the window manager is
# held until the documents are open.
with_documents()
{
    local case=$1 frame=$2 kind=$3 numbers shown how=
    shift 3
    desktop_project "$project" "$frame" "$@"
    read -r -a numbers <<<"$frame"
    # A document window maximised in it puts its own button where File is.
    [[ " $* " != *" Maximized "* ]] || how=close
    if ((round == 2)) && [[ "$WM" != kwin_x11 && -n "$how" ]]; then
        desktop_run_holding_wm "$WM, round $round, $case: the documents did not open" \
            desktop_window_made "Quarbel 9.1 - * - \[*\]" -- "$project"
    else
        start "$case" "$project"
    fi
    if [[ "$kind" == big ]]; then
        desktop_poll_holds "$DESKTOP_BOUND" desktop_frame_is "$MAIN" "$area" ||
            fail "$case: the main window's frame is $(desktop_frame "$MAIN"), not cut to the work area $area" \
                "($(desktop_wm_state "$MAIN"))"
        desktop_normal "$MAIN" || fail "$case: the main window is not shown as a normal window ($(desktop_wm_state "$MAIN"))"
    else
        desktop_poll_holds "$DESKTOP_BOUND" normal_inside "$area" "${numbers[3]} ${numbers[4]}" ||
            fail "$case: the main window's frame is $(desktop_frame "$MAIN") and its client area" \
                "$(desktop_client "$MAIN"), not ${numbers[3]} ${numbers[4]} inside the work area $area" \
                "($(desktop_wm_state "$MAIN"))"
    fi
    shown=$(desktop_client "$MAIN")
    echo "$WM, round $round, $case: $shown"
    exit_stores "$case" "$project" Normal "$shown" $how
}

music=$DESKTOP_WORK/parts.qbm
echo "not a project" >"$DESKTOP_WORK/broken.qbp"
desktop_music "$music"
wave=$DESKTOP_WORK/take.wav
desktop_wave "$wave"
factory=$DESKTOP_WORK/free.qbf
desktop_factory "$factory"
players=$DESKTOP_WORK/set.qby
desktop_players "$players"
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
    elif ((round == 1)) && [[ "$WM" == kwin_x11 ]]; then
        # kwin_x11 maps every window's frame at the screen's corner first and
        # moves it to its place 20 to 50 ms later: its size is all the
        # program can have right there.
        first_frames normal "size 700 500" start_normal
    elif ((round == 1)); then
        first_frames normal "client 300 200 700 500" start_normal
    else
        start_normal
    fi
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

    # max, a music window maximised inside it, kept with its normal place;
    # its own normal place reaches out of the screen at the top right, where
    # a frame placed by no margins would stand off by them.
    # (In the second round a normal place that fits, which comes back exact.)
    max_normal="1500 0 700 500" max_back="700 500"
    if ((round == 2)); then
        max_normal="300 200 700 500" max_back=$max_normal
    fi
    desktop_project "$project" "Maximized $max_normal" "Music $music Maximized 40 30 400 250"
    first_frames max maximised start_maximised max "$project"
    keeps_normal_while_maximised max "700 500"
    maximised_comes_back max "$max_back"
    exit_stores max "$project" Maximized "$NORMAL" close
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
    if [[ "$WM" == fluxbox ]]; then
        # fluxbox gives the frame margins only after the map, and nothing
        # shown before tells them: the first frame stands off by them.
        start_big
    elif [[ "$WM" == kwin_x11 ]]; then
        # kwin_x11 gives the frame margins only after the map, and maximises
        # a window whose frame then fills the work area in a direction: never
        # maximised, it is mapped at the area's size and cut to it once framed.
        first_frames big "normal $(awk '{ print $3, $4 }' <<<"$area")" start_big
    elif [[ " xfwm4 mutter " == *" $WM "* ]]; then
        # They maximise a window mapped with its frame filling the work area,
        # unless it is mapped at a size it cannot leave.
        first_frames big "filling $area" start_big
    else
        first_frames big "frame $area" start_big
    fi
    desktop_normal "$MAIN" || fail "big: the main window is not shown as a normal window ($(desktop_wm_state "$MAIN"))"
    shown=$(desktop_client "$MAIN")
    exit_stores big "$project" Normal "$shown"

    # near: one that fits but covers most of the work area, its title bar
    # above the screen: moved onto it, and normal, never maximised (mutter
    # maximises such a window at its map).
    desktop_project "$project" "Normal 20 20 1200 740"
    first_frames near normal start_near
    shown=$(desktop_client "$MAIN")
    # Held at its size only until mapped: it can be maximised, and comes back.
    desktop_maximize "$MAIN" add
    desktop_poll_holds "$DESKTOP_BOUND" desktop_maximized "$MAIN" ||
        fail "near: the main window cannot be maximised ($(desktop_wm_state "$MAIN"))"
    desktop_maximize "$MAIN" remove
    desktop_poll "$DESKTOP_BOUND" desktop_not_maximized "$MAIN" || fail "near: the main window stays maximised"
    if [[ "$WM" == mutter ]]; then
        # mutter brings a window that covered most of the work area back
        # smaller, by a rule of its own: inside it all the same.
        desktop_poll_holds "$DESKTOP_BOUND" frame_inside "$area" ||
            fail "near: taken out of maximised, the main window's frame is $(desktop_frame "$MAIN"), not inside" \
                "the work area $area"
        shown=$(desktop_client "$MAIN")
    fi
    desktop_poll_holds "$DESKTOP_BOUND" client_is "$shown" ||
        fail "near: taken out of maximised, the main window's client area is $(desktop_client "$MAIN"), it was $shown"
    exit_stores near "$project" Normal "$shown"

    # near, big and one of 1220 x 700, with documents: all three in the first
    # round, the last in the second, where the window manager is held until
    # its documents are open.
    if ((round == 1)); then
        with_documents near-wave "Normal 20 20 1200 740" near "Wave $wave Normal 20 10 600 280"
        with_documents big-wave "Normal 0 0 1600 1000" big "Wave $wave Normal 20 10 600 280"
    fi
    if ((round <= 2)); then
        music_state=Normal
        ((round != 2)) || music_state=Maximized
        with_documents every-kind "Normal 20 40 1220 700" near "Wave $wave Normal 20 10 560 260" \
            "Music $music $music_state 60 110 600 280" "Factory $factory Normal 100 220 520 240" \
            "PlayerSet $players Normal 390 20 600 400"
    fi

    # max-big, a wave window maximised inside it, kept with its normal place.
    desktop_project "$project" "Maximized 0 0 1600 1000" "Wave $wave Maximized 60 50 420 260"
    first_frames max-big maximised start_maximised max-big "$project"
    maximised_comes_back max-big inside
    exit_stores max-big "$project" Maximized "$NORMAL" close
    [[ "$(desktop_saved_state "$project" Window) $(desktop_saved_numbers "$project" Window)" == \
        "Maximized 60 50 420 260" ]] ||
        fail "max-big: File > Exit stored the maximised wave window as $(desktop_saved_state "$project" Window)" \
            "$(desktop_saved_numbers "$project" Window), its normal place is 60 50 420 260"
    desktop_stop
done
echo "$WM: $ROUNDS rounds of every case held"
