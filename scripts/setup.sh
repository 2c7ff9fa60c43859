#!/usr/bin/env bash
# Installs the Debian packages the program needs to build and to run its tests. Nothing is
# installed when everything is already there; apt-get runs through sudo when not root.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev
    libx11-dev libxtst-dev libxres-dev
    libgmp-dev libmpfr-dev
    libbenchmark-dev
    clang libclang-rt-14-dev
    dpkg-dev fakeroot file lintian desktop-file-utils appstream
    xvfb xauth x11-utils xdotool openbox fonts-dejavu-core
    # The tests compile the steps' and the worksheets' LaTeX with pdflatex (amsmath and
    # geometry) and read the worksheet PDF back with pdftotext.
    poppler-utils texlive-latex-base texlive-latex-recommended
    # The screen reader's side of the tests: the accessibility bus and a reader's client,
    # on a session bus the tests start themselves.
    at-spi2-core python3-pyatspi dbus-daemon dbus-bin libglib2.0-bin
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
