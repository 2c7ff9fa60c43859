#!/usr/bin/env bash
# Runs a command with the desktop's accessibility bus up on the session bus, as a desktop
# session with a screen reader has it. Qt's bridge connects to it only once it is running,
# and nothing else here asks for it: one call starts it (the bus and its registry).
# Usage: with_accessibility_bus.sh <command...>   (inside dbus-run-session, with DISPLAY set)
set -euo pipefail
for attempt in 1 2 3 4 5; do
    if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1; then
        exec "$@"
    fi
    sleep 1
done
echo "the accessibility bus (at-spi2-core) did not start" >&2
exit 1
