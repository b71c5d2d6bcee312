#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the program under a private X server and checks that Exit on the caution statement ends it
# with status 0. Usage: exit_from_caution_statement.sh PATH_TO_QUELVAR
set -euo pipefail

program=${1:?usage: $0 PATH_TO_QUELVAR}
for tool in xvfb-run xauth xdotool timeout; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

# The outer limit stops a stuck X server as well as a stuck program.
exec timeout --kill-after=10 90 \
    xvfb-run -a -s "-screen 0 1600x1200x24" \
    bash "$(dirname "$0")/exit_from_caution_statement_inner.sh" "$program"
