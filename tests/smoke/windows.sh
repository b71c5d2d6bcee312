# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that run inside the X server: finding the program's windows. The script
# defines fail and sets pid to the program's process before it calls these.

# Waits at most 20 s for a visible window whose title is $1 and prints its id.
window_named() {
    local found=""
    for _ in $(seq 1 100); do
        found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        [ -n "$found" ] && break
        kill -0 "$pid" 2>/dev/null || fail "the program ended before showing \"$1\""
        sleep 0.2
    done
    [ -n "$found" ] || fail "no window \"$1\" within 20 s"
    echo "$found"
}
