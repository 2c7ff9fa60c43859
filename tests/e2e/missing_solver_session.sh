#!/usr/bin/env bash
# A broken installation, on a real X server: the program copied without its solver's module
# starts as usual; F5 then reports the missing part in an error message instead of solving,
# and the equation the user typed stays in the boxes (the exit command stores it as typed).
#
# usage: missing_solver_session.sh PROGRAM WINDOW_MODULE LOCALE   (inside an X session)
set -euo pipefail

program=$1
window_module=$2
loc=$3
title="Cuadrix v2.3.32 by PeLuSoT"

work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The launcher looks for its modules beside itself first.
mkdir "$work/bin"
cp "$program" "$window_module" "$work/bin/"
export XDG_CONFIG_HOME=$work/config
export LANG=$loc.UTF-8 LC_ALL=$loc.UTF-8
export QT_QPA_PLATFORM=xcb
"$work/bin/$(basename "$program")" >"$work/out.log" 2>&1 &
pid=$!

fail() {
    echo "FAIL: $*"
    echo "--- program output"; cat "$work/out.log" || true
    exit 1
}
. "$(dirname "${BASH_SOURCE[0]}")/exit_and_store.sh"

wid=$(timeout 20 xdotool search --sync --name "^$title\$" | head -n 1) || fail "no window titled '$title'"
xdotool windowfocus --sync "$wid"
sleep 0.5
xdotool key --delay 60 minus 2 Tab 3 Tab 7 F5

error=$(timeout 10 xdotool search --sync --name '^Error$' | head -n 1) || fail "no error message after F5"
kill -0 "$pid" 2>/dev/null || fail "the program ended at F5"
grep -q "cuadrix_solver" "$work/out.log" || fail "the missing module is not named on the error output"
xdotool windowfocus --sync "$error"
sleep 0.3
xdotool key Return
sleep 0.3

xdotool windowfocus --sync "$wid"
sleep 0.3
quit_answering_yes

# As typed: no solve rewrote them (a solve would have made a positive).
expect val1 "-2"
expect val2 "3"
expect val3 "7"
expect val4 "0"
echo "1 passed, 0 failed"
