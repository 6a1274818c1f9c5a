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
