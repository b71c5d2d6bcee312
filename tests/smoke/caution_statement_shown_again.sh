#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the program under a private X server with a window manager, goes through one task to View
# Results and checks that the caution statement, shown again, stands where the window manager
# first put it. Usage: caution_statement_shown_again.sh PATH_TO_QUELVAR
set -euo pipefail

program=${1:?usage: $0 PATH_TO_QUELVAR}
exec bash "$(dirname "$0")/run_in_x.sh" 110 "$(dirname "$0")/caution_statement_shown_again_inner.sh" "$program" openbox
