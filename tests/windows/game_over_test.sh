#!/usr/bin/env bash
# molvex.exe under wine on Xvfb plays a whole game to its end: quick drops
# in the middle until the stack nears the top, then the pieces lock on their
# own until the grey game-over display (the pieces depend on the time of
# day, so nothing here depends on which come). A name is entered; the Top
# Ten shows it highlighted and is the Windows runner's picture of the saved
# HIGH.MLV, whose Standard table holds the name at rank 1.
#
# usage: game_over_test.sh GAME_COMMAND RUNNER_COMMAND (scripts that start
# molvex.exe and the Windows runner under wine)
source "$(dirname "$0")/../e2e/lib.sh"
cells="$here/well_picture.py"

headless_shot title '' 1000
headless_shot menu '+300 Esc' 1000
headless_shot level '+300 Esc +300 Enter' 1500
headless_shot play '+300 Esc +300 Enter +300 Enter' 2500
# Esc after one drop abandons the game with points: the name entry follows,
# the same screen as after a game over.
abandoned='+300 Esc +300 Enter +300 Enter +1000 Space +500 Esc'
headless_shot name "$abandoned" 6000
headless_shot named "$abandoned +500 \"Wine\"" 8000
headless_exit_run '+300 Esc +300 Esc'
mkdir -p "$work/headless-over"
cp "$work/headless-exit/HIGH.MLV" "$work/headless-over/"
python3 "$cells" game-over "$headless" "$work/headless-over" 5 "$work/over.expected.png"

# The well as the window shows it now, in $work/NAME.grid.
read_well() {
  snapshot "$1"
  python3 "$cells" grid "$work/$1.window.png" "$work/play.expected.png" >"$work/$1.grid"
}

# The rows of a grid's blocks from row FROM down, 1-based.
rows_from() {
  awk -v from="$1" '{ for (c = 1; c <= length($0); c++) if (substr($0, c, 1) == "X" && NR >= from) print NR }' "$2"
}

start_xvfb
"$molvex" --restart
start_game
# wine's first window in a new X server takes a while.
expect_screen title 30
leave_title Escape menu
press Return
expect_screen level
press Return
playing=""
for _ in $(seq 100); do
  read_well stack && { playing=yes; break; }
  sleep 0.1
done
[ -n "$playing" ] || fail "no play screen: $(cat "$work/stack.grid")"

# Quick drops until the stack reaches row 7; the piece that has just come in
# is still above row 6. No key is typed near the end: one typed after the
# caption would end the display.
stack_top=20
drops=0
for _ in $(seq 40); do
  press space
  drops=$((drops + 1))
  # Past the play screen: the last drop has ended the game.
  read_well stack || break
  stack_top=$(rows_from 6 "$work/stack.grid" | sort -n | head -n 1)
  [ "${stack_top:-20}" -le 7 ] && break
done
[ "${stack_top:-20}" -le 7 ] || ! read_well stack ||
  fail "40 quick drops did not fill the middle: $(cat "$work/stack.grid")"
# The grey well with its caption; or, where the machine was slow to show
# the last drop, the name entry that a drop typed after the caption led to.
over=""
deadline=$(($(date +%s%N) + 90000000000))
while [ "$(date +%s%N)" -lt "$deadline" ]; do
  snapshot poll
  if python3 "$cells" over "$work/poll.window.png" "$work/over.expected.png" >"$work/over.grid"; then
    over="the grey well, its caption"
    break
  fi
  cp "$work/poll.window.png" "$work/name.window.png"
  if python3 "$here/picture.py" "$work/name.window.png" "$work/name.expected.png" >/dev/null 2>&1; then
    over="the name entry (a late drop ended the grey display)"
    break
  fi
  sleep 0.1
done
[ -n "$over" ] || fail "no game-over display: $(cat "$work/over.grid")"
echo "game over after $drops quick drops (the stack at row ${stack_top:-20}): $over"

# Any key leaves the game-over display for the name entry.
[[ "$over" = "the name entry"* ]] || press Return
expect_screen name 20
press shift+w i n e
expect_screen named
press Return
for _ in $(seq 100); do [ "$(mlv_line 15)" = Wine ] && break; sleep 0.1; done
[ "$(mlv_line 15)" = Wine ] || fail "rank 1 of HIGH.MLV holds '$(mlv_line 15)', not Wine"
score=$(mlv_line 16)
[[ "$score" =~ ^[1-9][0-9]*$ ]] && [ $((score % 5)) -eq 0 ] || fail "rank 1 holds the score '$score'"
# The Windows runner's High Scores of the saved file; the window shows the
# same table with the new row highlighted.
expect_top_ten_of_file 100 \
  "the Top Ten after the name entry is not the runner's table with rank 1 highlighted"
echo "Wine entered with $score points; the Top Ten is the runner's picture of HIGH.MLV, rank 1 highlighted"
press Return
expect_screen menu
press Escape
wait_game 30
[ "$game_status" -eq 0 ] || fail "exit status $game_status, stderr: $(cat "$work/stderr.txt")"
[ "$(grep -c $'\r$' "$work/game/HIGH.MLV")" -eq 74 ] || fail "HIGH.MLV does not hold 74 CR LF lines"
echo "exit status 0; HIGH.MLV holds Wine, $score points at rank 1"
