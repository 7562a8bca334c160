#!/usr/bin/env bash
# A menu the program pops up stays open when the keyboard its grab takes
# comes late, as on a busy machine: the GUI test program's
# PopupThroughItsGrab tests hold that keyboard back and hand it over again,
# on an X server of this test's own with a window manager.
source "$(dirname "$0")/desktop_session.sh"

desktop_start 0 1280x800
desktop_gui_tests test_shell_gui 'Cases/PopupThroughItsGrab.*' "the late keyboard tests of popups"
