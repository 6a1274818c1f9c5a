#!/usr/bin/env bash
# molvex.exe under wine on Xvfb: the title comes up, keys go into a game and
# back to the menu, and at each still screen the window shows the runner's
# picture; Esc ends it with status 0, the banner on standard output (in
# Windows' CR LF lines) and the runner's HIGH.MLV.
#
# usage: game_test.sh GAME_COMMAND RUNNER_COMMAND (scripts that start
# molvex.exe and the Windows runner under wine)
source "$(dirname "$0")/../e2e/lib.sh"

headless_shot title '' 1000
headless_shot menu '+300 Esc' 1000
headless_shot level '+300 Esc +300 Enter' 1500
headless_shot topten '+300 Esc +300 Enter +800 Enter +1500 "j" +300 Esc +1500 Enter' 6000
headless_exit_run '+300 Esc +300 Enter +800 Enter +1500 "j" +300 Esc +1500 Enter +1500 Esc +1000 Esc'

start_xvfb
"$molvex" --restart
start=$(date +%s%N)
start_game
# wine's first window in a new X server takes a while.
expect_screen title 30
echo "title on screen $(( ($(date +%s%N) - start) / 1000000 )) ms after start (polled)"
leave_title Escape menu
press Return
expect_screen level
press Return
sleep 1.5
press j
sleep 0.3
press Escape
sleep 1.5
press Return
expect_screen topten
press Escape
expect_screen menu
press Escape
wait_game 20
# Windows text ends its lines with CR LF; past that, the runner's banner.
lines=$(wc -l <"$work/stdout.txt")
[ "$lines" -gt 0 ] && [ "$(grep -c $'\r$' "$work/stdout.txt")" -eq "$lines" ] ||
  fail "the banner's lines do not end with CR LF"
[ "$game_status" -eq 0 ] || fail "exit status $game_status, stderr: $(cat "$work/stderr.txt")"
tr -d '\r' <"$work/stdout.txt" | cmp -s - "$work/expected-banner.txt" ||
  fail "standard output is not the banner"
cmp -s "$work/game/HIGH.MLV" "$work/headless-exit/HIGH.MLV" || fail "HIGH.MLV differs from the runner's"
echo "exit status 0, banner and HIGH.MLV as the runner's"
