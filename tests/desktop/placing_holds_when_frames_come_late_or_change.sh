#!/usr/bin/env bash
# Windows are placed by the frame a window manager gives them when it gives
# it late, changes it a moment after giving it, or frames a window at a size
# other than the one asked for: what real window managers do now and then,
# the tests' scripted one (scripted_wm.cpp) does every time, on an X server of
# this test's own. The GUI test program's ScriptedWindowManager tests place
# windows on it.
source "$(dirname "$0")/desktop_session.sh"

TESTS=$(dirname "$DESKTOP_PROGRAM")/tests/test_wave_gui
[[ -x "$TESTS" ]] || desktop_fail "no GUI test program $TESTS: build the tests"

export DESKTOP_WINDOW_MANAGER=scripted
desktop_start 0 1280x800
"$TESTS" --gtest_filter='ScriptedWindowManager.*' --gtest_brief=0 >"$DESKTOP_WORK/program.log" 2>&1 || {
    cat "$DESKTOP_WORK/program.log" >&2
    desktop_fail "the placing tests failed on the scripted window manager"
}
grep -E '^\[ +(OK|SKIPPED) ' "$DESKTOP_WORK/program.log"
if grep -q '^\[  SKIPPED \]' "$DESKTOP_WORK/program.log"; then
    desktop_fail "the placing tests did not run on the scripted window manager"
fi
