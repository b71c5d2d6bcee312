#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The part that runs inside the X server started by exit_from_caution_statement.sh.
set -uo pipefail

program=$1
title="QUELVAR - Caution Statement"

export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME
"$program" &
pid=$!

source "$(dirname "$0")/windows.sh"
window=$(window_named "$title")
[ -n "$window" ] || fail "the caution statement was not found"
echo "window \"$title\" is $window"

# The Exit button's centre, from its place in twips (7080, 6360, 1935 x 975) inside the screen's
# inner size of 9405 x 7680 twips, scaled to the window as it is actually shown.
eval "$(xdotool getwindowgeometry --shell "$window")"
x=$(( WIDTH * (7080 * 2 + 1935) / (9405 * 2) ))
y=$(( HEIGHT * (6360 * 2 + 975) / (7680 * 2) ))
echo "window ${WIDTH}x${HEIGHT}; clicking Exit at $x,$y"
sleep 0.5
xdotool mousemove --window "$window" "$x" "$y" click 1

# The program must end by itself, with status 0, within 15 s.
for _ in $(seq 1 75); do
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        status=$?
        [ "$status" -eq 0 ] || fail "the program ended with status $status"
        echo "PASS: the program ended with status 0"
        exit 0
    fi
    sleep 0.2
done
fail "the program was still running 15 s after Exit was clicked"
