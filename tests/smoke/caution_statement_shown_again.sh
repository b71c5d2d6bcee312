#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the program under a private X server with a window manager, goes through one task to View
# Results and checks that the caution statement, shown again, stands where the window manager
# first put it. Usage: caution_statement_shown_again.sh PATH_TO_QUELVAR
set -euo pipefail

program=${1:?usage: $0 PATH_TO_QUELVAR}
for tool in xvfb-run xauth xdotool timeout openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

# The outer limit stops a stuck X server as well as a stuck program.
exec timeout --kill-after=10 110 \
    xvfb-run -a -s "-screen 0 1600x1200x24" \
    bash "$(dirname "$0")/caution_statement_shown_again_inner.sh" "$program"
