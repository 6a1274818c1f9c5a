#!/usr/bin/env bash
# Tone and delay timing of the SDL backend's audio output: tone_probe plays
# the game's sounds with SDL's disk audio driver writing the raw samples to
# a file, and analyse_tones.py measures every tone in it.
#   bench/e2e/tone_timing.sh [BUILD_DIR] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build/release}
runs=${2:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for run in $(seq "$runs"); do
  echo "== run $run"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/tones.raw" \
    "$build/bench/e2e/molvex-tone-probe" 2>/dev/null
  python3 "$here/analyse_tones.py" "$work/tones.raw"
done
