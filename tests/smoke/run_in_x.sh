#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a smoke test's inner script under a private X server, within an outer time limit that stops
# a stuck X server as well as a stuck program. Skipped (77) where a tool it needs is missing.
# Usage: run_in_x.sh SECONDS INNER_SCRIPT PATH_TO_QUELVAR [MORE_TOOLS...]
set -euo pipefail

limit=${1:?usage: $0 SECONDS INNER_SCRIPT PATH_TO_QUELVAR [MORE_TOOLS...]}
inner=${2:?}
program=${3:?}
shift 3
for tool in xvfb-run xauth xdotool timeout "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

exec timeout --kill-after=10 "$limit" \
    xvfb-run -a -s "-screen 0 1600x1200x24" bash "$inner" "$program"
