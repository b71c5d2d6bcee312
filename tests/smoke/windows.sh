# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that run inside the X server: a work folder, fail, the end that takes
# down what the script started, finding the program's windows and starting a window manager. The
# script sets pid to the program's process (before sourcing this or after).

work=$(mktemp -d)
wm=""
pid="${pid:-}"

# On every exit: the program and the window manager, where still running, and the work folder.
finish() {
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

# Starts openbox with a configuration of its own in the folder $work, which the script makes and
# removes, giving the focus to each new window, and with "centre" as $1 placing a new window in
# the middle of the free area of the desktop. Sets wm to its process; fails unless it is ready
# within 10 s.
start_window_manager() {
    local placement=""
    if [ "${1:-}" = centre ]; then
        placement="  <placement><policy>Smart</policy><center>yes</center></placement>"
    fi
    cat >"$work/rc.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
$placement
  <focus><focusNew>yes</focusNew></focus>
</openbox_config>
XML
    openbox --config-file "$work/rc.xml" --startup "touch $work/ready" >"$work/wm.log" 2>&1 &
    wm=$!
    for _ in $(seq 1 50); do
        [ -e "$work/ready" ] && break
        sleep 0.2
    done
    [ -e "$work/ready" ] || fail "the window manager did not start within 10 s"
}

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
