#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The part that runs inside the X server started by help_by_keyboard.sh.
set -uo pipefail

program=$1
export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME
"$program" &
pid=$!

source "$(dirname "$0")/windows.sh"
caution=$(window_named "QUELVAR - Caution Statement")
sleep 0.5
xdotool windowfocus --sync "$caution" || fail "the caution statement could not take the focus"
xdotool key F1
help=$(window_named "QUELVAR Help - Assessing a day")
echo "F1 opened the help window $help"

# Escape closes it; the caution statement stays.
sleep 0.5
xdotool windowfocus --sync "$help" || fail "the help window could not take the focus"
xdotool key Escape
for _ in $(seq 1 50); do
    if [ -z "$(xdotool search --onlyvisible --name '^QUELVAR Help' 2>/dev/null || true)" ]; then
        [ -n "$(xdotool search --onlyvisible --name '^QUELVAR - Caution Statement$')" ] ||
            fail "the caution statement went with the help"
        echo "PASS: F1 opened the screen's help page and Escape closed it"
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        exit 0
    fi
    sleep 0.2
done
fail "the help window was still on view 10 s after Escape"
