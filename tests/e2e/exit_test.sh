#!/usr/bin/env bash
# The real game in a window: the title comes up, a key brings the menu, Esc
# on the menu chooses "Exit"; the game ends with status 0, prints the banner
# and leaves the default HIGH.MLV, all as the headless runner does.
source "$(dirname "$0")/lib.sh"

headless_shot title '' 1000
headless_shot menu '+300 Esc' 1000
headless_exit_run '+300 Esc +300 Esc'

start_xvfb
start=$(date +%s%N)
start_game
expect_screen title 10
echo "title on screen $(( ($(date +%s%N) - start) / 1000000 )) ms after start (polled)"
leave_title Escape menu
press Escape
wait_game
expect_clean_exit
echo "exit status 0, banner and HIGH.MLV as the runner's"

# The same exit with standard output on a full disk: the banner is lost, so
# the run ends with status 1 and says why (on standard error and, as that
# is no terminal, in a box the player closes).
(cd "$work/game" && exec "$molvex" >/dev/full 2>"$work/stderr.txt") &
game_pid=$!
expect_screen title 10
leave_title Escape menu
press Escape
box=""
for _ in $(seq 100); do
  box=$(xwininfo -root -tree | awk '/"MolVeX"/ && !/molvex/ { print $1; exit }')
  [ -n "$box" ] && break
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$box" ] && xdotool key --window "$box" Return 2>/dev/null
wait_game 10
[ "$game_status" -eq 1 ] || fail "exit status $game_status with the banner lost, not 1"
grep -q "could not be written" "$work/stderr.txt" || fail "no word of the lost banner: $(cat "$work/stderr.txt")"
echo "a lost banner: exit status 1 and a message"
