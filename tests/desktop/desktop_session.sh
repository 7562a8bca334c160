# Sourced by the desktop tests: a private X server (Xvfb) with a window
# manager (openbox unless a test asks for another), the program started on it
# and driven by keys and the mouse, and what the window manager shows read
# back (frames, work area). Every step waits for its effect before the next.
# Everything started here goes when the test ends, however it ends.
#
# The test's arguments: the program, the pointer probe (desktop_pointer_held)
# and the map probe (desktop_window_from_map), built with the program; by
# default beside the program's tests; "none" for a test that uses neither.
set -euo pipefail

DESKTOP_PROGRAM=${1:?the program to test}
DESKTOP_PROBE=${2:-$(dirname "$DESKTOP_PROGRAM")/tests/desktop_pointer_held}
DESKTOP_MAP_PROBE=${3:-$(dirname "$DESKTOP_PROBE")/desktop_window_from_map}
# The tests' own window manager, built beside the probe.
DESKTOP_SCRIPTED_WM=$(dirname "$DESKTOP_PROBE")/desktop_scripted_wm
# The look at the program's windows (windows.cpp), built beside the probe; a
# look at the program alone goes through xdotool, xwininfo and xprop instead.
DESKTOP_WINDOWS_PROBE=none
[[ "$DESKTOP_PROBE" == none ]] || DESKTOP_WINDOWS_PROBE=$(dirname "$DESKTOP_PROBE")/desktop_windows
# The look at what the screen shows of a window (picture_shown.cpp).
DESKTOP_PICTURE_PROBE=$(dirname "$DESKTOP_PROBE")/desktop_picture_shown
# The look at whether the window manager has read the mouse (wm_caught_up.cpp).
DESKTOP_WM_PROBE=$(dirname "$DESKTOP_PROBE")/desktop_wm_caught_up
# The double-click whose gap the X server keeps (double_click.cpp).
DESKTOP_DOUBLE_CLICK_PROBE=$(dirname "$DESKTOP_PROBE")/desktop_double_click
DESKTOP_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Any single wait: generous, for a sanitized program on a loaded machine.
DESKTOP_BOUND=${DESKTOP_BOUND:-60}
# All the waits of one test together (CTest's limit is above it).
DESKTOP_LIMIT=${DESKTOP_LIMIT:-540}
# How long a reading must stay the same to count: a late move shows in it.
DESKTOP_HOLD=${DESKTOP_HOLD:-0.5}
DESKTOP_WORK=${DESKTOP_WORK:-}
DESKTOP_XVFB=
DESKTOP_WM=
DESKTOP_WM_NAME=
DESKTOP_BUS=
DESKTOP_WM_BUS=
DESKTOP_PID=
DESKTOP_STATUS=
DESKTOP_MAP_WATCH=
DESKTOP_FOUND=
# A hand's pace for the mouse: two presses soon enough one after the other
# are one double-click, to the program and to the window manager on its title
# bars. How soon, measured on each: desktop_double_click_ms. A single click
# waits out the longest after the last press or release. Where: Qt, GTK,
# xfwm4, icewm and openbox count two presses within a few pixels only, but
# kwin_x11 counts them anywhere on one title bar and fluxbox anywhere at all,
# so the wait follows the last press wherever it was.
DESKTOP_DOUBLE_CLICK_US=500000
# When the screen last had a press or release (EPOCHREALTIME, microseconds).
DESKTOP_LAST_BUTTON=

# desktop_supervise SCRIPT ARGUMENTS...: runs the test in a session of its
# own and ends with its status. A test that overruns its time, or whose runner
# stops it, is ended whole, every process it started and its work folder. A
# runner that kills this shell outright still takes the test with it: the test
# and what it starts die with their parent, and a work folder left behind is
# cleared by the next test that starts.
desktop_supervise()
{
    local script=$1 child timer done status=0
    shift
    desktop_clear_stale
    DESKTOP_WORK=$(mktemp -d "${TMPDIR:-/tmp}/quarbel-desktop.XXXXXX")
    desktop_claim "$DESKTOP_WORK" $$
    DESKTOP_SUPERVISED=1 DESKTOP_WORK=$DESKTOP_WORK DESKTOP_LIMIT=$DESKTOP_LIMIT \
        setpriv --pdeathsig TERM setsid bash "$script" "$@" &
    child=$!
    trap 'kill "$timer" 2>/dev/null; desktop_end_session "$child"; exit 1' INT TERM HUP
    # The test's own bound on its waits ends it first; this one only ends a
    # step that hangs outside them.
    setpriv --pdeathsig KILL sleep $((DESKTOP_LIMIT + 30)) &
    timer=$!
    wait -n -p done "$child" "$timer" || status=$?
    if [[ "$done" != "$child" ]]; then
        echo "FAILED: the test did not end within $((DESKTOP_LIMIT + 30)) s" >&2
        desktop_end_session "$child"
        exit 1
    fi
    kill "$timer" 2>/dev/null || true
    rm -rf "$DESKTOP_WORK"
    exit "$status"
}

# desktop_end_session PID: ends the test's session: asked first, so that it
# ends what it started itself, then every process left in it.
desktop_end_session()
{
    local n
    kill -TERM -- "-$1" 2>/dev/null || true
    for ((n = 0; n < 100; ++n)); do
        kill -0 -- "-$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL -- "-$1" 2>/dev/null || true
    rm -rf "$DESKTOP_WORK"
}

# desktop_claim FOLDER PID: records the runner that owns the work folder. The
# record appears whole or not at all (written aside, then renamed): a test
# starting at the same moment must never read it half written.
desktop_claim()
{
    echo "$2" >"$1/owner.new" && mv -f "$1/owner.new" "$1/owner"
}

# desktop_clear_stale: removes the work folders of tests whose runner is gone.
# A folder with no owner recorded, or a record that is not a process number,
# is being claimed: it stays.
desktop_clear_stale()
{
    local dir owner
    for dir in "${TMPDIR:-/tmp}"/quarbel-desktop.*; do
        [[ -f "$dir/owner" ]] || continue
        owner=$(<"$dir/owner") || continue
        [[ "$owner" =~ ^[1-9][0-9]*$ ]] || continue
        kill -0 "$owner" 2>/dev/null || rm -rf "$dir"
    done
}

if [[ -z "${DESKTOP_SUPERVISED:-}" ]]; then
    desktop_supervise "$0" "$@"
fi
DESKTOP_DEADLINE=$((SECONDS + DESKTOP_LIMIT))

desktop_fail()
{
    echo "FAILED: $*" >&2
    if ((SECONDS >= DESKTOP_DEADLINE)); then
        echo "(The test's waits reached their limit of $DESKTOP_LIMIT s together.)" >&2
    fi
    if [[ -n "$DESKTOP_PID" && -n "${DISPLAY:-}" ]]; then
        echo "The program's windows (frame: left top width height):" >&2
        local id left top width height extents name
        while read -r id left top width height extents name; do
            [[ -z "$id" ]] || echo "  \"$name\": $(desktop_frame_from "$id" "$left" "$top" "$width" "$height" "$extents")" >&2
        done <<<"$(desktop_windows)"
    fi
    if [[ -s "$DESKTOP_WORK/program.log" ]]; then
        echo "The program's last messages:" >&2
        tail -n 40 "$DESKTOP_WORK/program.log" >&2
    fi
    exit 1
}

desktop_end()
{
    desktop_stop
    if [[ -n "$DESKTOP_WORK" ]]; then
        rm -rf "$DESKTOP_WORK"
    fi
}

