#!/usr/bin/env bash
# A player's session in the real window: options changed on Game Options,
# keys rebound on Set Controls (each screen looks as in the headless runner
# and HIGH.MLV holds the choices afterwards), then a whole game played with
# the new keys and "Segmented" pieces: "a" carries the piece to the left
# wall, "d" one column right, "s" drops it; quick drops in the middle fill
# the entry columns until the grey game-over display. A name is entered, the
# Top Ten shows it highlighted, "Exit" ends the program; a second run shows
# the same table.
source "$(dirname "$0")/lib.sh"
cells="$here/well_picture.py"

options_keys='+300 Esc +300 Down +300 Enter +300 Down +300 Right +300 Down +300 Down +300 Down +300 Down +300 Down +300 Right'
controls_keys="$options_keys +300 Enter +300 Down +300 Down +300 Enter +300 \"a\" +300 \"d\" +300 Down +300 Down +300 \"s\""
headless_shot title '' 1000
headless_shot menu '+300 Esc' 1000
headless_shot options "$options_keys" 6000
headless_shot controls "$controls_keys" 10000
headless_shot back "$controls_keys +300 Enter" 12000
# Level 0: a piece left to itself falls a row in 0.6 s.
level_keys='+300 Left +300 Left +300 Left +300 Left +300 Left'
headless_shot level "$controls_keys +300 Enter +300 Enter $level_keys" 13000
headless_shot play "$controls_keys +300 Enter +300 Enter $level_keys +300 Enter" 14000
# Esc after one drop abandons the game with points: the name entry follows.
abandoned="$controls_keys +300 Enter +300 Enter $level_keys +300 Enter +1000 \"s\" +500 Esc"
headless_shot name "$abandoned" 18000
headless_shot named "$abandoned +500 \"Ada 7\"" 20000
headless_exit_run '+300 Esc +300 Esc'
mkdir -p "$work/headless-over"
cp "$work/headless-back/HIGH.MLV" "$work/headless-over/"
python3 "$cells" game-over "$headless" "$work/headless-over" 0 "$work/over.expected.png"

expect_mlv_lines() {
  local first=$1 want=$2 got
  got=$(for n in $(seq "$first" $((first + 6))); do printf '%s|' "$(mlv_line "$n")"; done)
  [ "$got" = "$want" ] || fail "HIGH.MLV lines $first..$((first + 6)): '$got', expected '$want'"
}

start_xvfb
start_game
expect_screen title
leave_title Escape menu

# Game Options: Piece Type to "Segmented", Sound to "Off".
press Down Return Down Right Down Down Down Down Down Right
expect_screen options
press Return
expect_screen back 10
expect_mlv_lines 1 'j|l|k|x| |,|n|'
expect_mlv_lines 8 '0|1|0|0|3|40|0|'
echo "Game Options: Segmented pieces, Sound Off saved"

# Set Controls: Move Left "a", Move Right "d", Quick Drop "s".
press Down Down Return a d Down Down s
expect_screen controls
press Return
expect_screen back
expect_mlv_lines 1 'a|d|k|x|s|,|n|'
expect_mlv_lines 8 '0|1|0|0|3|40|0|'
cmp -s "$work/game/HIGH.MLV" "$work/headless-back/HIGH.MLV" || fail "HIGH.MLV differs from the runner's after the same keys"
echo "Set Controls: a, d and s bound and saved as the runner saves them"

press Return Left Left Left Left Left
expect_screen level
press Return

# The well as the window shows it now, in $work/NAME.grid.
read_well() {
  date +%s%N >"$work/$1.start"
  snapshot "$1"
  date +%s%N >"$work/$1.end"
  python3 "$cells" grid "$work/$1.window.png" "$work/play.expected.png" >"$work/$1.grid"
}

# The blocks of a grid as "row column" pairs, 1-based.
blocks() {
  awk '{ for (c = 1; c <= length($0); c++) if (substr($0, c, 1) == "X") print NR, c }' "$1"
}

# A set of blocks moved so that its top-left corner is at 0 0.
shape() {
  awk '{ r[NR] = $1; c[NR] = $2; if (NR == 1 || $1 < top) top = $1; if (NR == 1 || $2 < left) left = $2 }
       END { for (i = 1; i <= NR; i++) print r[i] - top, c[i] - left }' <<<"$1" | sort
}

# Waits until a new piece has come down into sight whole, above row 12.
read_new_piece() {
  for _ in $(seq 50); do
    read_well "$1" 2>/dev/null && [ "$(blocks "$work/$1.grid" | awk '$1 < 12' | wc -l)" -ge 4 ] && return 0
    sleep 0.1
  done
  fail "no new piece in sight: $(cat "$work/$1.grid")"
}

