#!/usr/bin/env bash
# Builds the storage engine's libFuzzer target with clang (address and undefined-behaviour
# sanitizers) into build-fuzz/ (or $RABBIT_FUZZ_DIR) and runs it:
#
#   bash scripts/fuzz.sh [RUNS] [libFuzzer options...]     (RUNS defaults to 1000000)
#
# The inputs it finds go to build-fuzz/corpus, which starts from the seeds the engine makes and
# from the kept inputs in tests/fuzz/corpus. A fault ends the run; libFuzzer writes the input as
# build-fuzz/crash-* (copy it into tests/fuzz/corpus once the fault is fixed, so that the
# normal test run replays it). Installs clang 16 and its libFuzzer run-time when they are missing
# (clang 14, Debian 12's default, crashes on the code's compile-time text literals inside a
# comparison).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${RABBIT_FUZZ_DIR:-$root/build-fuzz}
runs=${1:-1000000}
shift || true

bash "$root/scripts/install-deps.sh"
missing=()
for p in clang-16 libclang-rt-16-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if [ ! -f "$build/build.ninja" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  CXX=clang++-16 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DRABBIT_BUILD_FUZZ=ON -DRABBIT_SANITIZE=address,undefined -DRABBIT_BUILD_BENCH=OFF \
    "${launcher[@]}" >/dev/null
fi
cmake --build "$build" --target storage_fuzzer storage_fuzz_seeds -- -j"$(nproc)"

mkdir -p "$build/corpus"
"$build/tests/fuzz/storage_fuzz_seeds" "$build/corpus"
cd "$build"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# One job: the inputs share one folder of files, and the machine is shared.
./tests/fuzz/storage_fuzzer -runs="$runs" -max_len=4096 -timeout=10 -print_final_stats=1 \
  "$@" corpus "$root/tests/fuzz/corpus"