# desktop_stop: ends the program, the window manager and the X server; the
# work folder stays, and desktop_start may start a new display.
desktop_stop()
{
    local pid
    for pid in "$DESKTOP_MAP_WATCH" "$DESKTOP_PID" "$DESKTOP_WM" "${DESKTOP_BUS:-}" "$DESKTOP_XVFB"; do
        if [[ -n "$pid" ]]; then
            kill "$pid" 2>/dev/null || true
            # A window manager held by a test takes the signal once let go.
            kill -CONT "$pid" 2>/dev/null || true
            # One that does not end on it (fluxbox may hang in its handler) is killed.
            desktop_poll_every 0.1 10 desktop_process_gone "$pid" || kill -KILL "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    DESKTOP_MAP_WATCH= DESKTOP_PID= DESKTOP_WM= DESKTOP_BUS= DESKTOP_XVFB=
}
desktop_process_gone()
{
    ! kill -0 "$1" 2>/dev/null || [[ "$(ps -o stat= -p "$1" 2>/dev/null)" == Z* ]]
}
trap desktop_end EXIT
trap 'exit 1' INT TERM HUP

# desktop_poll SECONDS COMMAND...: runs the command until it succeeds; false
# when it has not within that many seconds, or when the test's time is up.
desktop_poll()
{
    desktop_poll_every 0.1 "$@"
}

# desktop_watch SECONDS COMMAND...: as desktop_poll, but looks again as soon
# as a look ends, for a step that follows its effect as quickly as a user
# does. (Each look runs a program or two: it does not spin.)
desktop_watch()
{
    desktop_poll_every 0 "$@"
}

desktop_poll_every()
{
    local step=$1 bound=$2
    shift 2
    local until=$((SECONDS + bound))
    ((until <= DESKTOP_DEADLINE)) || until=$DESKTOP_DEADLINE
    until "$@"; do
        ((SECONDS < until)) || return 1
        [[ "$step" == 0 ]] || desktop_nap "$step"
    done
}

# desktop_nap SECONDS: waits that long in the shell itself, on a pipe that
# nothing writes to: a sleep program started at each turn of a poll costs
# about as much as the look it waits between.
desktop_nap()
{
    [[ -n "${DESKTOP_NAP_FD:-}" ]] || exec {DESKTOP_NAP_FD}<> <(:)
    read -r -t "$1" -u "$DESKTOP_NAP_FD" || true
}

# desktop_poll_holds SECONDS COMMAND...: as desktop_poll, and the command must
# succeed again DESKTOP_HOLD seconds later: a window that gets there and is
# moved on by a late placing has not got there.
desktop_poll_holds()
{
    local bound=$1
    shift
    desktop_poll "$bound" desktop_holds "$@"
}

desktop_holds()
{
    "$@" || return 1
    desktop_nap "$DESKTOP_HOLD"
    "$@"
}

desktop_need()
{
    local tool
    for tool in Xvfb xdotool xwininfo xprop setpriv setsid; do
        command -v "$tool" >/dev/null || desktop_fail "$tool is missing: install the packages of packages.txt"
    done
    # A look at the program alone (tools/check-program-starts) needs no probe.
    [[ "$DESKTOP_PROBE" != none ]] || return 0
    [[ -x "$DESKTOP_PROBE" ]] || desktop_fail "no pointer probe $DESKTOP_PROBE: build the program's target"
    [[ -x "$DESKTOP_MAP_PROBE" ]] || desktop_fail "no map probe $DESKTOP_MAP_PROBE: build the program's target"
    [[ -x "$DESKTOP_WINDOWS_PROBE" ]] || desktop_fail "no window probe $DESKTOP_WINDOWS_PROBE: build the program's target"
    [[ -x "$DESKTOP_PICTURE_PROBE" ]] || desktop_fail "no picture probe $DESKTOP_PICTURE_PROBE: build the program's target"
    [[ -x "$DESKTOP_WM_PROBE" ]] || desktop_fail "no window manager probe $DESKTOP_WM_PROBE: build the program's target"
}

# desktop_start [BOTTOM [SIZE [WM]]]: a screen of SIZE (1600x1000 unless
# given) with the window manager WM on it (DESKTOP_WINDOW_MANAGER, openbox
# unless set: one of desktop_window_managers). With openbox the work area
# leaves BOTTOM pixels free at the screen's bottom edge (a desktop panel
# would); the others draw their own panels, or none.
desktop_start()
{
    local bottom=${1:-0} size=${2:-1600x1000} wm=${3:-${DESKTOP_WINDOW_MANAGER:-openbox}}
    desktop_need
    desktop_have_window_manager "$wm" || desktop_fail "$wm is missing: install the packages of packages-test.txt"
    [[ -n "$DESKTOP_WORK" ]] || DESKTOP_WORK=$(mktemp -d "${TMPDIR:-/tmp}/quarbel-desktop.XXXXXX")
    desktop_own_environment
    # The server picks a free display and writes its number.
    exec {display_fd}>"$DESKTOP_WORK/display"
    setpriv --pdeathsig KILL Xvfb -displayfd "$display_fd" -screen 0 "${size}x24" -nolisten tcp -noreset \
        >"$DESKTOP_WORK/xvfb.log" 2>&1 &
    DESKTOP_XVFB=$!
    exec {display_fd}>&-
    desktop_poll "$DESKTOP_BOUND" test -s "$DESKTOP_WORK/display" || desktop_fail "Xvfb did not start"
    export DISPLAY=:$(head -n 1 "$DESKTOP_WORK/display")
    DESKTOP_LAST_BUTTON=
    desktop_start_window_manager "$wm" "$bottom"
    desktop_poll "$DESKTOP_BOUND" desktop_wm_ready ||
        desktop_fail "$wm did not start; it said: $(tail -n 20 "$DESKTOP_WORK/wm.log")"
}

# The window managers the tests know, as Linux desktops run them: openbox
# (LXDE, LXQt), xfwm4 (Xfce), metacity (GNOME Flashback), mutter (GNOME, and
# the X windows of a GNOME Wayland session), kwin_x11 (KDE Plasma), icewm
# and fluxbox.
desktop_window_managers()
{
    echo openbox xfwm4 metacity mutter kwin_x11 icewm fluxbox
}

desktop_have_window_manager()
{
    [[ "$1" != scripted ]] || { [[ -x "$DESKTOP_SCRIPTED_WM" ]]; return; }
    command -v "$1" >/dev/null || return 1
    case $1 in
    xfwm4 | mutter | kwin_x11) command -v dbus-daemon >/dev/null ;;
    esac
}

# desktop_skip_without_window_manager WM: ends the test as skipped (77) where
# the window manager is not installed.
desktop_skip_without_window_manager()
{
    desktop_have_window_manager "$1" && return
    echo "SKIPPED: the window manager $1 is not installed (packages-test.txt lists it)"
    exit 77
}

# desktop_start_window_manager WM BOTTOM: starts the window manager on the
# display, in the test's own home, each with the options that keep it from
# reaching for a desktop session it does not have.
desktop_start_window_manager()
{
    local wm=$1 bottom=$2 command
    case $wm in
    openbox)
        sed "s/@BOTTOM@/$bottom/" "$DESKTOP_HERE/openbox-rc.xml" >"$DESKTOP_WORK/rc.xml"
        command=(openbox --sm-disable --config-file "$DESKTOP_WORK/rc.xml") ;;
    xfwm4) command=(xfwm4 --compositor=off --sm-client-disable) ;;
    metacity) command=(metacity --sm-disable --no-composite) ;;
    mutter) command=(mutter --x11 --replace --sm-disable) ;;
    # Without compositing: a software renderer would only slow the tests.
    # Its decoration named in the test's own home, as KDE has it: Breeze
    # (packages-test.txt), or kwin's own fallback where Breeze is absent.
    kwin_x11)
        mkdir -p "$XDG_CONFIG_HOME"
        printf '[org.kde.kdecoration2]\nlibrary=org.kde.breeze\ntheme=Breeze\n' >"$XDG_CONFIG_HOME/kwinrc"
        command=(env KWIN_COMPOSE=N kwin_x11 --replace) ;;
    icewm) command=(icewm) ;;
    # Without a wallpaper setter fluxbox's fbsetbg says so in a window of its
    # own, in the way of the program's: one that does nothing stands in.
    fluxbox)
        mkdir -p "$DESKTOP_WORK/fluxbox-bin"
        printf '#!/bin/sh\nexit 0\n' >"$DESKTOP_WORK/fluxbox-bin/fbsetbg"
        chmod +x "$DESKTOP_WORK/fluxbox-bin/fbsetbg"
        command=(env "PATH=$DESKTOP_WORK/fluxbox-bin:$PATH" fluxbox) ;;
    # The tests' own (scripted_wm.cpp): what real ones do now and then, every time.
    scripted) command=("$DESKTOP_SCRIPTED_WM") ;;
    *) desktop_fail "no window manager $wm known to the tests" ;;
    esac
    case $wm in
    xfwm4 | mutter | kwin_x11)
        # They will not run without a session bus (xfwm4 reads its settings
        # through one): one of their own, which the program does not see.
        desktop_session_bus ;;
    esac
    DBUS_SESSION_BUS_ADDRESS=${DESKTOP_WM_BUS:-$DBUS_SESSION_BUS_ADDRESS} GSETTINGS_BACKEND=memory \
        setpriv --pdeathsig KILL "${command[@]}" >"$DESKTOP_WORK/wm.log" 2>&1 &
    DESKTOP_WM=$!
    DESKTOP_WM_NAME=$wm
}

