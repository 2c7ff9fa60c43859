#!/usr/bin/env bash
# Takes the screenshots of the real window shown by the README and the AppStream metainfo:
# a real, a double and a complex root, each typed with real key events on a fresh settings
# store and solved with F5, under a Spanish locale. Runs itself on its own X server (Xvfb).
#
# usage: scripts/screenshots.sh [PROGRAM]   (default: build/cuadrix)
# Needs xvfb-run, xdotool and ImageMagick's import; writes docs/screenshots/*.png. The dark
# one needs Qt's GTK platform theme (qt6-gtk-platformtheme), shown with GTK_THEME=Adwaita:dark.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program=$(realpath "${1:-${CUADRIX_BUILD_DIR:-$here/build}/cuadrix}")
out=$here/docs/screenshots

for tool in xvfb-run xdotool import; do
    command -v "$tool" >/dev/null || { echo "screenshots: $tool is missing" >&2; exit 1; }
done
[ -x "$program" ] || { echo "screenshots: build the program first ($program)" >&2; exit 1; }

if [ -z "${CUADRIX_SCREENSHOT_SERVER:-}" ]; then
    export CUADRIX_SCREENSHOT_SERVER=1
    exec xvfb-run -a -s "-screen 0 1600x1200x24" bash "${BASH_SOURCE[0]}" "$program"
fi

work=$(mktemp -d)
pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

export QT_QPA_PLATFORM=xcb
mkdir -p "$out"

# shot NAME KEYS...: types the keys into a freshly started window and takes its picture.
# With SHOT_DARK=1 the desktop is a dark one; with SHOT_PASOS=1 the picture is of «Pasos y
# gráfica», opened with Shift+F5 after the calculation.
shot() {
    local name=$1 wid
    shift
    rm -rf "$work/config"
    local theme=()
    if [ "${SHOT_DARK:-}" = 1 ]; then
        theme=(env QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark)
    fi
    XDG_CONFIG_HOME=$work/config LANG=es_ES.UTF-8 LC_ALL=es_ES.UTF-8 "${theme[@]}" "$program" \
        >"$work/out.log" 2>&1 &
    pid=$!
    wid=$(timeout 20 xdotool search --sync --name '^Cuadrix v' | head -n 1) || {
        cat "$work/out.log" >&2
        echo "screenshots: no window" >&2
        exit 1
    }
    # There is no window manager: the window takes the focus from us.
    xdotool windowfocus --sync "$wid"
    sleep 0.5
    xdotool key --delay 60 "$@" F5
    # The pointer stays off the window, so that no tooltip or hover shows.
    xdotool mousemove 1590 1190
    sleep 0.7
    if [ "${SHOT_PASOS:-}" = 1 ]; then
        xdotool key shift+F5
        wid=$(timeout 20 xdotool search --sync --name '^Pasos y gr' | head -n 1)
        xdotool mousemove 1590 1190
        sleep 1
    fi
    import -window "$wid" "$out/$name.png"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
    echo "wrote $out/$name.png"
}

# 2X² − 3X − 5 = 0 (a fresh store keeps d at 0): two real roots, 5/2 and −1.
shot real 2 Tab minus 3 Tab minus 5
# X² − 6X + 9 = 0: the double root 3.
shot doble 1 Tab minus 6 Tab 9
# X² + 2X + 5 = 0: the complex roots −1 ± 2i.
shot compleja 1 Tab 2 Tab 5
# The same two roots on a dark desktop (GTK's Adwaita dark through Qt's GTK theme).
SHOT_DARK=1 shot oscuro 2 Tab minus 3 Tab minus 5
# «Pasos y gráfica» for 1230X² + 0,001X − 7 = 0, whose formulas are wider than the pane.
SHOT_PASOS=1 shot pasos 1 2 3 0 Tab 0 comma 0 0 1 Tab minus 7
