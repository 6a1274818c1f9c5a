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

# Starts the game and waits for its box; the box's window id in box.
start_game_with_box() {
  start_game
  box=""
  for _ in $(seq 100); do
    box=$(box_window)
    [ -n "$box" ] && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended without a box: $(cat "$work/stderr.txt")"
    sleep 0.1
  done
  fail "no message box"
}

# True once no box is left on the screen, within 5 s.
box_gone() {
  for _ in $(seq 50); do
    [ -z "$(box_window)" ] && return 0
    sleep 0.1
  done
  return 1
}

start_game_with_box
import -window "$box" "$work/box.png"
kill -0 "$game_pid" 2>/dev/null || fail "the game did not wait for the box to be closed"
grep -q "HIGH.MLV: line 2" "$work/stderr.txt" || fail "standard error lacks the message: $(cat "$work/stderr.txt")"
xdotool key --window "$box" Return 2>/dev/null
wait_game 5
[ "$game_status" -eq 2 ] || fail "exit status $game_status, not 2"
cmp -s "$work/game/HIGH.MLV" "$work/bad.mlv" || fail "HIGH.MLV was changed"
echo "the box showed the message and the game ended with status 2 once it was closed"

# TERM (or HUP) while the box is up ends the game as closing the box would,
# and takes the box with it.
start_game_with_box
kill -TERM "$game_pid"
wait_game 5
[ "$game_status" -eq 2 ] || fail "exit status $game_status after TERM, not 2"
box_gone || fail "the box outlived the game ended by TERM"
echo "TERM while the box is up: the game ended with status 2, the box closed"

# A game killed while its box is up leaves no box and no lock behind: the
# next start on the folder finds the file, not another game.
start_game_with_box
kill -KILL "$game_pid"
wait_game 5
box_gone || fail "the box outlived the killed game"
status=0
"$headless" --dir "$work/game" --until 100 >/dev/null 2>"$work/after-kill.txt" || status=$?
if grep -q "in use" "$work/after-kill.txt"; then
  fail "the folder is still locked after the game was killed: $(cat "$work/after-kill.txt")"
fi
grep -q "HIGH.MLV: line 2" "$work/after-kill.txt" || fail "the next start says: $(cat "$work/after-kill.txt")"
cmp -s "$work/game/HIGH.MLV" "$work/bad.mlv" || fail "HIGH.MLV was changed"
echo "a game killed while its box is up: the box closed, the folder is free"

# From a terminal (standard error on script's pseudo-terminal): the message
# there, no box, and the game ends at once.
status=0
(cd "$work/game" && timeout 10 script -qec "$molvex" /dev/null >"$work/tty.txt") || status=$?
[ "$status" -eq 2 ] || fail "exit status $status from a terminal, not 2 (124: it waited for a box)"
grep -q "HIGH.MLV: line 2" "$work/tty.txt" || fail "the terminal lacks the message: $(cat "$work/tty.txt")"
echo "from a terminal: the message on standard error, no box"
