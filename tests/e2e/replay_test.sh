#!/usr/bin/env bash
# A game played in the real window by keys is recorded beside HIGH.MLV; the
# runner plays the recording back with every check matched and ends on the
# picture the window showed; molvex --replay plays it back in the window
# to that same picture, and writes nothing.
# With the instrumented game (MOLVEX_E2E_INSTRUMENTED, built with
# MOLVEX_INSTRUMENT), both runs are that game, and its traces show that the
# playback sounds every tone of the game at its time and shows its pictures
# at their moments (replay_moments.py).
source "$(dirname "$0")/lib.sh"
instrumented=${MOLVEX_E2E_INSTRUMENTED:-}
[ -z "$instrumented" ] || molvex=$(realpath "$instrumented")

start_xvfb
# Tones are traced only where there is a device to play them: SDL's disk
# driver, writing nowhere.
[ -z "$instrumented" ] || export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
headless_shot title '' 1000
headless_shot menu '+300 Enter' 1000
start_game
expect_screen title
# Start Game at level 9: the pieces pile up by themselves within seconds.
# A few are moved, turned and dropped (a drop throws away the keys typed
# while the piece went down: polls that take the game time).
leave_title Return menu
press Return Right Right Right Right Return
press j space x space l l space
# The game-over display waits for a key; the window shows it until then.
deadline=$(($(date +%s) + 30))
previous=""
while :; do
  sleep 1
  snapshot live_end
  if [ -n "$previous" ] && same_snapshots "$previous" live_end >/dev/null; then break; fi
  cp "$work/live_end.window.png" "$work/live_previous.window.png"
  previous=live_previous
  [ "$(date +%s)" -lt "$deadline" ] || fail "the game never stood still"
done
[ -f "$work/game/LAST.MLR" ] && fail "LAST.MLR was written before the game ended"
press Return
for _ in $(seq 100); do [ -f "$work/game/LAST.MLR" ] && break; sleep 0.05; done
[ -f "$work/game/LAST.MLR" ] || fail "no LAST.MLR after the game"
kill "$game_pid"
wait_game
cp "$work/stderr.txt" "$work/game.trace"

"$headless" --replay "$work/game/LAST.MLR" --shot-end "$work/replay_end.expected.png" \
  >"$work/verify.json" || fail "the runner did not match the recording: $(cat "$work/verify.json")"
grep -q '"matched":true' "$work/verify.json" || fail "not matched: $(cat "$work/verify.json")"
python3 "$here/picture.py" "$work/live_end.window.png" "$work/replay_end.expected.png" ||
  fail "the runner's playback ends on another picture than the game did"

mkdir -p "$work/watch"
cp "$work/game/LAST.MLR" "$work/watch/"
(cd "$work/watch" && exec "$molvex" --replay LAST.MLR >"$work/stdout.txt" 2>"$work/stderr.txt") &
game_pid=$!
expect_screen replay_end 30
wait_game 20
[ "$game_status" -eq 0 ] ||
  fail "molvex --replay ended with $game_status: $(grep -v '^trace ' "$work/stderr.txt")"
[ "$(ls "$work/watch")" = "LAST.MLR" ] || fail "watching wrote files: $(ls "$work/watch")"
echo "replay: the window's playback ends as the game did"
if [ -n "$instrumented" ]; then
  end_ms=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["time_ms"])' "$work/verify.json")
  python3 "$here/replay_moments.py" "$work/game.trace" "$work/stderr.txt" "$end_ms" ||
    fail "the playback's tones or pictures differ from the game's"
fi
