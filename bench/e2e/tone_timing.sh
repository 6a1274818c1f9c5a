#!/usr/bin/env bash
# Tone and delay timing of the SDL backend's audio output: tone_probe plays
# the game's sounds with SDL's disk audio driver writing the raw samples to
# a file, and analyse_tones.py measures every tone in it. With Xvfb at hand
# the probe's window is real, so presents (a few ms each there) fall inside
# the sounds as in the game; otherwise SDL's dummy video driver is used.
#   bench/e2e/tone_timing.sh [BUILD_DIR] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build/release}
runs=${2:-3}
work=$(mktemp -d)
xvfb_pid=""
trap '[ -z "$xvfb_pid" ] || kill "$xvfb_pid"; rm -rf "$work"' EXIT

video=(env SDL_VIDEODRIVER=dummy)
if command -v Xvfb >/dev/null; then
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  video=(env -u SDL_VIDEODRIVER DISPLAY=":$(tr -dc 0-9 <"$work/display")")
fi

for run in $(seq "$runs"); do
  echo "== run $run (${video[*]:1})"
  "${video[@]}" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/tones.raw" \
    "$build/bench/e2e/molvex-tone-probe" 2>/dev/null
  python3 "$here/analyse_tones.py" "$work/tones.raw"
done
