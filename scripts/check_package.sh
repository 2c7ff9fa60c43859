#!/usr/bin/env bash
# Checks the installable program: builds the .deb (scripts/package.sh), runs Debian's and
# freedesktop's validators on it with no overrides, compares what an install puts where with
# the list below, and starts the installed desktop entry's command on its own X server.
#
# usage: scripts/check_package.sh   (after scripts/build.sh; run by scripts/test.sh)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CUADRIX_BUILD_DIR:-$here/build}"
id=org.example.cuadrix

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

expected_files() {
    LC_ALL=C sort <<LIST
bin/cuadrix
share/applications/$id.desktop
share/bash-completion/completions/cuadrix
share/cuadrix/manual/index.html
share/doc/cuadrix/changelog.gz
share/doc/cuadrix/copyright
share/icons/hicolor/128x128/apps/$id.png
share/icons/hicolor/16x16/apps/$id.png
share/icons/hicolor/22x22/apps/$id.png
share/icons/hicolor/24x24/apps/$id.png
share/icons/hicolor/256x256/apps/$id.png
share/icons/hicolor/32x32/apps/$id.png
share/icons/hicolor/48x48/apps/$id.png
share/icons/hicolor/64x64/apps/$id.png
share/icons/hicolor/scalable/apps/$id.svg
share/man/man1/cuadrix.1.gz
share/metainfo/$id.metainfo.xml
LIST
}

# The install rules, into a prefix of its own.
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
if ! diff -u <(expected_files) <(cd "$prefix" && find . -type f -printf '%P\n' | LC_ALL=C sort) \
        >"$work/files.diff"; then
    fail "cmake --install puts other files than expected:"
    cat "$work/files.diff"
fi

desktop=$prefix/share/applications/$id.desktop
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate failed"
[ -z "$out" ] || fail "desktop-file-validate: $out"
# validate-tree checks the metainfo together with the desktop entry and icon it names.
appstreamcli validate-tree --no-net --strict "$prefix" >"$work/appstream.log" 2>&1 || {
    fail "appstreamcli validate-tree"
    cat "$work/appstream.log"
}
appstreamcli validate --no-net --strict "$prefix/share/metainfo/$id.metainfo.xml" \
    >"$work/appstream.log" 2>&1 || {
    fail "appstreamcli validate"
    cat "$work/appstream.log"
}

# Every size the icon theme is given is the size its folder says.
for png in "$prefix"/share/icons/hicolor/*x*/apps/"$id".png; do
    size=$(basename "$(dirname "$(dirname "$png")")")
    file -b "$png" | grep -q "PNG image data, ${size/x/ x }, 8-bit/color RGBA" \
        || fail "$png is not a $size PNG with transparency: $(file -b "$png")"
done

# The Debian package.
deb=$(CUADRIX_BUILD_DIR="$build" "$here/scripts/package.sh" | tail -n 1)
[ -f "$deb" ] || fail "no package built"
if ! diff -u <(expected_files | sed 's|^|usr/|') \
        <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -n 's|^\./||; /[^/]$/p' | LC_ALL=C sort) \
        >"$work/deb.diff"; then
    fail "the .deb holds other files than expected:"
    cat "$work/deb.diff"
fi
depends=$(dpkg-deb -f "$deb" Depends)
for needed in qt6-translations-l10n libqt6svg6 libqt6widgets6 libxtst6 libxres1; do
    grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
# The debug package holds, for every binary of the .deb and by its build ID, the debug
# information that the binary, stripped, no longer has.
ddeb=$(ls "$(dirname "$deb")"/cuadrix-dbgsym_*.ddeb 2>/dev/null | head -n 1) || true
if [ -f "$ddeb" ]; then
    mkdir "$work/deb" "$work/ddeb"
    dpkg-deb -x "$deb" "$work/deb"
    dpkg-deb -x "$ddeb" "$work/ddeb"
    [ "$(dpkg-deb -f "$ddeb" Depends)" = "cuadrix (= $(dpkg-deb -f "$deb" Version))" ] \
        || fail "the debug package does not depend on this very package: $(dpkg-deb -f "$ddeb" Depends)"
    expected_debug=()
    while read -r binary; do
        build_id=$(readelf -n "$binary" 2>/dev/null | sed -n 's/^ *Build ID: //p')
        debug=usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug
        expected_debug+=("$debug")
        name=${binary#"$work/deb/"}
        file -b "$binary" | grep -q ', stripped$' || fail "$name is not stripped"
        readelf -S "$binary" | grep -q ' \.debug_' && fail "$name keeps debug sections"
        readelf -p .gnu_debuglink "$binary" 2>/dev/null | grep -qF "${build_id:2}.debug" \
            || fail "$name does not name its debug file"
        [ -f "$work/ddeb/$debug" ] || { fail "no debug file for $name (build ID $build_id)"; continue; }
        readelf -S "$work/ddeb/$debug" 2>/dev/null | grep -q ' \.debug_info ' \
            || fail "the debug file of $name has no debug information"
    done < <(find "$work/deb" -type f -exec sh -c 'file -b "$1" | grep -q "^ELF"' sh {} \; -print)
    diff -u <(printf '%s\n' "${expected_debug[@]}" | LC_ALL=C sort) \
        <(cd "$work/ddeb" && find usr -type f | LC_ALL=C sort) >"$work/ddeb.diff" \
        || { fail "the debug package holds other files than the binaries' debug files:"; cat "$work/ddeb.diff"; }
else
    fail "no debug package beside $deb"
fi

# Lintian complains when it runs as root but works; overrides there are none.
lintian --fail-on error,warning "$deb" ${ddeb:+"$ddeb"} 2> >(grep -v '^running with root privileges' >&2) \
    || fail "lintian"

# The desktop entry's command starts the window whose class is the entry's StartupWMClass,
# and its first calculation solves: -1 X² + 3 X - 2 = 0 is rewritten with a made positive,
# which the exit command (Ctrl+S, answered Yes) then stores.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
    got=$(PATH="$prefix/bin:$PATH" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb \
        xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
            $1 & pid=$!
            wid=$(timeout 20 xdotool search --sync --pid $pid --name "^Cuadrix v" | head -n 1)
            if [ -n "$wid" ]; then
                xprop -id "$wid" WM_CLASS
                xdotool windowfocus --sync "$wid"
                sleep 0.3
                xdotool key --delay 40 minus 1 Tab 3 Tab minus 2 F5
                sleep 0.5
                xdotool key --delay 40 ctrl+s
                question=$(timeout 10 xdotool search --sync --name "^Salir\$" | head -n 1)
                if [ -n "$question" ]; then
                    xdotool windowfocus --sync "$question"
                    sleep 0.3
                    xdotool key Return
                    for _ in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
                fi
                sed -n "s/^val[1-3]=/&/p" "$XDG_CONFIG_HOME/Cdx.conf" | tr "\n" " "
            fi
            kill $pid 2>/dev/null' sh "$exec_line" 2>/dev/null) || true
    grep -q "\"$wm_class\"\$" <<<"$got" \
        || fail "'$exec_line' shows no window of class $wm_class (got: ${got:-nothing})"
    grep -qE "val1=\"?1\"? val2=\"?-3\"? val3=\"?2\"? " <<<"$got" \
        || fail "F5 in the installed program did not solve -1 X² + 3 X - 2 = 0 (got: ${got:-nothing})"
else
    fail "xvfb-run or xdotool missing: cannot start the desktop entry's command"
fi

[ "$failed" = 0 ] || exit 1
echo "package checks passed: $deb"
