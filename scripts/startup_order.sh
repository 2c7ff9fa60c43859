#!/bin/bash
# Writes window/startup_order.txt: the window module's functions that a start runs, as the
# sections the linker places side by side (docs/PERFORMANCE.md, "Start-up"). Run it on a
# RelWithDebInfo build after changing what the window does before it shows, then rebuild:
#   scripts/startup_order.sh [build directory]
# Needs Valgrind and Xvfb (xvfb-run).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=$root/window/startup_order.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Callgrind writes the count up to the event loop into cg.out.1 as the window's module calls
# QApplication::exec(); names are left mangled, as the sections are named after them.
mkdir "$work/config"
XDG_CONFIG_HOME=$work/config xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
    valgrind --tool=callgrind --demangle=no --callgrind-out-file="$1/cg.out" \
        --dump-before=_ZN12QApplication4execEv "$2/cuadrix" >/dev/null 2>&1 &
    for _ in $(seq 120); do
        [ -s "$1/cg.out.1" ] && break
        sleep 0.5
    done
    sleep 1
    kill $! 2>/dev/null || true
    wait' sh "$work" "$build"
[ -s "$work/cg.out.1" ] || { echo "startup_order: the program did not reach its event loop" >&2; exit 1; }

# Callgrind names each object and function once, as "(id) name", and by "(id)" after that.
awk '
    function named(line,   id, rest) {
        id = line; sub(/^[a-z]+=\(/, "", id); sub(/\).*/, "", id)
        rest = line; sub(/^[a-z]+=\([0-9]+\) ?/, "", rest)
        return id SUBSEP rest
    }
    /^c?ob=/ { split(named($0), p, SUBSEP); if (p[2] != "") object[p[1]] = p[2]
               if ($0 ~ /^ob=/) current = object[p[1]]; next }
    /^c?fn=/ { split(named($0), p, SUBSEP); if (p[2] != "") function_[p[1]] = p[2]
               if ($0 ~ /^fn=/ && current ~ /\/cuadrix_gui\.so$/) ran[function_[p[1]]] = 1 }
    END { for (f in ran) if (f !~ /^0x/) print f }
' "$work/cg.out.1" | sort > "$work/functions"

{
    echo "# The window module's functions that a start runs, gathered by the linker (gold's"
    echo "# --section-ordering-file) so that the start-up maps as few of its pages as it can."
    echo "# Written by scripts/startup_order.sh; a name that no longer exists is passed over."
    echo ".text.startup*"
    # A constructor or destructor is emitted under one of its names and called under another.
    while read -r name; do
        echo ".text.$name"
        case $name in
            *C1E*) echo ".text.${name/C1E/C2E}" ;;
            *C2E*) echo ".text.${name/C2E/C1E}" ;;
            *D1E*) echo ".text.${name/D1E/D2E}" ;;
            *D2E*) echo ".text.${name/D2E/D1E}" ;;
        esac
    done < "$work/functions"
} > "$out"
echo "startup_order: $(grep -c '^\.text\.' "$out") sections in ${out#"$root"/}"
