#!/usr/bin/env bash
# The ways a player or the system ends the game besides "Exit": Ctrl-C in
# the terminal is ignored while it runs; SIGTERM, SIGHUP and closing the
# window each end it cleanly, with status 0, the banner and a complete
# HIGH.MLV, from the title or the menu.
source "$(dirname "$0")/lib.sh"

headless_shot title '' 1000
headless_shot menu '+300 Esc' 1000
headless_exit_run '+300 Esc +300 Esc'

start_xvfb

# Ctrl-C (SIGINT) at the menu is ignored; SIGTERM then ends the game.
start_game
expect_screen title
leave_title Escape menu
kill -INT "$game_pid"
# Nothing shows that a signal was ignored: half a second for it to do harm.
sleep 0.5
kill -0 "$game_pid" 2>/dev/null || fail "SIGINT ended the game"
expect_screen menu
kill -TERM "$game_pid"
wait_game
expect_clean_exit
echo "SIGINT ignored; SIGTERM at the menu: status 0, banner, HIGH.MLV"

# SIGHUP at the title.
rm -rf "$work/game"
start_game
expect_screen title
kill -HUP "$game_pid"
wait_game
expect_clean_exit
echo "SIGHUP at the title: status 0, banner, HIGH.MLV"

# The window's close button at the menu.
rm -rf "$work/game"
start_game
expect_screen title
leave_title Escape menu
python3 "$here/close_window.py" "$(game_window)"
wait_game
expect_clean_exit
echo "window closed at the menu: status 0, banner, HIGH.MLV"
