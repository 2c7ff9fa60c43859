#!/usr/bin/env bash
# Sets up and builds the Debian package: a build of its own in build/deb (or
# $CUADRIX_PACKAGE_DIR) with Debian's hardening flags as dpkg-buildflags gives them, made into
# a .deb by CPack. The last line printed is the package's path.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
pkg="${CUADRIX_PACKAGE_DIR:-${CUADRIX_BUILD_DIR:-$here/build}/deb}"
"$here/scripts/setup.sh"

# dpkg-buildflags maps the working directory out of the debug paths.
cd "$here"
export DEB_BUILD_MAINT_OPTIONS="${DEB_BUILD_MAINT_OPTIONS:-hardening=+all}"
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"

cmake -S "$here" -B "$pkg" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
    -DBUILD_TESTING=OFF -DCUADRIX_BENCHMARKS=OFF \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$pkg" -j "$(nproc)"
rm -f "$pkg"/cuadrix_*.deb
(cd "$pkg" && cpack -G DEB >/dev/null)
ls "$pkg"/cuadrix_*.deb
