#!/usr/bin/env bash
# Key-to-screen latency of the real game under a private Xvfb, measured from
# outside it: molvex-key-latency sends Down and Up at the menu through XTest
# and times each key to the window's first damage.
#   bench/e2e/key_latency.sh [BUILD_DIR] [PRESSES] [RUNS] [GAME]
# GAME is the program to time, BUILD_DIR/molvex unless told; a Windows
# build's molvex.exe runs under wine (scripts/wine_run.sh), in its wine for
# programs with windows.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
build=$(cd "${1:-$here/../../build/release}" && pwd)
presses=${2:-200}
runs=${3:-1}
game=$(realpath "${4:-$build/molvex}")
tool=$build/bench/e2e/molvex-key-latency
[ -x "$tool" ] || { echo "key_latency: $tool is not built (needs libxtst-dev, libxdamage-dev)" >&2; exit 1; }

start_xvfb
unset SDL_AUDIODRIVER
launch=("$game")
if [ "${game%.exe}" != "$game" ]; then
  # wine's server keeps the X display it started with: started again for
  # this one. The game keeps wine's process id, and no time limit ends it.
  export MOLVEX_WINE_PREFIX=${MOLVEX_WINE_PREFIX:-gui} MOLVEX_WINE_TIMEOUT=0
  launch=("$here/../../scripts/wine_run.sh" "$game")
  "$here/../../scripts/wine_run.sh" --restart
fi

for run in $(seq "$runs"); do
  mkdir -p "$work/game$run"
  (cd "$work/game$run" && exec "${launch[@]}" >/dev/null 2>&1) &
  game_pid=$!
  # Escape leaves the title for the menu, where every Down and Up moves the
  # highlight.
  # wine's first window on a new X server takes a while.
  "$tool" --presses "$presses" --prelude Escape --find-ms 60000
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
done
