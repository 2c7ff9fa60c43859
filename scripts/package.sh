#!/usr/bin/env bash
# Sets up and builds the Debian package: a build of its own in build/deb (or
# $CUADRIX_PACKAGE_DIR) with Debian's hardening flags as dpkg-buildflags gives them, made into
# a .deb by CPack, with the binaries' debug information in cuadrix-dbgsym, a .ddeb beside it.
# The last line printed is the .deb's path.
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
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$pkg" -j "$(nproc)"
rm -f "$pkg"/cuadrix_*.deb "$pkg"/cuadrix-dbgsym_*.ddeb
(cd "$pkg" && cpack -G DEB >/dev/null)

# CPack writes the debug package's md5sums with the paths of its own staging directory, which
# dpkg cannot check, and gives it no documentation. It is made again from its contents, laid
# out as Debian's own debug packages are: data files only, and the documentation directory a
# link to the program's, whose exact version the package depends on.
ddeb=$(ls "$pkg"/cuadrix-dbgsym_*.ddeb)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -R "$ddeb" "$tree/root"
(
    cd "$tree/root"
    find usr -type f -exec chmod 0644 {} +
    find usr -type f | LC_ALL=C sort | xargs md5sum >DEBIAN/md5sums
    mkdir -p usr/share/doc
    ln -s cuadrix usr/share/doc/cuadrix-dbgsym
)
dpkg-deb --root-owner-group -Zxz --build "$tree/root" "$ddeb" >/dev/null
ls "$pkg"/cuadrix_*.deb
