#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The part that runs inside the X server started by exit_from_checklist_asks.sh.
set -uo pipefail

program=$1
source "$(dirname "$0")/windows.sh"
start_window_manager

export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME
"$program" &
pid=$!

# Waits until the window with id $1 is the active one.
wait_active() {
    for _ in $(seq 1 50); do
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
        sleep 0.2
    done
    fail "window $1 did not become active"
}

# Accept, the employee's name and the study's company typed, one task.
wait_active "$(window_named "QUELVAR - Caution Statement")"
xdotool key Return
wait_active "$(window_named "Employee Details")"
xdotool type "Ann Lee"
xdotool key Tab Tab Tab
xdotool type "Acme"
xdotool key alt+c
wait_active "$(window_named "OCRA Task Quantity")"
xdotool key Up Return
checklist=$(window_named "OCRA")
wait_active "$checklist"
sleep 0.5

# The Exit button's centre: (2040, 3120, 1815 x 735) twips, 15 to a pixel, times the factor the
# maximised checklist scales its layout of 1018 x 743 pixels by (1 below a tenth larger).
eval "$(xdotool getwindowgeometry --shell "$checklist")"
read -r exit_x exit_y < <(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
    f = w / 1018; if (h / 743 < f) f = h / 743; if (f < 1.1) f = 1;
    printf "%d %d\n", (2040 + 1815 / 2) / 15 * f + 0.5, (3120 + 735 / 2) / 15 * f + 0.5 }')
echo "checklist ${WIDTH}x${HEIGHT}; Exit at $exit_x,$exit_y"

for answer in Escape Return; do
    # Exit asks first, in a box of its own.
    xdotool mousemove --window "$checklist" "$exit_x" "$exit_y" click 1
    question=$(window_named "QUELVAR")
    wait_active "$question"
    echo "Exit asked in window $question; answering $answer"
    kill -0 "$pid" 2>/dev/null || fail "the program ended before the answer"
    xdotool key "$answer"
    if [ "$answer" = Escape ]; then
        # Cancel: the program and its checklist stay.
        sleep 0.5
        kill -0 "$pid" 2>/dev/null || fail "Cancel ended the program"
        wait_active "$checklist"
    fi
done

# End: the program ends by itself, with status 0, within 15 s.
for _ in $(seq 1 75); do
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        status=$?
        pid=""
        [ "$status" -eq 0 ] || fail "the program ended with status $status"
        echo "PASS: Exit on the checklist asked; Cancel kept it, End ended the program"
        exit 0
    fi
    sleep 0.2
done
fail "the program was still running 15 s after End"
