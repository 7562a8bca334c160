#!/usr/bin/env bash
# Under a Wayland compositor (weston, headless), where a program cannot place
# its windows and no window manager frames them: the windows of a project
# come up at their stored sizes, nothing waits for a frame, and leaving the
# program stores the sizes shown. The GUI test program's Wayland tests do
# the work on the compositor started here; skipped when weston or Qt's
# Wayland platform is not installed.
source "$(dirname "$0")/desktop_session.sh"

plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
if ! command -v weston >/dev/null || ! compgen -G "$plugins/platforms/libqwayland-*.so" >/dev/null; then
    echo "SKIPPED: weston or Qt's Wayland platform (qt6-wayland) is not installed (packages-test.txt lists them)"
    exit 77
fi

desktop_own_environment
setpriv --pdeathsig KILL weston --backend=headless-backend.so --socket=quarbel-wayland --idle-time=0 \
    --width=1920 --height=1200 >"$DESKTOP_WORK/weston.log" 2>&1 &
DESKTOP_WM=$!
desktop_poll "$DESKTOP_BOUND" test -S "$XDG_RUNTIME_DIR/quarbel-wayland" ||
    desktop_fail "weston did not start; it said: $(tail -n 20 "$DESKTOP_WORK/weston.log")"
unset DISPLAY
export WAYLAND_DISPLAY=quarbel-wayland QT_QPA_PLATFORM=wayland DESKTOP_COMPOSITOR_PID=$DESKTOP_WM
desktop_gui_tests test_shell_gui 'States/Wayland.*:WaylandLateCompositor.*' "the Wayland tests on the compositor"
