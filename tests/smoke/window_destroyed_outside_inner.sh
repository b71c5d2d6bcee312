#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The part that runs inside the X server started by window_destroyed_outside.sh. The caution
# statement's window destroyed ends the program with status 0, as its frame's close does; the
# checklist's window destroyed brings the checklist back in a new window with the question
# "End the assessment without saving?" beside it.
set -uo pipefail

program=$1
export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME

source "$(dirname "$0")/windows.sh"

# Keys typed into a window once it has the focus.
keys_to() {
    local window
    window=$(window_named "$1")
    shift
    xdotool windowfocus --sync "$window"
    sleep 0.3
    xdotool key --delay 100 "$@"
}

# 1. The caution statement.
"$program" &
pid=$!
window=$(window_named "QUELVAR - Caution Statement")
sleep 0.5
xdotool windowclose "$window"
ended=""
for _ in $(seq 1 75); do
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        status=$?
        [ "$status" -eq 0 ] || fail "the program ended with status $status"
        ended=yes
        break
    fi
    sleep 0.2
done
[ -n "$ended" ] || fail "the program went on without a window after the caution statement's was destroyed"
echo "the caution statement's window destroyed ended the program with status 0"

# 2. The checklist, reached by keys: Accept, Continue, one task and OK.
"$program" &
pid=$!
keys_to "QUELVAR - Caution Statement" Return
keys_to "Employee Details" alt+c
keys_to "OCRA Task Quantity" Up alt+o
checklist=$(window_named "OCRA")
sleep 0.5
xdotool windowclose "$checklist"
renewed=$(window_named "OCRA")
[ "$renewed" != "$checklist" ] || fail "the checklist kept its destroyed window"
question=$(window_named "QUELVAR")
[ -n "$question" ] || fail "no question after the checklist's window was destroyed"
kill -0 "$pid" 2>/dev/null || fail "the program ended without the question"
kill -9 "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
echo "PASS: a destroyed window is replaced or ends the program as its frame's close does"
exit 0
