#!/usr/bin/env bash
# What the game costs at its menu with an audio device (SDL's dummy driver
# unless told: a machine without a sound card has none otherwise), under a
# private Xvfb: CPU from /proc over 20 s and the wake-ups of SDL's audio
# thread, median of the runs.
#   bench/e2e/menu_audio_cost.sh [GAME_BINARY] [AUDIO_DRIVER] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
game=${1:-$here/../../build/release/molvex}
driver=${2:-dummy}
runs=${3:-3}
seconds=20
start_xvfb
export SDL_AUDIODRIVER=$driver SDL_DISKAUDIOFILE=/dev/null

# CPU nanoseconds of all the game's threads, and the audio thread's
# voluntary context switches.
sample() {
  local cpu=0 wakes=0
  for task in /proc/"$game_pid"/task/*; do
    cpu=$((cpu + $(cut -d' ' -f1 "$task/schedstat")))
    if grep -q SDLAudio "$task/comm"; then
      wakes=$((wakes + $(awk '/^voluntary_ctxt_switches/ {print $2}' "$task/status")))
    fi
  done
  echo "$cpu $wakes"
}

results=()
for run in $(seq "$runs"); do
  mkdir -p "$work/run$run"
  (cd "$work/run$run" && exec "$game" >/dev/null 2>&1) &
  game_pid=$!
  for _ in $(seq 100); do
    xdotool search --onlyvisible --pid "$game_pid" --name MolVeX >/dev/null 2>&1 && break
    sleep 0.1
  done
  sleep 1
  xdotool key Escape
  sleep 2
  read -r cpu0 wakes0 < <(sample)
  start=$(date +%s%N)
  sleep "$seconds"
  read -r cpu1 wakes1 < <(sample)
  end=$(date +%s%N)
  results+=("$(python3 -c "import sys; c0,c1,w0,w1,s,e=map(int,sys.argv[1:]); print('%.3f %.1f' % (100*(c1-c0)/(e-s), (w1-w0)*1e9/(e-s)))" "$cpu0" "$cpu1" "$wakes0" "$wakes1" "$start" "$end")")
  echo "run $run: CPU % of a core, audio-thread wake-ups/s: ${results[-1]}"
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
done
printf '%s\n' "${results[@]}" | python3 -c "
import statistics, sys
rows = [tuple(map(float, line.split())) for line in sys.stdin]
print('menu, %s audio: CPU median %.3f%% of a core (min %.3f, max %.3f); audio-thread wake-ups median %.1f/s'
      % ('$driver', statistics.median(r[0] for r in rows), min(r[0] for r in rows),
         max(r[0] for r in rows), statistics.median(r[1] for r in rows)))"
