#!/usr/bin/env bash
# Keys the game never sees: F11 and Alt+Enter (fullscreen) and Pause, whose
# pause ends with the next key and swallows it. While paused the game stands
# still, fall timer and all.
source "$(dirname "$0")/lib.sh"

headless_shot title '' 1000
headless_shot menu '+300 Esc' 1000
headless_shot level '+300 Esc +300 Enter' 2000
headless_shot play '+300 Esc +300 Enter +300 Enter' 3000
headless_exit_run '+300 Esc +300 Esc'

start_xvfb
start_game
expect_screen title
# Any key the title sees ends it: after these it must still be up. Keys typed
# while the title is put up are thrown away, which would prove nothing, and
# nothing shows when that is over: the keys wait a little.
sleep 0.3
press F11 alt+Return Pause x
sleep 0.5
expect_screen title 1
press x
expect_screen menu
echo "F11, Alt+Enter, Pause and the key that ended the pause never reached the title"

# The well as the window shows it, in $work/NAME.grid; fails while the window
# shows no play screen.
read_well() {
  snapshot "$1"
  python3 "$here/well_picture.py" grid "$work/$1.window.png" "$work/play.expected.png" \
    >"$work/$1.grid" 2>/dev/null
}

# Start Game, the Level and Height screen's choice, then the piece falls.
press Return
expect_screen level
press Return
for _ in $(seq 100); do read_well falling1 && break; sleep 0.05; done
read_well falling1 || fail "no play screen"
for _ in $(seq 100); do
  read_well falling2 && ! cmp -s "$work/falling1.grid" "$work/falling2.grid" && break
  sleep 0.05
done
cmp -s "$work/falling1.grid" "$work/falling2.grid" && fail "the piece does not fall"
press Pause
snapshot paused1
# Standing still can only be seen by waiting.
sleep 2
snapshot paused2
same_snapshots paused1 paused2 || fail "the game went on during the pause"
press x
expect_change paused2 resumed 5 "the game did not go on after the pause"
echo "the game stood still for 2 s of pause and went on after it"

kill -TERM "$game_pid"
wait_game
[ "$game_status" -eq 0 ] || fail "exit status $game_status after SIGTERM in a game"
grep -q "Thank you" "$work/stdout.txt" || fail "no banner after SIGTERM in a game"
