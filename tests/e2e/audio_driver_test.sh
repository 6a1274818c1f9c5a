#!/usr/bin/env bash
# SDL's stand-in audio drivers: with the dummy driver (no output at all) and
# the disk driver (samples written to a file) the game opens its sound
# device once the title is up (and closes it after half a second of
# silence), and "Exit" from the menu still ends it with status 0, the banner
# and the default HIGH.MLV.
source "$(dirname "$0")/lib.sh"

headless_shot title '' 1000
headless_shot menu '+300 Enter' 1000
headless_exit_run '+300 Enter +300 Esc'

# Waits up to 5 s for SDL's playback thread to show up in the game; it
# lives half a second in silence, so it is looked for often.
expect_audio_thread() {
  for _ in $(seq 500); do
    grep -qs '^SDLAudioP' /proc/"$game_pid"/task/*/comm && return 0
    sleep 0.01
  done
  fail "the game opened no audio device with SDL_AUDIODRIVER=$SDL_AUDIODRIVER"
}

start_xvfb
export SDL_DISKAUDIOFILE="$work/disk-audio.raw"

for driver in dummy disk; do
  export SDL_AUDIODRIVER=$driver
  rm -rf "$work/game" "$SDL_DISKAUDIOFILE"
  start_game
  expect_audio_thread
  expect_screen title
  leave_title Return menu
  press Escape
  wait_game
  expect_clean_exit
  echo "audio driver $driver: device opened; status 0, banner and HIGH.MLV as the runner's"
done

[ -s "$SDL_DISKAUDIOFILE" ] || fail "the disk driver wrote no samples"
