#!/usr/bin/env bash
# Key-to-screen latency of the real game under a private Xvfb, measured from
# outside it: molvex-key-latency sends Down and Up at the menu through XTest
# and times each key to the window's first damage.
#   bench/e2e/key_latency.sh [BUILD_DIR] [PRESSES] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
build=$(cd "${1:-$here/../../build/release}" && pwd)
presses=${2:-200}
runs=${3:-1}
tool=$build/bench/e2e/molvex-key-latency
[ -x "$tool" ] || { echo "key_latency: $tool is not built (needs libxtst-dev, libxdamage-dev)" >&2; exit 1; }

start_xvfb
unset SDL_AUDIODRIVER

for run in $(seq "$runs"); do
  mkdir -p "$work/game$run"
  (cd "$work/game$run" && exec "$build/molvex" >/dev/null 2>&1) &
  game_pid=$!
  # Escape leaves the title for the menu, where every Down and Up moves the
  # highlight.
  "$tool" --presses "$presses" --prelude Escape
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
done
