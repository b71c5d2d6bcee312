#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the program under a private X server and checks that Exit on the caution statement ends it
# with status 0. Usage: exit_from_caution_statement.sh PATH_TO_QUELVAR
set -euo pipefail

program=${1:?usage: $0 PATH_TO_QUELVAR}
exec bash "$(dirname "$0")/run_in_x.sh" 90 "$(dirname "$0")/exit_from_caution_statement_inner.sh" "$program"
