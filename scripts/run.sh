#!/usr/bin/env bash
# Builds everything and starts the program from the stage tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh"
program="$root/build/stage/Rabbit/Rabbit"
if [ ! -x "$program" ]; then
  echo "Built the framework, its tests and benchmarks; the program Rabbit is not part of the tree yet."
  exit 0
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a "$program" "$@"
fi
exec "$program" "$@"