# desktop_session_bus: a session bus for the window manager, gone with the test.
desktop_session_bus()
{
    [[ -z "${DESKTOP_BUS:-}" ]] || return 0
    rm -f "$DESKTOP_WORK/bus"
    exec {bus_fd}>"$DESKTOP_WORK/bus"
    setpriv --pdeathsig KILL dbus-daemon --session --nofork --nopidfile --print-address="$bus_fd" \
        >"$DESKTOP_WORK/bus.log" 2>&1 &
    DESKTOP_BUS=$!
    exec {bus_fd}>&-
    desktop_poll "$DESKTOP_BOUND" test -s "$DESKTOP_WORK/bus" || desktop_fail "no session bus started"
    DESKTOP_WM_BUS=$(head -n 1 "$DESKTOP_WORK/bus")
}

# desktop_own_environment: openbox and the program see the test's own home,
# XDG folders, locale, fonts and sound, and none of the settings that change
# the program's geometry (scaling, font resolution, the desktop's Qt theme).
desktop_own_environment()
{
    mkdir -p "$DESKTOP_WORK/home" "$DESKTOP_WORK/runtime"
    chmod 700 "$DESKTOP_WORK/runtime"
    export HOME=$DESKTOP_WORK/home
    export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
    export XDG_STATE_HOME=$HOME/.local/state XDG_RUNTIME_DIR=$DESKTOP_WORK/runtime
    export XDG_CONFIG_DIRS=/etc/xdg XDG_DATA_DIRS=/usr/local/share:/usr/share
    unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_QPA_PLATFORMTHEME QT_AUTO_SCREEN_SCALE_FACTOR
    unset QT_ENABLE_HIGHDPI_SCALING QT_SCALE_FACTOR_ROUNDING_POLICY QT_USE_PHYSICAL_DPI QT_STYLE_OVERRIDE
    unset XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
    unset XAUTHORITY SESSION_MANAGER LANGUAGE
    export LC_ALL=C.UTF-8
    # The tests' own fonts (tests/fonts.conf), for the program and the window
    # manager alike: the dialogs, sized by their text, come out the same size
    # whatever fonts the machine has installed.
    sed "s|@QB_FONT_CACHE@|$DESKTOP_WORK/fontconfig|" "$DESKTOP_HERE/../fonts.conf" >"$DESKTOP_WORK/fonts.conf"
    export FONTCONFIG_FILE=$DESKTOP_WORK/fonts.conf
    unset FONTCONFIG_PATH FONTCONFIG_SYSROOT
    # No session bus: the program finds none rather than the caller's, and
    # starts none that would outlive the test.
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$DESKTOP_WORK/runtime/no-bus
    export QT_QPA_PLATFORM=xcb
    # Sound of the test's own, whatever the machine's sound packages are.
    export ALSA_CONFIG_PATH=$DESKTOP_HERE/alsa.conf
    export JACK_NO_START_SERVER=1
    # The sanitized program's end reports leaks; Qt's platform libraries keep
    # a few allocations until exit, which are not ours.
    if [[ "${LSAN_OPTIONS:-}" != *suppressions=* ]]; then
        export LSAN_OPTIONS="suppressions=$DESKTOP_HERE/../../tools/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
    fi
}

desktop_wm_ready()
{
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || return 1
    # kwin_x11 keeps no work area: the whole screen is the program's.
    [[ "$DESKTOP_WM_NAME" == kwin_x11 ]] || xprop -root _NET_WORKAREA 2>/dev/null | grep -q '='
}

# desktop_run ARGUMENTS...: starts the program, its messages in the work
# folder, and waits for its main window.
desktop_run()
{
    desktop_launch "$@"
    desktop_main_window_shown
}

# desktop_main_window_shown: waits for the program's main window; by then it
# has laid out text, in the tests' own fonts only.
desktop_main_window_shown()
{
    desktop_poll "$DESKTOP_BOUND" desktop_window_shown "Quarbel 9.1*" ||
        desktop_fail "the main window did not show"
    local foreign
    foreign=$(desktop_foreign_fonts)
    [[ -z "$foreign" ]] || desktop_fail "the program reads fonts other than the tests' own:" $foreign
}

# desktop_foreign_fonts: the font files and font caches the program has read
# that are not the tests' own (the folders of their fonts.conf, its cache).
desktop_foreign_fonts()
{
    local own file
    own=$(sed -n 's|^ *<dir>\(.*\)</dir>$|\1|p' "${FONTCONFIG_FILE:-/dev/null}")
    awk '$6 ~ /\.(ttf|ttc|otf|otc|pfb|pfa|pcf|pcf\.gz|woff2?|cache-[0-9]+)$/ { print $6 }' "/proc/$DESKTOP_PID/maps" |
        sort -u | while read -r file; do
            [[ "$file" == "$DESKTOP_WORK/fontconfig/"* ]] || grep -qxF "$(dirname "$file")" <<<"$own" || echo "$file"
        done
}

desktop_launch()
{
    DESKTOP_STATUS=
    setpriv --pdeathsig KILL "$DESKTOP_PROGRAM" "$@" >>"$DESKTOP_WORK/program.log" 2>&1 &
    DESKTOP_PID=$!
}

# desktop_run_with_slow_wm ARGUMENTS...: starts the program while the window
# manager is held, as a busy one would be, until the program has made its
# main window; then lets the window manager go on.
desktop_run_with_slow_wm()
{
    desktop_run_holding_wm "the main window was not made" desktop_window_made "Quarbel 9.1*" -- "$@"
}

# desktop_run_holding_wm WHAT CHECK... -- ARGUMENTS...: starts the program
# while the window manager is held until the check is true (fails saying WHAT
# when it never is); then lets the window manager go on, and waits for the
# main window.
desktop_run_holding_wm()
{
    local what=$1 check=()
    shift
    while [[ "$1" != -- ]]; do
        check+=("$1")
        shift
    done
    shift
    kill -STOP "$DESKTOP_WM"
    desktop_launch "$@"
    desktop_poll "$DESKTOP_BOUND" "${check[@]}" || {
        kill -CONT "$DESKTOP_WM"
        desktop_fail "$what"
    }
    kill -CONT "$DESKTOP_WM"
    desktop_main_window_shown
}

