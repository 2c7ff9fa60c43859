#!/usr/bin/env bash
# A whole session on a real X server, typed with real key events: start the program on an
# empty settings store, type an equation, solve it with F5, quit with Ctrl+S answering Yes,
# and read back what the exit command stored. The rewritten equation in the store shows that
# typing, solving and storing all happened in the live program.
#
# usage: desktop_session.sh PROGRAM LOCALE   (run inside an X session, e.g. under xvfb-run)
set -euo pipefail

program=$1
loc=$2
title="Cuadrix v2.3.32 by PeLuSoT"

work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

export XDG_CONFIG_HOME=$work/config
export LANG=$loc.UTF-8 LC_ALL=$loc.UTF-8
export QT_QPA_PLATFORM=xcb
"$program" >"$work/out.log" 2>&1 &
pid=$!

fail() {
    echo "FAIL: $*"
    echo "--- program output"; cat "$work/out.log" || true
    exit 1
}
. "$(dirname "${BASH_SOURCE[0]}")/exit_and_store.sh"

wid=$(timeout 20 xdotool search --sync --name "^$title\$" | head -n 1) || fail "no window titled '$title'"
width=$(xwininfo -id "$wid" | awk '/Width:/ {print $2}')
[ "$width" = 636 ] || fail "window width $width, expected 636"

# No window manager here: give the window the input focus ourselves.
xdotool windowfocus --sync "$wid"
sleep 0.5
# -0.5 X² + 3 X + -2 = 0, with the keypad-independent "." key: the box types the regional
# separator whatever the layout sends.
xdotool key --delay 60 minus 0 period 5 Tab 3 Tab minus 2 F5
sleep 0.5
quit_answering_yes

sep=","
[ "$loc" = en_US ] && sep="."
# The equation after the solve: a made positive.
expect val1 "0${sep}5"
expect val2 "-3"
expect val3 "2"
expect val4 "0"
expect ontop 1
expect sieg 1
echo "1 passed, 0 failed"
