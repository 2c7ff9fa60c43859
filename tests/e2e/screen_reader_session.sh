#!/usr/bin/env bash
# The program as a screen reader meets it, through AT-SPI: the accessibility bus says a reader
# is running, the program starts, an equation is typed with real keys and solved with F5, and
# a reader's client (pyatspi) reads the solutions from what the program announced, with the
# focus still in the first box, then reads the decimal results from their boxes.
#
# usage: screen_reader_session.sh PROGRAM   (inside dbus-run-session and an X session, with the
# accessibility bus started: see with_accessibility_bus.sh)
set -euo pipefail

program=$1
title="Cuadrix v2.3.32 by PeLuSoT"

work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    echo "--- program output"; cat "$work/out.log" || true
    exit 1
}

# What a reader sets when it starts: the program's bridge follows it.
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.freedesktop.DBus.Properties.Set org.a11y.Status ScreenReaderEnabled '<true>' \
    >/dev/null || fail "cannot say a reader is running"

export XDG_CONFIG_HOME=$work/config
export LANG=es_ES.UTF-8 LC_ALL=es_ES.UTF-8
export QT_QPA_PLATFORM=xcb
"$program" >"$work/out.log" 2>&1 &
pid=$!

wid=$(timeout 20 xdotool search --sync --name "^$title\$" | head -n 1) || fail "no window titled '$title'"
xdotool windowfocus --sync "$wid"
sleep 0.5
# 2X² − 3X − 5 = 0: D = 49, the roots (3 ± 7)/4.
xdotool key --delay 60 2 Tab minus 3 Tab minus 5 Tab 0 shift+Tab shift+Tab shift+Tab
sleep 0.3
xdotool key F5

/usr/bin/python3 - "$pid" <<'PY' || fail "the reader's client did not hear the solutions"
import sys, time
import pyatspi

pid = int(sys.argv[1])

def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.get_process_id() == pid:
            return app
    return None

def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)

expected = ("Solución 1: 2,5; fracción 10/4; forma exacta 5/2. "
            "Solución 2: -1; fracción -4/4; forma exacta -1/1")
deadline = time.time() + 20
heard = None
app = None
while time.time() < deadline:
    app = app or find_app()
    if app is not None:
        for node in walk(app):
            if node.getRole() == pyatspi.ROLE_NOTIFICATION and node.name:
                heard = node.name
        if heard == expected:
            break
    time.sleep(0.3)
if app is None:
    sys.exit("the program is not on the accessibility bus")
if heard != expected:
    sys.exit("announced %r, expected %r" % (heard, expected))

nodes = {n.name: n for n in walk(app)}
focused = [n for n in walk(app) if n.getState().contains(pyatspi.STATE_FOCUSED)
           and n.getRole() == pyatspi.ROLE_TEXT]
if not focused or focused[0].name != "Coeficiente a":
    sys.exit("the focus is not in «Coeficiente a»: %r" % [f.name for f in focused])
for name, value in (("Solución 1, decimal", "2,5"), ("Solución 2, decimal", "-1")):
    node = nodes.get(name)
    if node is None:
        sys.exit("no box named %r" % name)
    text = node.queryText()
    got = text.getText(0, text.characterCount)
    if got != value:
        sys.exit("%s reads %r, expected %r" % (name, got, value))
# A switch: a toggle button, or (as Qt's bridge of this release says a checkable button) a
# button that can be checked and is, and reads as pressed.
x = nodes.get("Término en X")
if x is None or x.getRole() not in (pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_PUSH_BUTTON):
    sys.exit("the X label is not a button")
states = x.getState()
print("X label:", x.getRoleName(), [pyatspi.stateToString(s) for s in states.getStates()])
if not (states.contains(pyatspi.STATE_CHECKED) and states.contains(pyatspi.STATE_PRESSED)):
    sys.exit("the X term does not read as switched on (pressed)")
if not states.contains(pyatspi.STATE_FOCUSABLE):
    sys.exit("the X label is not focusable")
print("heard:", heard)
PY
echo "1 passed, 0 failed"
