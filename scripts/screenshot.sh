#!/usr/bin/env bash
# Starts the program on a virtual screen and saves a picture of the whole screen after a delay.
#
#   bash scripts/screenshot.sh [WIDTHxHEIGHT] [DELAY_SECONDS] [OUTPUT.png] [-- PROGRAM ARGUMENTS]
#
# Defaults: 1024x768, 1 second (the title window is up for its first two seconds), and
# build/screenshot.png. RABBIT_PROGRAM names another build of the program than
# build/stage/Rabbit/Rabbit. Installs Xvfb and ImageMagick when they are missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

size=${1:-1024x768}
delay=${2:-1}
output=${3:-$root/build/screenshot.png}
shift $(($# < 3 ? $# : 3))
[ "${1:-}" = "--" ] && shift
program=${RABBIT_PROGRAM:-$root/build/stage/Rabbit/Rabbit}

if [ ! -x "$program" ]; then
  echo "No program at $program: build it first (bash scripts/build.sh)." >&2
  exit 1
fi

missing=()
command -v xvfb-run >/dev/null || missing+=(xvfb xauth)
command -v import >/dev/null || missing+=(imagemagick)
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

mkdir -p "$(dirname "$output")"
output=$(cd "$(dirname "$output")" && pwd)/$(basename "$output")
# Inside the virtual screen: start the program, wait, take the picture, end the program.
DELAY=$delay OUTPUT=$output xvfb-run -a -s "-screen 0 ${size}x24" bash -c '
  "$0" "$@" &
  pid=$!
  sleep "$DELAY"
  import -window root "$OUTPUT"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
' "$program" "$@"
echo "Saved $output"
