#!/usr/bin/env bash
# A project saved with its main window and the Music Parts and Edit Name
# boxes at 1600 x 1000, opened on a screen of 1280 x 800 with a panel 30
# pixels high: each is cut to the work area less its frame, its whole frame
# inside, and the main window's status bar, at the bottom of its client
# area, lies on the screen. Music Parts, too large both ways, fills the area
# below the main window's title bar, whose close button stays uncovered. The
# project then saves the sizes they have.
source "$(dirname "$0")/desktop_session.sh"

declare -A title=([Frame]="Quarbel 9.1*" [DlgMusTree]="Music Parts" [DlgEditName]="Edit Name")

# cut_inside TITLE: whether the window's whole frame lies in the work area
# and is as wide as the area.
cut_inside()
{
    local frame
    read -r -a frame <<<"$(desktop_frame "$1")"
    ((${#frame[@]} == 4 && frame[0] == area[0] && frame[2] == area[2] && frame[1] >= area[1] &&
        frame[1] + frame[3] <= area[1] + area[3]))
}

desktop_start 30 1280x800
read -r -a area <<<"$(desktop_workarea)"
((area[2] == 1280 && area[3] == 770)) || desktop_fail "the work area is ${area[*]}, not 1280 x 770"
project=$DESKTOP_WORK/larger.qbp
desktop_music "$DESKTOP_WORK/larger.qbm"
desktop_project "$project" "Normal 40 30 1600 1000" "DlgMusTree 60 40 1600 1000" "DlgEditName 100 300 1600" \
    "Music $DESKTOP_WORK/larger.qbm"

# below_main_title_bar TITLE: whether the window's frame fills the work area
# below the main window's title bar.
below_main_title_bar()
{
    local frame client
    read -r -a frame <<<"$(desktop_frame "$1")"
    read -r -a client <<<"$(desktop_client "Quarbel 9.1*")"
    ((${#frame[@]} == 4 && ${#client[@]} == 4 && frame[0] == area[0] && frame[2] == area[2] &&
        frame[1] == client[1] && frame[1] + frame[3] == area[1] + area[3]))
}

desktop_run "$project"
# Too large both ways: the frame fills the work area.
desktop_poll_holds "$DESKTOP_BOUND" desktop_frame_is "${title[Frame]}" "${area[*]}" ||
    desktop_fail "\"${title[Frame]}\" has its frame at $(desktop_frame "${title[Frame]}")," \
        "not over the work area ${area[*]}"
desktop_poll_holds "$DESKTOP_BOUND" below_main_title_bar "${title[DlgMusTree]}" ||
    desktop_fail "\"${title[DlgMusTree]}\" has its frame at $(desktop_frame "${title[DlgMusTree]}")," \
        "not over the work area ${area[*]} below the main window's title bar, its client area at" \
        "$(desktop_client "Quarbel 9.1*")"
# Too wide only: as wide as the area, inside it.
desktop_poll_holds "$DESKTOP_BOUND" cut_inside "Edit Name" ||
    desktop_fail "\"Edit Name\" has its frame at $(desktop_frame "Edit Name"), the work area is ${area[*]}"

main=$(desktop_client "Quarbel 9.1*")
read -r -a inner <<<"$main"
((inner[1] + inner[3] <= area[1] + area[3])) ||
    desktop_fail "the main window's client area $main ends below the work area ${area[*]}"
# What the project is to keep of each box: its frame's corner and its client
# area's width, and height for Music Parts.
declare -A kept
for element in DlgMusTree DlgEditName; do
    read -r -a inner <<<"$(desktop_client "${title[$element]}")"
    kept[$element]="$(desktop_corner "${title[$element]}") ${inner[2]}"
    [[ "$element" == DlgEditName ]] || kept[$element]+=" ${inner[3]}"
done

# Music Parts covers the main window's menu: the main window is closed as its
# close box closes it, by the window manager's request.
desktop_client_message window "$(desktop_window "Quarbel 9.1*")" WM_PROTOCOLS WM_DELETE_WINDOW ||
    desktop_fail "could not ask the main window to close"
desktop_poll "$DESKTOP_BOUND" desktop_ended || desktop_fail "the program did not end when asked to close"
[[ "$DESKTOP_STATUS" == 0 ]] || desktop_fail "the program ended with $DESKTOP_STATUS"
# The program laid the main window out in the client area seen on the screen:
# its status bar, along the bottom, is on the screen too.
saved=$(desktop_saved_numbers "$project" Frame)
[[ "$saved" == "$main" ]] ||
    desktop_fail "the main window was laid out at \"$saved\", its client area on the screen is $main"
for element in "${!kept[@]}"; do
    saved=$(desktop_saved_numbers "$project" "$element")
    [[ "$saved" == "${kept[$element]}" ]] ||
        desktop_fail "the project keeps $element as \"$saved\", on the screen it was ${kept[$element]}"
done