# desktop_gui_tests PROGRAM FILTER WHAT: runs the GUI test program's tests of
# the filter on the display or compositor this test started; fails saying
# WHAT when they fail, when any was skipped (they did not find it), or when
# they have not ended by the test's time: then with what they printed and
# where each of their threads was.
desktop_gui_tests()
{
    local tests pid status=0 outcome=failed
    tests=$(dirname "$DESKTOP_PROGRAM")/tests/$1
    [[ -x "$tests" ]] || desktop_fail "no GUI test program $tests: build the tests"
    "$tests" --gtest_filter="$2" --gtest_brief=0 >"$DESKTOP_WORK/program.log" 2>&1 &
    pid=$!
    if ! desktop_poll_every 0.5 "$DESKTOP_LIMIT" desktop_process_gone "$pid"; then
        outcome="did not end"
        echo "Where the threads of $3 were:" >&2
        if command -v gdb >/dev/null; then
            timeout 20 gdb -p "$pid" -batch -ex "thread apply all bt 40" 2>&1 | grep -E '^(Thread|#)' >&2 || true
        fi
        kill -KILL "$pid" 2>/dev/null || true
    fi
    wait "$pid" || status=$?
    if ((status != 0)); then
        cat "$DESKTOP_WORK/program.log" >&2
        desktop_fail "$3 $outcome"
    fi
    grep -E '^\[ +(OK|SKIPPED) ' "$DESKTOP_WORK/program.log"
    if grep -q '^\[  SKIPPED \]' "$DESKTOP_WORK/program.log"; then
        desktop_fail "$3 did not run"
    fi
}

# desktop_watch_map TITLE WANTED...: before the program starts, has the map
# probe wait for the program's first window whose title begins with TITLE to
# be mapped, and follow it from its first frame on: WANTED is "maximised",
# "client LEFT TOP WIDTH HEIGHT", "frame LEFT TOP WIDTH HEIGHT" or "unasked"
# (window_from_map.cpp). desktop_watched then tells whether all it saw was so.
desktop_watch_map()
{
    desktop_watch_with "$@"
}

# desktop_watch_window TITLE WANTED...: as desktop_watch_map, for the shown
# window TITLE from now on.
desktop_watch_window()
{
    local id
    id=$(desktop_window "$1")
    [[ -n "$id" ]] || desktop_fail "no window \"$1\" to watch"
    shift
    desktop_watch_with --window "$id" "$@"
}

desktop_watch_with()
{
    "$DESKTOP_MAP_PROBE" "$@" >"$DESKTOP_WORK/map.log" 2>&1 &
    DESKTOP_MAP_WATCH=$!
    desktop_poll "$DESKTOP_BOUND" grep -qs '^ready$' "$DESKTOP_WORK/map.log" || desktop_fail "the map probe did not start"
}

# desktop_watched: ends the watch; whether everything the probe saw of the
# window was as wanted. DESKTOP_MAP_SEEN then says what it saw and when.
desktop_watched()
{
    local status=0
    kill -USR1 "$DESKTOP_MAP_WATCH" 2>/dev/null || true
    wait "$DESKTOP_MAP_WATCH" || status=$?
    DESKTOP_MAP_WATCH=
    DESKTOP_MAP_SEEN=$(tail -n 1 "$DESKTOP_WORK/map.log")
    return "$status"
}