read_new_piece entry
first=$(blocks "$work/entry.grid")
[ "$(echo "$first" | wc -l)" -eq 4 ] || fail "the entering piece is not four blocks: $(cat "$work/entry.grid")"
echo "$first" | awk '$2 < 4 || $2 > 8 { exit 1 }' || fail "the piece did not enter in columns 5..9: $(cat "$work/entry.grid")"

# Move Left, eight times: against the left wall whatever the piece.
press a a a a a a a a
read_well left
moved=$(blocks "$work/left.grid")
[ "$(shape "$moved")" = "$(shape "$first")" ] || fail "the piece changed on its way left: $(cat "$work/left.grid")"
[ "$(echo "$moved" | awk 'NR == 1 || $2 < m { m = $2 } END { print m }')" -eq 1 ] ||
  fail "\"a\" did not bring the piece to the left wall: $(cat "$work/left.grid")"
echo "\"a\" moved the piece to the left wall"

# The blocks of a grid in rows FROM..20.
blocks_below() {
  blocks "$2" | awk -v from="$1" '$1 >= from' | sort
}

# A shape of blocks resting on the floor with its leftmost block in COLUMN.
on_floor() {
  awk -v column="$2" '{ r[NR] = $1; c[NR] = $2; if ($1 > bottom) bottom = $1 }
       END { for (i = 1; i <= NR; i++) print r[i] + 20 - bottom, c[i] + column }' <<<"$(shape "$1")" | sort
}

# Types "s" and waits up to 3 s for rows 12..20 to hold exactly the given
# blocks; a piece left to fall from the top rows would need 5 s or more.
drop_and_expect() {
  local name=$1 want=$2 deadline
  deadline=$(($(date +%s%N) + 3000000000))
  press s
  while :; do
    read_well "$name"
    [ "$(blocks_below 12 "$work/$name.grid")" = "$want" ] && return 0
    [ "$(date +%s%N)" -lt "$deadline" ] || break
  done
  fail "$3: the well shows $(cat "$work/$name.grid")"
}

left_piece=$(on_floor "$moved" 1)
drop_and_expect dropped "$left_piece" "\"s\" did not drop the piece at the left wall"
echo "\"s\" dropped it onto the floor"

# Move Right, once: the next piece moves one column, and may fall meanwhile.
read_new_piece second
before=$(blocks "$work/second.grid" | awk '$1 < 12')
press d
read_well right
after=$(blocks "$work/right.grid" | awk '$1 < 12')
[ "$(shape "$after")" = "$(shape "$before")" ] || fail "the piece changed when moved right: $(cat "$work/right.grid")"
column_of() { awk 'NR == 1 || $2 < m { m = $2 } END { print m }' <<<"$1"; }
row_of() { if [ "$1" = - ]; then cat; else echo "$1"; fi | awk 'NR == 1 || $1 < m { m = $1 } END { print m }'; }
[ "$(column_of "$after")" -eq $(($(column_of "$before") + 1)) ] ||
  fail "\"d\" did not move the piece one column right: $(cat "$work/second.grid") then $(cat "$work/right.grid")"
# At level 0 the piece falls a row every 0.61 s: between the two pictures it
# may have fallen one row more than the time between them allows for, and a
# busy machine may take long to take them.
fell=$(($(row_of "$after") - $(row_of "$before")))
may_fall=$((($(cat "$work/right.end") - $(cat "$work/second.start")) / 610000000 + 1))
[ "$fell" -ge 0 ] && [ "$fell" -le "$may_fall" ] ||
  fail "the piece moved $fell rows while moved right (at most $may_fall in the time between the pictures)"
drop_and_expect dropped2 "$(printf '%s\n%s\n' "$left_piece" "$(on_floor "$after" "$(column_of "$after")")" | sort)" \
  "\"s\" did not drop the piece moved right"
echo "\"d\" moved the next piece one column right, \"s\" dropped it"
python3 "$cells" separate "$work/dropped2.window.png" "$work/play.expected.png" ||
  fail "the pieces are not drawn \"Segmented\""
snapshot playing

# Quick drops in the middle until the stack there reaches row 7, then the
# pieces fall and lock on their own until the grey game-over display. No key
# is typed near the end: one typed after the caption would end the display.
stack_top=20
for _ in $(seq 40); do
  press s
  read_well stack
  # The piece that has just come in is still above row 6.
  stack_top=$(blocks_below 6 "$work/stack.grid" | row_of -)
  [ "${stack_top:-20}" -le 7 ] && break
done
[ "${stack_top:-20}" -le 7 ] || fail "40 quick drops did not fill the middle: $(cat "$work/stack.grid")"
cp "$work/stack.grid" "$work/last.grid"
over=""
deadline=$(($(date +%s%N) + 60000000000))
while [ "$(date +%s%N)" -lt "$deadline" ]; do
  snapshot poll
  if python3 "$cells" over "$work/poll.window.png" "$work/over.expected.png" >"$work/over.grid"; then
    over=yes
    break
  fi
  python3 "$cells" grid "$work/poll.window.png" "$work/play.expected.png" >"$work/poll.grid" &&
    cp "$work/poll.grid" "$work/last.grid"
