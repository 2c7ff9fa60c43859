#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang, under AddressSanitizer and
# UndefinedBehaviorSanitizer, into build-fuzz/ (or $CUADRIX_FUZZ_BUILD_DIR), and runs each for
# $CUADRIX_FUZZ_SECONDS seconds (12 unless told) from the seed corpus in fuzz/corpus/. What a
# run finds is left in the build directory's fuzz-artifacts/. Without clang or libFuzzer there
# is nothing to run. README.md tells how to fuzz for longer.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CUADRIX_FUZZ_BUILD_DIR:-$here/build-fuzz}"
seconds="${CUADRIX_FUZZ_SECONDS:-12}"
cxx="${CUADRIX_FUZZ_CXX:-clang++}"
if ! command -v "$cxx" >/dev/null 2>&1; then
    echo "check_fuzz: no $cxx, so no fuzz targets"
    exit 0
fi
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCUADRIX_FUZZ=ON -DCUADRIX_SANITIZE=ON \
    -DBUILD_TESTING=OFF -DCUADRIX_BENCHMARKS=OFF
if ! grep -q '^CUADRIX_HAVE_LIBFUZZER:INTERNAL=1' "$build/CMakeCache.txt"; then
    echo "check_fuzz: $cxx has no libFuzzer, so no fuzz targets"
    exit 0
fi
cmake --build "$build" -j "${CUADRIX_JOBS:-$(nproc)}" --target fuzz_all

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
for target in "$build"/fuzz/fuzz_*; do
    [ -f "$target" ] && [ -x "$target" ] || continue
    name="$(basename "$target")"
    seeds="$here/fuzz/corpus/${name#fuzz_}"
    mkdir -p "$scratch/$name"
    echo "check_fuzz: $name for ${seconds}s"
    # New inputs go to a scratch corpus; the committed seeds are only read. Each target states
    # its own memory limit (fuzz/memory_limit.h). The run's whole output is kept: a passing
    # run shows its last lines, a failing one all of it, the sanitizer's report and stack
    # included.
    log="$artifacts/$name.log"
    if "$target" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
        -artifact_prefix="$artifacts/$name-" "$scratch/$name" "$seeds" >"$log" 2>&1; then
        tail -n 40 "$log"
    else
        cat "$log"
        echo "check_fuzz: $name found a fault; the input is in $artifacts, the run in $log"
        exit 1
    fi
done