# desktop_centred_on TITLE OWNER: whether the frame of the window TITLE is
# centred on the frame of OWNER, to the odd pixel of their sizes.
desktop_centred_on()
{
    local owner box
    read -r -a box <<<"$(desktop_frame "$1")"
    read -r -a owner <<<"$(desktop_frame "$2")"
    ((${#owner[@]} == 4 && ${#box[@]} == 4)) || return 1
    local dx=$((2 * box[0] + box[2] - 2 * owner[0] - owner[2])) dy=$((2 * box[1] + box[3] - 2 * owner[1] - owner[3]))
    ((dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1))
}

desktop_window_made()
{
    local id
    for id in $(xdotool search --all --pid "$DESKTOP_PID" --name '.' 2>/dev/null); do
        # shellcheck disable=SC2053
        [[ "$(xdotool getwindowname "$id" 2>/dev/null)" == $1 ]] && return 0
    done
    return 1
}

# desktop_ended: true once the program has ended; its exit status is then in
# DESKTOP_STATUS.
desktop_ended()
{
    [[ -z "$DESKTOP_PID" ]] && return 0
    kill -0 "$DESKTOP_PID" 2>/dev/null && return 1
    DESKTOP_STATUS=0
    wait "$DESKTOP_PID" || DESKTOP_STATUS=$?
    DESKTOP_PID=
}

# desktop_find TITLE: sets DESKTOP_FOUND to "ID LEFT TOP WIDTH HEIGHT EXTENTS"
# of the program's shown top-level window of that title (a shell pattern),
# empty when there is none: LEFT TOP WIDTH HEIGHT its client area, EXTENTS
# its frame margins "left,right,top,bottom", or "-" while it has none. The
# tests look many times a second and every program started here costs: where
# the probe is built, one look is one program (windows.cpp).
desktop_find()
{
    local id left top width height extents name
    DESKTOP_FOUND=
    [[ -n "$DESKTOP_PID" ]] || return 0
    while read -r id left top width height extents name; do
        # shellcheck disable=SC2053
        if [[ -n "$id" && "$name" == $1 ]]; then
            DESKTOP_FOUND="$id $left $top $width $height $extents"
            return 0
        fi
    done <<<"$(desktop_windows)"
}

# desktop_windows: the program's shown top-level windows, one a line, as
# "ID LEFT TOP WIDTH HEIGHT EXTENTS NAME" (see desktop_find): from the probe
# where it is built, else from xdotool, xwininfo and xprop.
desktop_windows()
{
    if [[ "$DESKTOP_WINDOWS_PROBE" != none ]]; then
        "$DESKTOP_WINDOWS_PROBE" "$DESKTOP_PID" 2>/dev/null || true
        return 0
    fi
    local id name place extents
    for id in $(xdotool search --all --onlyvisible --pid "$DESKTOP_PID" --name '.' 2>/dev/null); do
        name=$(xdotool getwindowname "$id" 2>/dev/null) || continue
        place=$(xwininfo -id "$id" 2>/dev/null | awk '
            /Absolute upper-left X:/ { x = $4 }
            /Absolute upper-left Y:/ { y = $4 }
            /^ *Width:/ { w = $2 }
            /^ *Height:/ { h = $2 }
            END { if (w) print x, y, w, h }')
        [[ -n "$place" ]] || continue
        extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
        echo "$id $place ${extents:--} $name"
    done
}

# desktop_window TITLE: the id of the program's shown top-level window of that
# title (a shell pattern); nothing when there is none.
desktop_window()
{
    desktop_find "$1"
    [[ -z "$DESKTOP_FOUND" ]] || echo "${DESKTOP_FOUND%% *}"
}

desktop_window_shown()
{
    desktop_find "$1"
    [[ -n "$DESKTOP_FOUND" ]]
}

# desktop_frame TITLE: "left top width height" of the window's frame as the
# window manager drew it; nothing while the window is not framed.
desktop_frame()
{
    desktop_find "$1"
    # shellcheck disable=SC2086
    [[ -z "$DESKTOP_FOUND" ]] || desktop_frame_from $DESKTOP_FOUND
}

# desktop_frame_from ID LEFT TOP WIDTH HEIGHT EXTENTS: "left top width height"
# of that window's frame; nothing while it has no frame margins.
desktop_frame_from()
{
    (($# == 6)) && [[ "$6" != - ]] || return 0
    local margins
    IFS=, read -r -a margins <<<"$6"
    echo "$(($2 - margins[0])) $(($3 - margins[2])) $(($4 + margins[0] + margins[1])) $(($5 + margins[2] + margins[3]))"
}

# desktop_workarea: "left top width height" of the screen's work area.
desktop_workarea()
{
    local area
    area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',' | awk '{ print $1, $2, $3, $4 }')
    [[ -n "$area" ]] || area=$(xwininfo -root | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print 0, 0, w, h }')
    echo "$area"
}

# desktop_keys TITLE KEYS...: gives the window the focus and types the keys
# (xdotool's names: alt+f, ctrl+shift+d, F1, ...).
desktop_keys()
{
    local title=$1 id
    shift
    desktop_poll "$DESKTOP_BOUND" desktop_window_shown "$title" || desktop_fail "no window \"$title\" to type into"
    id=$(desktop_window "$title")
    desktop_poll "$DESKTOP_BOUND" desktop_focus "$id" || desktop_fail "\"$title\" did not take the focus"
    local key
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
    done
}

desktop_focus()
{
    xdotool windowactivate "$1" 2>/dev/null
    [[ "$(xdotool getactivewindow 2>/dev/null)" == "$1" ]]
}

# desktop_file_menu ITEM: a click on File, the menu bar's first entry, and
# once the menu is open the item's key. (Alt+F is a key of its own in a wave
# window.)
desktop_file_menu()
{
    local id client
    desktop_poll "$DESKTOP_BOUND" desktop_window_shown "Quarbel 9.1*" || desktop_fail "no main window"
    id=$(desktop_window "Quarbel 9.1*")
    desktop_poll "$DESKTOP_BOUND" desktop_focus "$id" || desktop_fail "the main window did not take the focus"
    read -r -a client <<<"$(xwininfo -id "$id" | awk '/Absolute upper-left [XY]:/ { printf "%s ", $4 }')"
    desktop_point_at "$id" $((client[0] + 16)) $((client[1] + 10)) "the main window's File menu"
    desktop_click 1
    desktop_poll "$DESKTOP_BOUND" desktop_menu_open || desktop_fail "a click on File opened no menu"
    xdotool key --clearmodifiers "$1"
}

desktop_menu_open()
{
    local id
    for id in $(xdotool search --all --onlyvisible --pid "$DESKTOP_PID" --class '.' 2>/dev/null); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_MENU' && return 0
    done
    return 1
}

# desktop_exit: File > Exit, and the program's end.
desktop_exit()
{
    desktop_file_menu x
    desktop_poll "$DESKTOP_BOUND" desktop_ended || desktop_fail "File > Exit did not end the program"
}

# desktop_exit_discarding: File > Exit, No to the question about unsaved
# changes, and the program's end.
desktop_exit_discarding()
{
    desktop_file_menu x
    desktop_poll "$DESKTOP_BOUND" desktop_framed "You have unsaved changes" ||
        desktop_fail "File > Exit did not ask about the unsaved changes"
    desktop_keys "You have unsaved changes" n
    desktop_poll "$DESKTOP_BOUND" desktop_ended || desktop_fail "No to the question did not end the program"
}

# desktop_menu_at X Y: whether an unframed window of the program (a menu, a
# tool tip) is on the screen with its corner at X Y, as a context menu opened
# there is.
desktop_menu_at()
{
    local windows
    # One program reads them all, and only the windows on the root, where a
    # menu is: a quick test looks again and again.
    windows=$(xdotool search --maxdepth 1 --all --onlyvisible --pid "$DESKTOP_PID" --class '.' \
        getwindowgeometry --shell %@ 2>/dev/null) || true
    awk -F= -v x="$1" -v y="$2" '$1 == "X" { left = $2 } $1 == "Y" && left == x && $2 == y { at = 1 }
        END { exit !at }' <<<"$windows"
}

desktop_no_menu_at()
{
    ! desktop_menu_at "$@"
}

# desktop_windows_on_screen: the corner and size of every window of the
# program on the screen, for a failure to show where a menu went.
desktop_windows_on_screen()
{
    local id
    for id in $(xdotool search --all --onlyvisible --pid "$DESKTOP_PID" --class '.' 2>/dev/null); do
        xwininfo -id "$id" 2>/dev/null |
            awk '/Absolute upper-left [XY]:|Width:|Height:/ { printf "%s ", $NF } END { printf "; " }'
    done
}

# desktop_new_factory: Ctrl+Shift+F, and Return in the Create Factory dialog:
# a new factory window in the main window. Then DESKTOP_MAIN is the main
# window's id and DESKTOP_ON_FRAME a point (x y) well inside the new factory's
# frame: a new window takes the top left of the area below the tool bars,
# three quarters of it, and its frame of 435 x 240 stands 23 pixels from its
# left edge and 3 below its title bar, wherever the bars end.
desktop_new_factory()
{
    desktop_keys "Quarbel 9.1*" ctrl+shift+f
    desktop_poll "$DESKTOP_BOUND" desktop_framed "Create Factory" ||
        desktop_fail "Ctrl+Shift+F showed no Create Factory dialog"
    desktop_keys "Create Factory" Return
    # The new window is made before the dialog's end is served further.
    desktop_poll "$DESKTOP_BOUND" desktop_window_gone "Create Factory" ||
        desktop_fail "Return did not close the Create Factory dialog"
    local client
    DESKTOP_MAIN=$(desktop_window "Quarbel 9.1*")
    read -r -a client <<<"$(desktop_client "Quarbel 9.1*")"
    DESKTOP_ON_FRAME=($((client[0] + 200)) $((client[1] + 200)))
}

desktop_window_gone()
{
    [[ -z "$(desktop_window "$1")" ]]
}

# desktop_saved_place FILE ELEMENT: "Left Top" of a dialog's element in a saved project.
desktop_saved_place()
{
    desktop_saved_numbers "$1" "$2" | awk '{ print $1, $2 }'
}

# desktop_saved_numbers FILE ELEMENT: the numbers of the element (Frame or a
# dialog's) in a saved project, in their order: Left, Top, then the sizes it keeps.
desktop_saved_numbers()
{
    sed -n "/<$2>/,/<\/$2>/p" "$1" | sed -n 's/.*<\(Left\|Top\|Width\|Height\)>\(-\?[0-9]*\)<.*/\2/p' |
        paste -sd ' '
}

# desktop_saved_state FILE ELEMENT: the state the element (Frame, Window) of a
# saved project keeps: Normal, Maximized or Minimized.
desktop_saved_state()
{
    sed -n "/<$2>/,/<\/$2>/p" "$1" | sed -n 's/^ *<\(Normal\|Maximized\|Minimized\) *\/>.*/\1/p' | paste -sd ' '
}

# desktop_maximized TITLE: whether the window manager shows the window maximised.
desktop_maximized()
{
    local id state
    id=$(desktop_window "$1")
    [[ -n "$id" ]] || return 1
    state=$(xprop -id "$id" _NET_WM_STATE 2>/dev/null)
    [[ "$state" == *_NET_WM_STATE_MAXIMIZED_VERT* && "$state" == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
}

desktop_not_maximized()
{
    local id state
    id=$(desktop_window "$1")
    [[ -n "$id" ]] || return 1
    state=$(xprop -id "$id" _NET_WM_STATE 2>/dev/null)
    [[ "$state" != *_NET_WM_STATE_MAXIMIZED_* ]]
}

# desktop_normal TITLE: whether the window is shown neither maximised nor full screen.
desktop_normal()
{
    desktop_not_maximized "$1" && [[ "$(desktop_wm_state "$1")" != *_NET_WM_STATE_FULLSCREEN* ]]
}

# desktop_wm_state TITLE: the window's state as the window manager keeps it.
desktop_wm_state()
{
    xprop -id "$(desktop_window "$1")" _NET_WM_STATE 2>/dev/null
}

# desktop_maximize TITLE add|remove: asks the window manager to maximise the
# window or to take it back to its normal place and size, as a double click
# on its title bar does.
desktop_maximize()
{
    local id action
    id=$(desktop_window "$1")
    [[ -n "$id" ]] || desktop_fail "no window \"$1\" to maximise"
    [[ "$2" == add ]] && action=1 || action=0
    desktop_client_message root "$id" _NET_WM_STATE "$action" _NET_WM_STATE_MAXIMIZED_VERT \
        _NET_WM_STATE_MAXIMIZED_HORZ 1
}

# desktop_client TITLE: "left top width height" of the window's client area
# (its frame less the title bar and borders), the place and size the program
# lays its widgets out in.
desktop_client()
{
    local found
    desktop_find "$1"
    read -r -a found <<<"$DESKTOP_FOUND"
    ((${#found[@]} != 6)) || echo "${found[*]:1:4}"
}

# desktop_corner TITLE: "left top" of the window's frame.
desktop_corner()
{
    local frame
    read -r -a frame <<<"$(desktop_frame "$1")"
    ((${#frame[@]} != 4)) || echo "${frame[0]} ${frame[1]}"
}

# desktop_corner_is TITLE "LEFT TOP": whether the window's frame has that corner.
desktop_corner_is()
{
    [[ "$(desktop_corner "$1")" == "$2" ]]
}

# desktop_frame_is TITLE "LEFT TOP WIDTH HEIGHT": whether the window's frame is that.
desktop_frame_is()
{
    [[ "$(desktop_frame "$1")" == "$2" ]]
}

# desktop_expect_corner TITLE "LEFT TOP" WHAT: waits for the window's frame to
# stand there; fails saying WHAT otherwise.
desktop_expect_corner()
{
    desktop_poll_holds "$DESKTOP_BOUND" desktop_corner_is "$1" "$2" ||
        desktop_fail "$3: \"$1\" has its frame's corner at $(desktop_corner "$1"), not at $2"
}

# desktop_settle TITLE: waits for the window's frame to stay where it is (the
# same reading again a while later); read it with desktop_frame afterwards.
desktop_settle()
{
    desktop_poll "$DESKTOP_BOUND" desktop_frame_holds "$1" ||
        desktop_fail "\"$1\" does not stay in one place: its frame is at $(desktop_frame "$1")"
}

desktop_frame_holds()
{
    local first
    first=$(desktop_frame "$1")
    [[ -n "$first" ]] || return 1
    desktop_nap "$DESKTOP_HOLD"
    [[ "$(desktop_frame "$1")" == "$first" ]]
}

# desktop_picture_shown TITLE: whether the screen shows the window as the
# window's own picture is; DESKTOP_PICTURE then holds how many pixels differ
# and a digest of the window's own picture.
desktop_picture_shown()
{
    local id
    id=$(desktop_window "$1")
    [[ -n "$id" ]] || return 1
    DESKTOP_PICTURE=$("$DESKTOP_PICTURE_PROBE" "$id" 2>/dev/null) && return 0
    return 1
}

# desktop_click BUTTON: a single click where the mouse is, as a hand makes
# it: the double-click time after the last press or release.
desktop_click()
{
    desktop_after_last_button
    xdotool click --delay 0 "$1"
    desktop_button_done
}

# desktop_double_click BUTTON WITHIN [TAKEN...]: a double-click where the
# mouse is, its two clicks as quick as a hand's, for what counts two presses
# WITHIN milliseconds of each other as one (desktop_double_click_ms); itself
# the double-click time after the last press or release, which would make it
# a triple click. The X server keeps the gap between the clicks: a client's
# sleep can wake too late on a busy machine, and a window manager that counts
# 250 ms would see two clicks. The server itself, as busy, can stamp the
# second press late: what took two clicks then is given the double-click
# again, once the double-click time has passed. kwin_x11 times the gap by its
# own clock instead, as it handles each press, and a busy one can handle them
# too far apart: on its title bars, once it has handled both, TAKEN says
# whether it took them for a double-click, and if not it is made again.
desktop_double_click()
{
    local button=$1 within=$2 gap why
    shift 2
    while :; do
        desktop_after_last_button
        gap=$("${DESKTOP_CLICKER[@]}" "$DESKTOP_DOUBLE_CLICK_PROBE" "$button" 40) ||
            desktop_fail "the X server did not take a double-click (XTest)"
        desktop_button_done
        if ((gap >= within)); then
            why="the X server stamped the double-click's presses $gap ms apart, not within $within ms"
        elif (($# == 0)) || [[ "$DESKTOP_WM_NAME" != kwin_x11 ]] || "$@"; then
            break
        else
            why="kwin_x11 handled the double-click's presses too far apart by its own clock"
        fi
        echo "Double-click made again: $why." >&2
        # A busy spell of the test's own making (desktop_server_wakes_late,
        # desktop_wm_handles_late) ends with it.
        [[ -z "$DESKTOP_SERVER_HELD" ]] || desktop_server_wakes_on_time
        [[ -z "$DESKTOP_WM_HELD" ]] || desktop_wm_handles_on_time
        ((SECONDS < DESKTOP_DEADLINE)) || desktop_fail "no double-click taken in the test's time: $why"
    done
}

# desktop_double_click_ms [WHAT]: within how many milliseconds WHAT counts
# two presses as one double-click: the window manager's title bars (the
# default) or the program ("program").
desktop_double_click_ms()
{
    local what=${1:-$DESKTOP_WM_NAME}
    case $what in
    openbox) echo 500 ;;
    xfwm4 | fluxbox) echo 250 ;;
    program | metacity | mutter | kwin_x11 | icewm) echo 400 ;;
    *) desktop_fail "no double-click time known for $what" ;;
    esac
}

# What the session's clicks are made through: nothing, or a test's stand-in
# for a busy machine (desktop_clicker_wakes_late).
DESKTOP_CLICKER=()

# desktop_clicker_wakes_late: from now on, every sleep of the program that
# makes the clicks ends a second late, as it can when the machine is busy
# (strace holds each one back).
desktop_clicker_wakes_late()
{
    command -v strace >/dev/null || desktop_fail "strace is missing: install the packages of packages-test.txt"
    DESKTOP_CLICKER=(strace -f -qq -o /dev/null -e trace=nanosleep,clock_nanosleep
        -e inject=nanosleep,clock_nanosleep:delay_exit=1000000)
}

# desktop_hold PID CALL MICROSECONDS WHAT: from now on, each CALL of process
# PID (its main thread) ends that much late, as on a busy machine (strace
# holds each one back); DESKTOP_HOLDER is the holder, for desktop_let_go.
DESKTOP_HOLDER=
desktop_hold()
{
    local log=$DESKTOP_WORK/held-$1.log
    command -v strace >/dev/null || desktop_fail "strace is missing: install the packages of packages-test.txt"
    : >"$log"
    setpriv --pdeathsig KILL strace -o /dev/null -p "$1" -e trace="$2" -e inject="$2":delay_exit="$3" 2>"$log" &
    DESKTOP_HOLDER=$!
    desktop_poll "$DESKTOP_BOUND" grep -q attached "$log" || desktop_fail "strace did not hold $4: $(cat "$log")"
}

# desktop_let_go HOLDER: what HOLDER held goes at its own pace again.
desktop_let_go()
{
    [[ -n "$1" ]] || return 0
    kill "$1"
    wait "$1" || true
}

# desktop_server_wakes_late, desktop_server_wakes_on_time: between the two,
# every wait of the X server ends 0.3 s late.
DESKTOP_SERVER_HELD=
desktop_server_wakes_late()
{
    desktop_hold "$DESKTOP_XVFB" epoll_wait 300000 "the X server"
    DESKTOP_SERVER_HELD=$DESKTOP_HOLDER
}
desktop_server_wakes_on_time()
{
    desktop_let_go "$DESKTOP_SERVER_HELD"
    DESKTOP_SERVER_HELD=
}

# desktop_wm_handles_late, desktop_wm_handles_on_time: between the two, every
# request the window manager sends the X server goes half a second late, so
# that it handles each press long after the one before.
DESKTOP_WM_HELD=
desktop_wm_handles_late()
{
    desktop_hold "$DESKTOP_WM" writev 500000 "the window manager"
    DESKTOP_WM_HELD=$DESKTOP_HOLDER
}
desktop_wm_handles_on_time()
{
    desktop_let_go "$DESKTOP_WM_HELD"
    DESKTOP_WM_HELD=
}

# desktop_press BUTTON, desktop_release BUTTON: the button held down where the
# mouse is (a drag's start, kept at a click's pace), and let go.
desktop_press()
{
    desktop_after_last_button
    xdotool mousedown "$1"
    desktop_button_done
}

desktop_release()
{
    xdotool mouseup "$1"
    desktop_button_done
}

# desktop_after_last_button: waits until the last press or release is the
# double-click time ago.
desktop_after_last_button()
{
    local left
    [[ -n "$DESKTOP_LAST_BUTTON" ]] || return 0
    while left=$((DESKTOP_LAST_BUTTON + DESKTOP_DOUBLE_CLICK_US - ${EPOCHREALTIME/./})) && ((left > 0)); do
        desktop_nap "$(printf '%d.%06d' $((left / 1000000)) $((left % 1000000)))"
    done
}

# desktop_button_done: the time of the press or release xdotool has sent (the
# X server has stamped it when xdotool returns). kwin_x11 alone times the
# gap by its own clock, as it reads the press, which a busy one does late:
# there it counts once kwin_x11 has read it.
desktop_button_done()
{
    [[ "$DESKTOP_WM_NAME" != kwin_x11 ]] || desktop_wm_caught_up
    DESKTOP_LAST_BUTTON=${EPOCHREALTIME/./}
}

# desktop_wm_caught_up: waits until the window manager has handled everything
# that reached it before (wm_caught_up.cpp). fluxbox is asked to manage a
# window, which takes the focus; the tests' own cannot be asked.
desktop_wm_caught_up()
{
    local question
    case $DESKTOP_WM_NAME in
    openbox | xfwm4 | icewm) question=extents ;;
    metacity | mutter | kwin_x11) question=selection ;;
    fluxbox) question=map ;;
    *) desktop_fail "$DESKTOP_WM_NAME cannot be asked whether it has read what came before" ;;
    esac
    "$DESKTOP_WM_PROBE" "$DESKTOP_BOUND" "$question" ||
        desktop_fail "$DESKTOP_WM_NAME did not answer within $DESKTOP_BOUND s"
}

# desktop_point_at ID X Y WHAT: moves the mouse there and waits until the
# window under it is the window ID (a window above it would take the click).
desktop_point_at()
{
    xdotool mousemove "$2" "$3"
    desktop_poll "$DESKTOP_BOUND" desktop_under_pointer "$1" ||
        desktop_fail "$4 at $2 $3 is not under the mouse: $(xdotool getmouselocation --shell | paste -sd ' ')"
}

desktop_under_pointer()
{
    local under
    under=$(xdotool getmouselocation --shell 2>/dev/null | sed -n 's/^WINDOW=//p')
    [[ -n "$under" && "$(desktop_toplevel "$under")" == "$(desktop_toplevel "$1")" ]]
}

# desktop_toplevel ID: the window on the root that holds window ID (its frame
# for a framed window), as a decimal number.
desktop_toplevel()
{
    local id=$(($1)) tree parent root
    while tree=$(xwininfo -children -id "$id" 2>/dev/null); do
        root=$(sed -n 's/^ *Root window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$tree")
        parent=$(sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$tree")
        [[ -n "$root" && -n "$parent" ]] || return 0
        if ((parent == root)); then
            echo "$id"
            return 0
        fi
        id=$((parent))
    done
}

# desktop_pointer_held: whether a press is being held by the window it went
# to, or a drag by the window manager; desktop_pointer_free: neither.
desktop_pointer_held()
{
    "$DESKTOP_PROBE"
}

desktop_pointer_free()
{
    local status=0
    "$DESKTOP_PROBE" || status=$?
    ((status == 1))
}

# desktop_music FILE: a music of one empty stave.
desktop_music()
{
    cat >"$1" <<'MUSIC'
<?xml version="1.0" encoding="ISO-8859-1"?>
<!DOCTYPE UnitMuz_v9_1 SYSTEM "UnitMuz_v9_1.dtd">

<UnitMuz>
  <Version>9.1</Version>
  <View>
    <Left>0</Left>
    <Top>0</Top>
  </View>
  <Tempo>1 s</Tempo>
  <SingleMuzPart>
    <Bar>
      <Count>4</Count>
      <Length>4</Length>
    </Bar>
    <PartNode>
      <EnablePlayAndDraw />
    </PartNode>
  </SingleMuzPart>
  <Stave>
    <RoomUp>80</RoomUp>
    <RoomDown>80</RoomDown>
    <AllowJoinFlags />
    <Selected />
    <EnablePlayAndDraw />
    <ForegroundColor>000000</ForegroundColor>
    <BackgroundColor>FFFFFF</BackgroundColor>
    <KeyPart>
      <Key>
        <Position>0</Position>
        <KeyKind>G</KeyKind>
        <Selected />
      </Key>
    </KeyPart>
    <NoteGroup>
      <NoteColor>000000</NoteColor>
      <NoteShapeNormal />
      <NoteStickUp />
      <Selected />
      <EnablePlay />
      <FreqFactor>100 %</FreqFactor>
      <VolumeFactor>100 %</VolumeFactor>
      <NotePart />
    </NoteGroup>
  </Stave>
</UnitMuz>
MUSIC
}

# desktop_factory FILE: a free factory with no node.
desktop_factory()
{
    cat >"$1" <<'FACTORY'
<?xml version="1.0" encoding="ISO-8859-1"?>
<!DOCTYPE UnitFact_v9_1 SYSTEM "UnitFact_v9_1.dtd">

<UnitFact>
  <Version>9.1</Version>
  <View>
    <ModeDrag />
    <ShowHints />
  </View>
  <Factory>
    <Rectangle>
      <Left>25</Left>
      <Top>15</Top>
      <Width>435</Width>
      <Height>240</Height>
    </Rectangle>
    <FactoryKind>
      <FactoryFree />
    </FactoryKind>
    <NodesCombination>
      <NodesShift />
    </NodesCombination>
    <ShowNameIO />
    <ShowNameNIO />
  </Factory>
</UnitFact>
FACTORY
}

# desktop_players FILE: a player set of one sampler.
desktop_players()
{
    cat >"$1" <<'PLAYERS'
<?xml version="1.0" encoding="ISO-8859-1"?>
<!DOCTYPE UnitPlay_v9_1 SYSTEM "UnitPlay_v9_1.dtd">

<UnitPlay>
  <Version>9.1</Version>
  <CompoundPlayer>
    <NamePlayer>Player 1</NamePlayer>
    <OnePlayer>
      <FreqFactor>100 %</FreqFactor>
      <FreqUp>0 khz</FreqUp>
      <VolumeFactor>50 %</VolumeFactor>
      <SimpleOneSampler>
        <BasicFreq>1 khz</BasicFreq>
        <SampleWave>sample</SampleWave>
      </SimpleOneSampler>
    </OnePlayer>
  </CompoundPlayer>
</UnitPlay>
PLAYERS
}

# desktop_wave FILE: a second of mono 16-bit silence at 8000 Hz.
desktop_wave()
{
    {
        printf 'RIFF\xa4\x3e\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x40\x1f\x00\x00\x80\x3e\x00\x00'
        printf '\x02\x00\x10\x00data\x80\x3e\x00\x00'
        head -c 16000 /dev/zero
    } >"$1"
}

# desktop_project FILE STATE ITEM...: a project whose main window is Normal
# or Maximized, 1000 x 700 at 40, 30 unless STATE gives its numbers ("Normal
# LEFT TOP WIDTH HEIGHT"); each ITEM a shown dialog with its numbers
# ("DlgEditName LEFT TOP WIDTH", "DlgMusTree LEFT TOP WIDTH HEIGHT") or a
# document window ("Music FILE", "Wave FILE", "Factory FILE", "PlayerSet FILE",
# Normal unless a state follows:
# "Music FILE Maximized"; 600 x 300 at 0, 0 unless its numbers follow the
# state: "Music FILE Maximized 40 30 400 250"), the last one active.
desktop_project()
{
    local file=$1 state item words names=(Left Top Width Height) n frame numbers
    read -r -a frame <<<"$2"
    state=${frame[0]}
    frame=("${frame[@]:1}")
    ((${#frame[@]} == 4)) || frame=(40 30 1000 700)
    shift 2
    {
        printf '<?xml version="1.0" encoding="ISO-8859-1"?>\n'
        printf '<!DOCTYPE Project_v9_1 SYSTEM "Project_v9_1.dtd">\n\n<Project>\n  <Version>9.1</Version>\n  <Frame>\n'
        for ((n = 0; n < 4; ++n)); do
            printf '    <%s>%s</%s>\n' "${names[n]}" "${frame[n]}" "${names[n]}"
        done
        printf '    <%s />\n  </Frame>\n  <ModelessDialogs>\n' "$state"
        for item in "$@"; do
            read -r -a words <<<"$item"
            [[ "${words[0]}" == Dlg* ]] || continue
            printf '    <%s>\n' "${words[0]}"
            for ((n = 1; n < ${#words[@]}; ++n)); do
                printf '      <%s>%s</%s>\n' "${names[n - 1]}" "${words[n]}" "${names[n - 1]}"
            done
            printf '    </%s>\n' "${words[0]}"
        done
        printf '  </ModelessDialogs>\n'
        for item in "$@"; do
            read -r -a words <<<"$item"
            [[ "${words[0]}" == Dlg* ]] && continue
            printf '  <Window>\n    <%s>\n      <File>%s</File>\n    </%s>\n' "${words[0]}" "${words[1]}" "${words[0]}"
            numbers=("${words[@]:3}")
            ((${#numbers[@]} == 4)) || numbers=(0 0 600 300)
            for ((n = 0; n < 4; ++n)); do
                printf '    <%s>%s</%s>\n' "${names[n]}" "${numbers[n]}" "${names[n]}"
            done
            printf '    <%s />\n  </Window>\n' "${words[2]:-Normal}"
        done
        printf '</Project>\n'
    } >"$file"
}

# desktop_drag_title TITLE DX DY: drags the window by its title bar with the
# mouse, as far as DX and DY, each step once the last has taken effect: the
# press taken on the title bar, the frame moved there by the window manager,
# the button let go and the frame staying there.
desktop_drag_title()
{
    local frame id to
    desktop_settle "$1"
    read -r -a frame <<<"$(desktop_frame "$1")"
    ((${#frame[@]} == 4)) || desktop_fail "no frame of \"$1\" to drag"
    id=$(desktop_window "$1")
    to="$((frame[0] + $2)) $((frame[1] + $3))"
    desktop_poll "$DESKTOP_BOUND" desktop_pointer_free || desktop_fail "the mouse is held before dragging \"$1\""
    # Near the left end of the title bar, past the window's icon.
    local x=$((frame[0] + 40)) y=$((frame[1] + 6))
    desktop_point_at "$id" "$x" "$y" "the title bar of \"$1\""
    desktop_press 1
    desktop_poll "$DESKTOP_BOUND" desktop_pointer_held || desktop_fail "the press on the title bar of \"$1\" was not taken"
    # openbox starts its move on one motion and moves the frame on a later one;
    # a busy openbox takes motions queued together as one. So the mouse goes on
    # moving onto its end until the frame is seen there.
    desktop_poll "$DESKTOP_BOUND" desktop_held_move_ends "$1" $((x + $2)) $((y + $3)) "$to" ||
        desktop_fail "the window manager did not drag \"$1\": its frame's corner is at $(desktop_corner "$1"), not at $to"
    desktop_release 1
    desktop_poll "$DESKTOP_BOUND" desktop_pointer_free || desktop_fail "the window manager did not end the drag of \"$1\""
    desktop_expect_corner "$1" "$to" "dragged by its title bar"
}

# desktop_held_move_ends TITLE X Y "LEFT TOP": moves the held mouse a pixel
# short of X Y and onto it; whether the window's frame then stands at LEFT TOP.
desktop_held_move_ends()
{
    xdotool mousemove "$(($2 - 1))" "$3"
    xdotool mousemove "$2" "$3"
    desktop_corner_is "$1" "$4"
}

# desktop_framed TITLE: whether the window is shown in its frame.
desktop_framed()
{
    desktop_window_shown "$1" && [[ -n "$(desktop_frame "$1")" ]]
}

# The X connection of the helpers below, in Perl: $x, take(N) reads N bytes,
# atom(NAME) the atom's number (a round trip).
DESKTOP_X_PERL='
    use Socket;
    my $display = shift @ARGV;
    $display =~ /^:(\d+)/ or die "display $display\n";
    socket(our $x, AF_UNIX, SOCK_STREAM, 0) or die "socket: $!\n";
    connect($x, pack_sockaddr_un("/tmp/.X11-unix/X$1")) or die "connect: $!\n";
    binmode $x;
    sub take { my ($n) = @_; my $all = ""; while (length($all) < $n) {
        my $got = sysread($x, my $part, $n - length($all)); die "X closed\n" unless $got; $all .= $part; } $all }
    syswrite($x, pack("CxSSSSxx", 0x6C, 11, 0, 0, 0));
    my $setup = take(8);
    die "X refused the connection\n" unless unpack("C", $setup) == 1;
    take(4 * unpack("x6S", $setup));
    sub atom { my ($name) = @_; my $n = length($name); my $pad = (4 - $n % 4) % 4;
        syswrite($x, pack("CCSSxx", 16, 0, 2 + ($n + $pad) / 4, $n) . $name . ("\0" x $pad));
        while (1) { my $reply = take(32); my $kind = unpack("C", $reply);
            die "X error asking for $name\n" if $kind == 0; return unpack("x8L", $reply) if $kind == 1; } }
'

# Added for the tests of placing: desktop_client_message TO WINDOW TYPE DATA...
# sends an X client message about WINDOW, of TYPE (an atom's name) with up to
# five numbers or atom names, straight over the X connection: to the window
# itself (TO "window", as a session asks a window to close) or to the window
# manager (TO "root", as a pager asks for a state). It works while the window
# manager is held, and has gone out when it returns.
desktop_client_message()
{
    local to=$1 window=$2 root
    shift 2
    root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
    perl -e "$DESKTOP_X_PERL"'
        my ($to, $window, $type, @data) = @ARGV;
        my @words = map { /^\d+$/ ? $_ : atom($_) } @data;
        push @words, 0 while @words < 5;
        # To the window manager: SubstructureRedirect and SubstructureNotify.
        my ($destination, $mask) = $to =~ /^0x/ ? (hex($to), 0x180000) : ($window, 0);
        syswrite($x, pack("CCSLL", 25, 0, 11, $destination, $mask) .
            pack("CCSLLLLLLL", 33, 32, 0, $window, atom($type), @words[0 .. 4]));
        atom($type); # a round trip: the message has gone
    ' "$DISPLAY" "$([[ "$to" == root ]] && echo "$root" || echo window)" "$window" "$@"
}

# desktop_root_window_property PROPERTY WINDOW: sets the root's property (an
# atom's name) of type WINDOW to the window (a number), as a window manager
# sets _NET_ACTIVE_WINDOW; it works while the window manager is held, and is
# set when it returns.
desktop_root_window_property()
{
    local root
    root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
    perl -e "$DESKTOP_X_PERL"'
        my ($root, $property, $window) = @ARGV;
        # ChangeProperty, Replace, type WINDOW (33), format 32, one value.
        syswrite($x, pack("CCSLLLCxxxLL", 18, 0, 7, hex($root), atom($property), 33, 32, 1, $window));
        atom($property); # a round trip: it is set
    ' "$DISPLAY" "$root" "$1" "$2"
}

# desktop_program_waiting: whether the program's main thread is asleep, having
# done all it had to and waiting for more (the state of /proc/PID/stat).
desktop_program_waiting()
{
    local stat
    { stat=$(<"/proc/$DESKTOP_PID/task/$DESKTOP_PID/stat"); } 2>/dev/null || return 1
    [[ "${stat##*) }" == S* ]]
}
