#!/usr/bin/env bash
# A test that starts clears the work folders of tests whose runner is gone,
# and never the folder of a test still running: not while that test is still
# recording its owner, nor when the record is read at the moment it is written.
source "$(dirname "$0")/desktop_session.sh"

# Folders of this test's own, where no other test looks.
export TMPDIR=$DESKTOP_WORK/tmp
mkdir -p "$TMPDIR"

( exit 0 ) &
dead=$!
wait "$dead"

# folder CASE [RECORD]: a work folder whose owner file holds RECORD ("none":
# no owner file yet).
folder()
{
    mkdir -p "$TMPDIR/quarbel-desktop.$1"
    [[ "$2" == none ]] || printf '%s' "$2" >"$TMPDIR/quarbel-desktop.$1/owner"
}

declare -A expect=([live]=kept [gone]=removed [unrecorded]=kept [empty]=kept [partial]=kept [claimed]=kept)
folder live "$$"
folder gone "$dead"
folder unrecorded none
# Read between the owner file's creation and its text, as `echo $$ >owner` allows.
folder empty ""
folder partial "$$"$'\n'"x"
mkdir -p "$TMPDIR/quarbel-desktop.claimed"
desktop_claim "$TMPDIR/quarbel-desktop.claimed" "$$"

desktop_clear_stale

for case in "${!expect[@]}"; do
    if [[ -d "$TMPDIR/quarbel-desktop.$case" ]]; then got=kept; else got=removed; fi
    [[ "$got" == "${expect[$case]}" ]] || desktop_fail "the $case work folder was $got, not ${expect[$case]}"
done
[[ "$(<"$TMPDIR/quarbel-desktop.claimed/owner")" == "$$" && ! -e "$TMPDIR/quarbel-desktop.claimed/owner.new" ]] ||
    desktop_fail "the claim did not leave the owner alone in the record"
echo "stale work folders go, live ones stay"
