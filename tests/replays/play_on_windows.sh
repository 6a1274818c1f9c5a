#!/usr/bin/env bash
# Plays a short game in molvex.exe under wine on Xvfb, typed with xdotool
# (title, menu, level, three pieces placed, Esc), and keeps the LAST.MLR it
# wrote as OUT: the corpus's played-on-windows.mlr, recorded again by hand
# after a change that alters how games go (scripts/record_replays.sh only
# records the runner's games).
#
# usage: play_on_windows.sh GAME_COMMAND RUNNER_COMMAND OUT
#   (the Windows build's tests/molvex-wine.sh and tests/molvex-headless-wine.sh)
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: play_on_windows.sh GAME_COMMAND RUNNER_COMMAND OUT" >&2; exit 64; }
out=$(realpath "$3")
set -- "$1" "$2"
source "$(dirname "$0")/../e2e/lib.sh"

start_xvfb
"$molvex" --restart
start_game
# wine's first window in a new X server takes a while.
sleep 8
press Escape
sleep 1
press Return
sleep 1
press Return
sleep 1.5
for piece in "j k" "l l" "k j j"; do
  for key in $piece; do
    press "$key"
    sleep 0.25
  done
  press space
  sleep 1
done
press Escape
sleep 2
[ -f "$work/game/LAST.MLR" ] || fail "the game wrote no LAST.MLR"
cp "$work/game/LAST.MLR" "$out"
press Return
sleep 1.5
press Escape
sleep 1
press Escape
wait_game 20
"$headless" --replay "$out"
