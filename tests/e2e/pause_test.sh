#!/usr/bin/env bash
# Keys the game never sees: F11 and Alt+Enter (fullscreen) and Pause, whose
# pause ends with the next key and swallows it. While paused the game stands
# still, fall timer and all.
source "$(dirname "$0")/lib.sh"

headless_shot title '' 1000
headless_shot menu '+300 Esc' 1000
headless_exit_run '+300 Esc +300 Esc'

start_xvfb
start_game
expect_screen title
sleep 0.3
# Any key the title sees ends it: after these it must still be up.
press F11 alt+Return Pause x
sleep 0.5
expect_screen title 1
press x
expect_screen menu
echo "F11, Alt+Enter, Pause and the key that ended the pause never reached the title"

# Start Game, the Level and Height screen's choice, then the piece falls.
press Return Return
sleep 1
snapshot falling1
sleep 0.6
snapshot falling2
same_snapshots falling1 falling2 >/dev/null && fail "the piece does not fall"
press Pause
snapshot paused1
sleep 2
snapshot paused2
same_snapshots paused1 paused2 || fail "the game went on during the pause"
press x
sleep 1.5
snapshot resumed
same_snapshots paused2 resumed >/dev/null && fail "the game did not go on after the pause"
echo "the game stood still for 2 s of pause and went on after it"

kill -TERM "$game_pid"
wait_game
[ "$game_status" -eq 0 ] || fail "exit status $game_status after SIGTERM in a game"
grep -q "Thank you" "$work/stdout.txt" || fail "no banner after SIGTERM in a game"
