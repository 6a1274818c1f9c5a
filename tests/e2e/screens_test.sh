#!/usr/bin/env bash
# Keys typed into the real window move the menu highlight and open About
# exactly as the same keys do in the headless runner; the picture stays exact
# when the window is resized, letterboxed on either side; Enter on "Exit"
# ends the game cleanly.
source "$(dirname "$0")/lib.sh"

headless_shot title '' 1000
headless_shot menu '+300 Esc' 1000
headless_shot moved '+300 Esc +300 Down +300 Down +300 Up' 2000
headless_shot about '+300 Esc +300 Down +300 Down +300 Up +300 Down +300 Down +300 Down +300 Enter' 4000
headless_exit_run '+300 Esc +300 Down +300 Down +300 Down +300 Down +300 Down +300 Enter'

start_xvfb
start_game
expect_screen title
leave_title Escape menu
press Down Down Up
expect_screen moved

window=$(game_window)
# Wide: bars left and right. Tall: bars above and below.
xdotool windowsize --sync "$window" 1200 700
expect_screen moved
xdotool windowsize --sync "$window" 960 1000
expect_screen moved

press Down Down Down Return
expect_screen about
press Escape
press Down Down Down Down Down Return
wait_game
expect_clean_exit
echo "exit through Enter on Exit: status 0, banner and HIGH.MLV as the runner's"
