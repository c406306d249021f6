#!/usr/bin/env bash
# Builds Voxmaranth and its tests (installing what is missing) and runs every test.
# With --sanitize first, the same suite runs in a Debug build (<build folder>-sanitize) with
# AddressSanitizer, LeakSanitizer and UBSan, where any finding fails its test.
# Other arguments go to ctest.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BUILD="${VOXMARANTH_BUILD_DIR:-$ROOT/build}"

if [ "${1:-}" = "--sanitize" ]; then
    shift
    BUILD="$BUILD-sanitize"
    VOXMARANTH_BUILD_DIR="$BUILD" VOXMARANTH_BUILD_TYPE=Debug \
        "$ROOT/scripts/setup.sh" -DVOXMARANTH_SANITIZE=ON -DVOXMARANTH_BUILD_BENCH=OFF
    # Set before the build too: listing the tests runs the sanitized binary.
    export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
    export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
else
    "$ROOT/scripts/setup.sh"
fi

cmake --build "$BUILD"
cd "$BUILD"
# Window tests need a display; everything else runs without one.
if command -v xvfb-run >/dev/null 2>&1; then
    exec xvfb-run -a -s "-screen 0 1600x1000x24" ctest --output-on-failure -j"$(nproc)" "$@"
fi
exec ctest --output-on-failure -j"$(nproc)" "$@"
