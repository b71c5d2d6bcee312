#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The part that runs inside the X server started by caution_statement_shown_again.sh.
set -uo pipefail

program=$1
title="QUELVAR - Caution Statement"
source "$(dirname "$0")/windows.sh"
# The window manager centres a new window in the free area of the desktop, so that the first
# place of the caution statement is not the corner a lost place falls back to.
start_window_manager centre

export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME
"$program" &
pid=$!

# The place of a window as "X,Y".
place_of() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$X,$Y"
}
# Waits until the window with id $1 is the active one.
wait_active() {
    for _ in $(seq 1 50); do
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
        sleep 0.2
    done
    fail "window $1 did not become active"
}
# The factor the maximised checklist scales its layout by: its window over its design size of
# 1018 x 743 pixels, the smaller way, when that is a tenth larger or more; else 1.
scale=1
scale_of() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN { f = w / 1018; if (h / 743 < f) f = h / 743;
                                             if (f < 1.1) f = 1; print f }'
}
# Clicks at X,Y (design pixels, scaled with the layout) inside the window $1.
click() {
    local x y
    x=$(awk -v v="$2" -v f="$scale" 'BEGIN { printf "%d", v * f + 0.5 }')
    y=$(awk -v v="$3" -v f="$scale" 'BEGIN { printf "%d", v * f + 0.5 }')
    xdotool mousemove --window "$1" "$x" "$y" click 1
    sleep 0.2
}

caution=$(window_named "$title")
sleep 0.5  # the window manager's placing settles
first=$(place_of "$caution")
echo "the window manager put \"$title\" at $first"
[ "$first" != "0,0" ] || fail "the window manager put the caution statement in the corner"

# Accept (the focus starts on it), Continue with empty details, one task.
wait_active "$caution"
xdotool key Return
wait_active "$(window_named "Employee Details")"
xdotool key alt+c
wait_active "$(window_named "OCRA Task Quantity")"
xdotool key Up Return
checklist=$(window_named "OCRA")
wait_active "$checklist"
sleep 0.5
scale=$(scale_of "$checklist")
echo "the checklist's layout is scaled by $scale"

# The one task, entered by mouse and keys at the controls' places (twips / 15 inside the tab
# control at 4080, 1080): duration 60 and cycle 10 typed into their spinners, hours and force
# typed into their lists on both sides, and a grip on both sides.
click "$checklist" 628 226 && xdotool type 60
click "$checklist" 628 298 && xdotool type 10
for side in left right; do
    click "$checklist" 684 511 && xdotool key ctrl+a && xdotool type 2
    click "$checklist" 716 639 && xdotool key ctrl+a && xdotool type Weak
    [ "$side" = left ] && xdotool key ctrl+Next && sleep 0.3
done
xdotool key ctrl+Next ctrl+Next ctrl+Next && sleep 0.3
click "$checklist" 488 472
xdotool key ctrl+Next && sleep 0.3
click "$checklist" 488 472

for round in 1 2; do
    # View Results shows the caution statement again.
    xdotool key alt+r
    again=$(window_named "$title")
    sleep 0.5
    shown=$(place_of "$again")
    echo "shown again (round $round) at $shown"
    [ "$shown" = "$first" ] || fail "the caution statement was shown again at $shown, not at $first"
    # Accept leads to the results; Back returns to the checklist for the next round.
    wait_active "$again"
    xdotool key Return
    results=$(window_named "OCRA - Result")
    wait_active "$results"
    xdotool key alt+b
    wait_active "$(window_named "OCRA")"
    sleep 0.3
done
echo "PASS: the caution statement stood where the window manager put it, each time"
exit 0
