#!/usr/bin/env bash
# Plays the same whole games on two headless runners and fails unless they
# agree byte for byte: screenshots (every virtual second of the scripted
# games, after every piece of the greedy player's), the states, the tone log
# and the HIGH.MLV each run leaves. For a change that must
# not alter anything a player sees or hears: build the runner before the
# change, keep a copy, and compare it with the one after.
# Usage: scripts/compare_runners.sh REFERENCE_RUNNER [RUNNER]
#        (RUNNER defaults to build/release/molvex-headless)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || { sed -n '2,8p' "$0" >&2; exit 64; }
reference=$1
runner=${2:-$root/build/release/molvex-headless}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Quick drops every 300 ms until the well is full, then a name and the table.
drops() {
  local count=$1 tokens=""
  for ((i = 0; i < count; i++)); do tokens+="+300 Space "; done
  echo "$tokens"
}
# Moves and turns with every play key between the drops, so that rows fill.
moves() {
  local count=$1 tokens=""
  local steps=(jj l k xx jjj lll kx ll j)
  for ((i = 0; i < count; i++)); do
    tokens+="+120 \"${steps[i % ${#steps[@]}]}\" +200 \",\" +150 Space "
  done
  echo "$tokens"
}

games=(standard options controls replay quit)
keys_standard="+500 Enter +500 Enter +500 Enter $(drops 11) +4000 Enter +1000 \"ABC\" Enter +1500 Enter +1000 Down Down Down Enter +1000 Enter"
# Every option changed (Extended, Segmented, a fixed scheme, Closed, each
# pattern, a shorter lock delay, sound off and on), then a game from height 3
# at level 7 with the preview shown.
keys_options="+500 Enter +500 Down Enter +800 Right +300 Down Right +300 Down Right Right +300 Down Right +300 Down Left +300 Down Left Left +300 Down Right Right +300 Up Up Up Up Up Up +300 Enter +800 Enter +800 \"888\" \"66\" Up Right +500 Enter +2500 \"n\" $(moves 50) +2000 Enter +500 \"Zed\" Bksp \"d\" Enter +1500 Enter +800 Down Enter +800 Down Down Down Left Left Right +300 Down Down Right Left +300 Enter +800 Enter +800 Enter +2500 $(moves 30)"
# New play keys, then a game played with them and the About and High Scores screens.
keys_controls="+500 Enter +500 Down Down Enter +800 \"a\" +200 \"d\" +200 \"s\" +200 \"w\" +200 Tab +200 Bksp +200 \"q\" +300 Enter +800 Enter +800 Enter +2500 \"q\" $(for i in 1 2 3 4 5 6 7 8; do printf '+150 \"aa\" +150 \"w\" +150 Bksp +150 Tab +300 \"dd\" +150 \"s\" +150 Tab '; done) +2000 Enter +500 \"Keys\" Enter +1500 Enter +800 Down Down Down Down Enter +1000 Enter +800 Down Down Down Enter +1000 Enter +800 Down Down Enter +800 Down Down Down Down Down Down Down Enter +300 Enter"
# A game, then Alt+R (the same game again) and Alt+S (same level and height).
keys_replay="+500 Enter +500 Enter +500 Enter +500 Down Down Enter +2500 $(moves 5) +500 Esc +1500 \"R\" Enter +1500 Enter +1500 Alt+R +2500 $(moves 5) +500 Esc +1500 \"RR\" Enter +1500 Enter +1500 Alt+S +2500 $(moves 4) +500 Esc +1500 \"S\" Enter +1500 Enter +1500 Esc"
# Esc in the middle of pieces, Esc on the Level and Height screen, Exit.
keys_quit="+500 Enter +500 Down Down Down Down Enter +1500 Enter +800 Up Up Up Up Enter +500 Enter +3000 \"jjk\" +500 Esc +1500 Enter +800 Esc +800 Down Down Down Down Down Enter"

status=0
compare() {
  local game=$1 dir=$work/$1.runner
  if diff -r "$work/$game.reference" "$dir" >"$work/$game.diff"; then
    echo "$game: identical ($(ls "$dir" | wc -l) files, $(grep -o '\[[0-9]*, *[0-9]*\]' "$dir/tones.json" | wc -l) tones, HIGH.MLV $(wc -c <"$dir/HIGH.MLV") bytes)"
  else
    status=1
    echo "$game: DIFFERS"
    head -n 20 "$work/$game.diff"
  fi
}
# Each game twice: with a screenshot every second, and with a few at odd
# times, as the runner waits only for the refreshes its shots fall on.
for game in "${games[@]}"; do
  name="keys_$game"
  printf '%s\n' "${!name}" > "$work/$game.keys"
  for shots_at in every-second few; do
    run=$game
    [ "$shots_at" = few ] && run=$game-few-shots
    for side in reference runner; do
      dir="$work/$run.$side"
      mkdir -p "$dir"
      shots=()
      if [ "$shots_at" = few ]; then
        for ms in 1234 9999 45678 120001; do shots+=(--shot "$ms" "$dir/$ms.png"); done
      else
        for ((ms = 1000; ms <= 240000; ms += 1000)); do shots+=(--shot "$ms" "$dir/$ms.png"); done
      fi
      code=0
      "${!side}" --dir "$dir" --clock 09:41:07.25 --keys "$work/$game.keys" --until 240000 \
        "${shots[@]}" --shot-end "$dir/end.png" --state "$dir/state.json" \
        --sound "$dir/tones.json" >"$dir/stdout" 2>"$dir/stderr" || code=$?
      echo "$code" >"$dir/status"
    done
    compare "$run"
  done
done
# Games a greedy player plays through the runner's --serve, clearing rows.
for game in greedy extended; do
  for side in reference runner; do
    mkdir -p "$work/$game.$side"
    python3 "$root/scripts/greedy_player.py" "${!side}" "$work/$game.$side" "$game" \
      >"$work/$game.$side/stdout" 2>&1 || echo "$?" >"$work/$game.$side/status"
  done
  compare "$game"
done
exit $status
