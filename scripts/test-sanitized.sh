#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ (or
# $RABBIT_BUILD_DIR) and runs every test under them. A finding ends the test program that made it
# with its report, so the run passes only when the sanitizers found nothing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${RABBIT_BUILD_DIR:-$root/build-asan}
bash "$root/scripts/install-deps.sh"
if [ ! -f "$build/build.ninja" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DRABBIT_SANITIZE=address,undefined -DRABBIT_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
fi
cmake --build "$build" -- -j"$(nproc)"
cd "$build"
# The module libraries are loaded with dlopen into the instrumented test programs, which bring
# the sanitizers' run-time; leaks are reported against the suppressions of libraries that are
# not ours.
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=0:detect_stack_use_after_return=1:strict_string_checks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 1200 "$@"