done
[ -n "$over" ] || fail "no game-over display: $(cat "$work/over.grid")"
cp "$work/poll.window.png" "$work/gameover.window.png"
# The grey well keeps every block of rows 12..20 seen in the last look at
# the play screen; at most one piece can have locked there since, the last
# pieces all rest higher. The caption hides a few cells.
awk 'NR == FNR { last[FNR] = $0; next }
     FNR >= 12 { for (c = 1; c <= length($0); c++) {
       o = substr($0, c, 1); l = substr(last[FNR], c, 1)
       if (l == "X" && o == ".") lost++
       if (l == "." && o == "X") added++ } }
     END { exit lost > 0 || added > 4 }' "$work/last.grid" "$work/over.grid" ||
  fail "the grey well is not the well that was played: $(cat "$work/over.grid") before: $(cat "$work/last.grid")"
awk 'substr($0, 10, 1) != "." { exit 1 }' "$work/last.grid" || fail "the right-hand column got blocks: $(cat "$work/last.grid")"
echo "game over: the well turned grey with its blocks in place, the caption over it"

# Any key leaves the game-over display for the name entry.
press Return
expect_screen name
press shift+a d a space 7
expect_screen named
press Return
# The game's table is the runner's picture of the same file, with the new
# row highlighted.
for _ in $(seq 50); do [ "$(mlv_line 15)" = "Ada 7" ] && break; sleep 0.1; done
expect_top_ten_of_file 50 "the Top Ten after the name entry is not the table with rank 1 highlighted"
echo "name entered; Top Ten shows the new row highlighted"
press Return
expect_screen menu
press Down Down Down Down Down Return
wait_game
[ "$game_status" -eq 0 ] || fail "exit status $game_status, stderr: $(cat "$work/stderr.txt")"
cmp -s "$work/stdout.txt" "$work/expected-banner.txt" || fail "standard output is not the banner"

# The file: the choices, the new row at rank 1 of the Standard table, and the
# other nineteen rows still empty.
[ "$(grep -c $'\r$' "$work/game/HIGH.MLV")" -eq 74 ] || fail "HIGH.MLV does not hold 74 CR LF lines"
expect_mlv_lines 1 'a|d|k|x|s|,|n|'
expect_mlv_lines 8 '0|1|0|0|3|40|0|'
score=$(mlv_line 16)
[ "$(mlv_line 15)" = "Ada 7" ] || fail "rank 1 holds the name '$(mlv_line 15)'"
# No row was ever full, so every piece earned 10 to 20 points at level 0
# with the preview hidden; the well just before the end held all pieces but
# the last one or two.
pieces=$(( ($(blocks "$work/last.grid" | wc -l) + 3) / 4 ))
[[ "$score" =~ ^[1-9][0-9]*$ ]] && [ $((score % 5)) -eq 0 ] &&
  [ "$score" -ge $((10 * pieces)) ] && [ "$score" -le $((20 * (pieces + 2))) ] ||
  fail "rank 1 holds the score '$score' after $pieces pieces or more"
[ "$(mlv_line 17)" = 0 ] || fail "rank 1 holds $(mlv_line 17) lines"
for _ in $(seq 19); do printf '\r\n0\r\n0\r\n'; done >"$work/empty-rows.mlv"
sed -n '18,74p' "$work/game/HIGH.MLV" | cmp -s - "$work/empty-rows.mlv" ||
  fail "the other rows are not empty: $(sed -n '18,74p' "$work/game/HIGH.MLV" | tr -d '\r' | paste -sd '|')"
echo "exit: status 0, banner; HIGH.MLV holds Ada 7, $score points, 0 lines at rank 1"

# A second run on the same directory loads the file and shows the same table.
cp "$work/game/HIGH.MLV" "$work/saved.mlv"
mkdir -p "$work/headless-again"
cp "$work/saved.mlv" "$work/headless-again/HIGH.MLV"
headless_shot again '+300 Esc +300 Down +300 Down +300 Down +300 Enter' 3000
headless_shot empty '+300 Esc +300 Down +300 Down +300 Down +300 Enter' 3000
python3 "$here/picture.py" --same "$work/again.expected.png" "$work/empty.expected.png" >/dev/null &&
  fail "the runner shows the same table for an empty file"
start_game
expect_screen title
leave_title Escape menu
press Down Down Down Return
expect_screen again
press Return
expect_screen menu
press Escape
wait_game
[ "$game_status" -eq 0 ] || fail "second run: exit status $game_status"
cmp -s "$work/game/HIGH.MLV" "$work/saved.mlv" || fail "the second run changed HIGH.MLV without a change"
echo "second run: the High Scores screen shows the saved table; HIGH.MLV unchanged"
