#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file of the project carries the one-line licence header among its first two lines
# (after a #! line). Prints each file that does not.
set -euo pipefail
cd "${1:-$(dirname "$0")/../..}"

bad=0
while IFS= read -r -d '' file; do
    if ! head -n 2 "$file" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later'; then
        echo "$file has no licence header"
        bad=1
    fi
done < <(find . \( -path ./build -o -path './build-*' -o -path ./.git \) -prune -o -type f \
    \( -name '*.cpp' -o -name '*.h' -o -name 'CMakeLists.txt' -o -name '*.cmake' -o -name '*.sh' \
    -o -path ./dev.sh -o -path ./.ci/run \) -print0)
exit "$bad"
