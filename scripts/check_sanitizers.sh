#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into its own build
# directory (build-sanitize/, or $CUADRIX_SANITIZE_BUILD_DIR) and runs the whole CTest suite
# there, window and desktop tests included. Any sanitizer report fails the test it came from.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CUADRIX_SANITIZE_BUILD_DIR:-$here/build-sanitize}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCUADRIX_SANITIZE=ON -DCUADRIX_BENCHMARKS=OFF
cmake --build "$build" -j "${CUADRIX_JOBS:-$(nproc)}"
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
ctest --test-dir "$build" --output-on-failure -j "${CUADRIX_JOBS:-$(nproc)}" --timeout 600
