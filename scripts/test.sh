#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
ctest --test-dir "${CUADRIX_BUILD_DIR:-$here/build}" --output-on-failure -j "$(nproc)" --timeout 300
"$here/scripts/check_package.sh"
"$here/scripts/check_sanitizers.sh"
"$here/scripts/check_fuzz.sh"
