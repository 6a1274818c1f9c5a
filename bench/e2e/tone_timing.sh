#!/usr/bin/env bash
# Tone timing of the SDL backend's audio output, from the samples: SDL's
# disk audio driver writes the raw output to a file and analyse_tones.py
# checks every sound in it against the tone changes the backend traced.
#   bench/e2e/tone_timing.sh [BUILD_DIR] [probe|game|clear|off] [RUNS]
# KEEP=DIR keeps the trace and the recording of the last run in DIR.
#   probe  molvex-tone-probe plays the game's sounds, some right after flips
#   game   the instrumented game: a game with starting rows (their knock-out
#          buzzes), then pieces dropped until it ends (lock sounds)
#   clear  the instrumented game played by clear_a_row.py until it clears a
#          row: starting rows, lock sounds, the wipe's ticks and the sweep
#   off    the same game with Sound "Off": nothing but silence
# Xvfb gives the programs a real window, so presents fall inside the sounds
# as in the game.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
build=$(cd "${1:-$here/../../build/release}" && pwd)
what=${2:-probe}
runs=${3:-1}
trap '[ -z "${collector_pid:-}" ] || kill "$collector_pid"; [ -z "$xvfb_pid" ] || kill "$xvfb_pid"; [ -z "${KEEP:-}" ] || cp "$work/trace" "$work/tones.raw" "$work/opens" "$KEEP"; rm -rf "$work"' EXIT

start_xvfb
# The backend closes its device in silence and the disk writer starts its
# file afresh at every opening: it writes into a pipe instead, and a reader
# appends everything to the recording (the time the device was closed is
# missing from it; "opens" lists the sample where each opening starts).
mkfifo "$work/pipe"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/pipe"
collector_pid=""
start_recording() {
  : >"$work/tones.raw"
  python3 -c '
import sys
with open(sys.argv[2], "ab", buffering=0) as out, open(sys.argv[3], "w") as opens:
    while True:
        with open(sys.argv[1], "rb", buffering=0) as pipe:
            print(out.tell() // 2, file=opens, flush=True)
            while True:
                data = pipe.read(65536)
                if not data:
                    break
                out.write(data)
' "$work/pipe" "$work/tones.raw" "$work/opens" &
  collector_pid=$!
}
stop_recording() {
  kill "$collector_pid" 2>/dev/null || true
  wait "$collector_pid" 2>/dev/null || true
  collector_pid=""
}

# The game window, once it is up.
game_window() {
  for _ in $(seq 100); do
    if xdotool search --onlyvisible --pid "$1" --name MolVeX 2>/dev/null | head -1; then return; fi
    sleep 0.1
  done
  echo "tone_timing: the game shows no window" >&2
  exit 1
}

# Keys one at a time, each given time to take effect: a screen that is
# still drawing drops keys that came early.
keys() {
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.15
  done
}

play_game() {
  local sound=$1 dir=$work/game
  rm -rf "$dir" && mkdir -p "$dir"
  (cd "$dir" && exec "$build/bench/e2e/molvex-instrumented" 2>"$work/trace" >/dev/null) &
  local pid=$!
  local window
  window=$(game_window "$pid")
  xdotool windowfocus "$window" 2>/dev/null || true
  sleep 1
  keys Escape && sleep 0.5
  if [ "$sound" = off ]; then
    # Game Options, down to Sound, toggled to "Off", back to the menu.
    keys Down Return && sleep 0.5
    keys Down Down Down Down Down Down Right Return && sleep 0.5
  fi
  # Start Game; height 3 (starting rows, each hole knocked out with a buzz).
  keys Return && sleep 0.5
  keys Up Up Up Return && sleep 5
  # Pieces dropped at different places until the game ends.
  for i in $(seq 40); do
    case $((i % 4)) in
      0) keys j j j j ;;
      1) keys l l l l ;;
      2) keys x j ;;
    esac
    keys space && sleep 0.3
  done
  sleep 1
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

for run in $(seq "$runs"); do
  echo "== $what, run $run"
  start_recording
  case $what in
    probe)
      "$build/bench/e2e/molvex-tone-probe" 2>"$work/trace"
      sleep 0.2 && stop_recording
      python3 "$here/analyse_tones.py" "$work/tones.raw" "$work/trace" ;;
    game)
      play_game on
      sleep 0.2 && stop_recording
      python3 "$here/analyse_tones.py" "$work/tones.raw" "$work/trace" ;;
    clear)
      python3 "$here/clear_a_row.py" "$build" "$work/trace"
      sleep 0.2 && stop_recording
      python3 "$here/analyse_tones.py" "$work/tones.raw" "$work/trace" ;;
    off)
      play_game off
      sleep 0.2 && stop_recording
      python3 "$here/analyse_tones.py" "$work/tones.raw" "$work/trace" --silent ;;
  esac
done
