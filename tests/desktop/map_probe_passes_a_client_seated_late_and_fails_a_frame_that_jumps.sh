#!/usr/bin/env bash
# The map probe (window_from_map.cpp) judges a window framed a row off as a
# busy fluxbox frames one: a client the window manager alone seats a row
# lower inside its frame window a moment after the map, the frame window
# standing still, is taken as shown at its place from its first frame on,
# and the probe says so; a frame window that stands a row off and is then
# moved (a frame a user sees jump) is caught. The tests' scripted window
# manager (scripted_wm.cpp) does each to a bare X window (xev), by its title,
# and holds its late step until the probe has looked at the window.
source "$(dirname "$0")/desktop_session.sh"

export DESKTOP_WINDOW_MANAGER=scripted
command -v xev >/dev/null || desktop_fail "xev is missing: install the packages of packages.txt"
desktop_start 0 1280x800

# The client area the bare window asks for: left, top, width, height.
PLACE=(300 200 300 200)
ABOVE="${PLACE[0]} $((PLACE[1] - 1)) ${PLACE[2]} ${PLACE[3]}"

# client_at TITLE LEFT TOP: whether the window of that title is shown with the
# corner of its client area there.
client_at()
{
    local info
    info=$(xwininfo -name "$1" 2>/dev/null) || return 1
    [[ "$info" == *"Map State: IsViewable"* ]] &&
        [[ "$(awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 } END { print x, y }' \
            <<<"$info")" == "$2 $3" ]]
}

corner_of()
{
    xwininfo -name "$1" 2>/dev/null | awk '/Absolute upper-left [XY]:/ { printf "%s ", $4 }'
}

# watched_through_late_step TITLE: shows a bare window of that title, which
# the window manager shows with its client area a row above its place; has
# the probe follow it from there, then tells the window manager that it was
# seen mapped and waits for the window manager's late step to take the client
# area to its place. SEEN_STATUS is then the probe's exit status, and
# DESKTOP_MAP_SEEN what it said.
watched_through_late_step()
{
    local title=$1 window id
    xev -bw 0 -geometry "${PLACE[2]}x${PLACE[3]}+${PLACE[0]}+${PLACE[1]}" -name "$title" >/dev/null 2>&1 &
    window=$!
    desktop_poll "$DESKTOP_BOUND" client_at "$title" "${PLACE[0]}" $((PLACE[1] - 1)) ||
        desktop_fail "\"$title\": the bare window was not shown a row above its place, its client area's corner" \
            "is at $(corner_of "$title")"
    # In decimal, as desktop_client_message takes it.
    id=$(($(xwininfo -name "$title" | awk '/Window id:/ { print $4 }')))
    desktop_watch_with --window "$id" client "${PLACE[@]}"
    desktop_client_message root "$id" _SCRIPTED_WM_SEEN_MAPPED
    desktop_poll "$DESKTOP_BOUND" client_at "$title" "${PLACE[0]}" "${PLACE[1]}" ||
        desktop_fail "\"$title\": the window manager's late step did not take the client area to its place," \
            "its corner is at $(corner_of "$title")"
    SEEN_STATUS=0
    desktop_watched || SEEN_STATUS=$?
    kill "$window" 2>/dev/null || true
    wait "$window" 2>/dev/null || true
}

watched_through_late_step "Seated late"
echo "seated late: $DESKTOP_MAP_SEEN"
((SEEN_STATUS == 0)) ||
    desktop_fail "a client seated late inside a frame window that stood still was not taken as shown at its place" \
        "(the probe ended with $SEEN_STATUS): $DESKTOP_MAP_SEEN"
[[ "$DESKTOP_MAP_SEEN" == *"client $ABOVE, "*"taken as seated"* ]] ||
    desktop_fail "the probe did not say that it took the client a row above its place as seated: $DESKTOP_MAP_SEEN"

watched_through_late_step "Frame moved late"
echo "frame moved late: $DESKTOP_MAP_SEEN"
((SEEN_STATUS == 1)) ||
    desktop_fail "a frame window that stood a row off and was moved was not caught (the probe ended with" \
        "$SEEN_STATUS): $DESKTOP_MAP_SEEN"
[[ "$DESKTOP_MAP_SEEN" == *"client $ABOVE, "* && "$DESKTOP_MAP_SEEN" != *"taken as seated"* ]] ||
    desktop_fail "the probe did not catch the client a row above its place, or took it as seated: $DESKTOP_MAP_SEEN"
