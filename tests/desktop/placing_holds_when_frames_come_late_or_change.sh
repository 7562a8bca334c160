#!/usr/bin/env bash
# Windows are placed by the frame a window manager gives them when it gives
# it late, changes it a moment after giving it, or frames a window at a size
# other than the one asked for: what real window managers do now and then,
# the tests' scripted one (scripted_wm.cpp) does every time, on an X server of
# this test's own. The GUI test program's ScriptedWindowManager tests place
# windows on it.
source "$(dirname "$0")/desktop_session.sh"

export DESKTOP_WINDOW_MANAGER=scripted
desktop_start 0 1280x800
desktop_gui_tests test_wave_gui 'ScriptedWindowManager.*' "the placing tests on the scripted window manager"
