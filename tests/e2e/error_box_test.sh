#!/usr/bin/env bash
# A start-up error seen from the desktop: with standard error not a terminal
# (a launch from a menu entry) the message is also shown in a box, which the
# player closes; from a terminal there is no box, only standard error.
source "$(dirname "$0")/lib.sh"

start_xvfb
mkdir -p "$work/game"
printf 'not a settings file\r\n' >"$work/game/HIGH.MLV"
cp "$work/game/HIGH.MLV" "$work/bad.mlv"

# The box is a window of its own, named like the game's (xdotool does not
# read its UTF-8 name).
box_window() {
  xwininfo -root -tree | awk '/"MolVeX"/ { print $1; exit }'
}

start_game
box=""
for _ in $(seq 100); do
  box=$(box_window)
  [ -n "$box" ] && break
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended without a box: $(cat "$work/stderr.txt")"
  sleep 0.1
done
[ -n "$box" ] || fail "no message box"
import -window "$box" "$work/box.png"
kill -0 "$game_pid" 2>/dev/null || fail "the game did not wait for the box to be closed"
grep -q "HIGH.MLV: line 2" "$work/stderr.txt" || fail "standard error lacks the message: $(cat "$work/stderr.txt")"
xdotool key --window "$box" Return 2>/dev/null
wait_game 5
[ "$game_status" -eq 2 ] || fail "exit status $game_status, not 2"
cmp -s "$work/game/HIGH.MLV" "$work/bad.mlv" || fail "HIGH.MLV was changed"
echo "the box showed the message and the game ended with status 2 once it was closed"

# From a terminal (standard error on script's pseudo-terminal): the message
# there, no box, and the game ends at once.
status=0
(cd "$work/game" && timeout 10 script -qec "$molvex" /dev/null >"$work/tty.txt") || status=$?
[ "$status" -eq 2 ] || fail "exit status $status from a terminal, not 2 (124: it waited for a box)"
grep -q "HIGH.MLV: line 2" "$work/tty.txt" || fail "the terminal lacks the message: $(cat "$work/tty.txt")"
echo "from a terminal: the message on standard error, no box"
