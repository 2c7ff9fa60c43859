#!/usr/bin/env bash
# The send command on a real X server: the program starts with a negative first coefficient
# stored and a stand-in calculator stored as the calculator's location; Ctrl+F6 must start
# that calculator, bring it to the front and type the value into it with real key events
# (minus, digits, the regional separator, and the closing minus of a whole negative value).
#
# With a focus thief, another program takes the keyboard focus once the calculator holds two
# characters: the typing must stop there with the general message, and at most the key
# already on its way may reach the other program's window.
#
# usage: calculator_session.sh PROGRAM FAKE_CALCULATOR LOCALE [WINDOW_MANAGER [FOCUS_THIEF]]
#        (inside an X session; with a window manager, the calculator is raised through it)
set -euo pipefail

program=$1
calculator=$2
loc=$3
manager=${4:-}
thief=${5:-}
title="Cuadrix v2.3.32 by PeLuSoT"

work=$(mktemp -d)
pid=
wm=
thiefPid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    [ -n "$thiefPid" ] && kill "$thiefPid" 2>/dev/null || true
    [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
    if [ -f "$work/typed.pid" ]; then
        kill "$(cat "$work/typed.pid")" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "--- program output"; cat "$work/out.log" || true
    exit 1
}

case $loc in
    es_ES) value="-12,5" ;;
    *) value="-12.5" ;;
esac
if [ -n "$thief" ]; then
    case $loc in
        es_ES) value="-1234567890,123" ;;
        *) value="-1234567890.123" ;;
    esac
fi

export XDG_CONFIG_HOME=$work/config
export LANG=$loc.UTF-8 LC_ALL=$loc.UTF-8
export QT_QPA_PLATFORM=xcb
export FAKE_CALCULATOR_OUTPUT=$work/typed
mkdir -p "$XDG_CONFIG_HOME"
# The location as the program stores a typed one: within double quotes.
cat >"$XDG_CONFIG_HOME/Cdx.conf" <<CONF
[Valors]
val1=$value
adreca="\\"$calculator\\""
CONF

if [ -n "$manager" ]; then
    "$manager" >"$work/wm.log" 2>&1 &
    wm=$!
    for _ in $(seq 1 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
fi

"$program" >"$work/out.log" 2>&1 &
pid=$!

wid=$(timeout 20 xdotool search --sync --name "^$title\$" | head -n 1) || fail "no window titled '$title'"
# Give the window the input focus ourselves (there may be no window manager). Activation
# puts the focus into the first box with its whole text selected.
xdotool windowfocus --sync "$wid"
sleep 0.5
if [ -n "$thief" ]; then
    "$thief" "$work/typed" 2 "$work/stolen" >"$work/thief.log" 2>&1 &
    thiefPid=$!
fi
xdotool key ctrl+F6

if [ -n "$thief" ]; then
    # The message box of the program: its title is "Error".
    timeout 20 xdotool search --sync --name '^Error$' >/dev/null \
        || fail "no message after the focus was taken; the calculator has '$(cat "$work/typed" 2>/dev/null)', the other window '$(cat "$work/stolen" 2>/dev/null)'"
    [ -f "$work/stolen.focused" ] || fail "the other program never held the focus"
    got=$(cat "$work/typed")
    stolen=$(cat "$work/stolen")
    full="$value-"
    [ "${#stolen}" -le 1 ] || fail "the other window received '$stolen'"
    [ "${#got}" -ge 2 ] && [ "${#got}" -lt "${#full}" ] && [ "${full#"$got"}" != "$full" ] \
        || fail "the calculator received '$got' of '$full'"
    kill -0 "$pid" 2>/dev/null || fail "the program ended"
    echo "PASS: typing stopped at '$got', the other window received '$stolen'"
    exit 0
fi

expected="$value-"
for _ in $(seq 1 100); do
    [ -f "$work/typed" ] && [ "$(cat "$work/typed")" = "$expected" ] && break
    sleep 0.1
done
[ -f "$work/typed" ] || fail "the calculator was not started"
got=$(cat "$work/typed")
[ "$got" = "$expected" ] || fail "the calculator received '$got', expected '$expected'"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
echo "PASS: the calculator received '$got'"
