#!/usr/bin/env bash
# Sound of molvex.exe under wine. Where wine has no audio device at all the
# game plays silently: it starts, plays and ends with status 0 and nothing
# on standard error. With SDL's disk driver the sounds of quick drops are
# the Linux game's, sample for sample (the driver starts its file again
# whenever the device opens again, so each file holds the sounds since the
# last opening).
#
# usage: sound_test.sh GAME_COMMAND RUNNER_COMMAND (needs MOLVEX_NATIVE_GAME,
# this machine's molvex, for the comparison)
source "$(dirname "$0")/../e2e/lib.sh"
native_game=${MOLVEX_NATIVE_GAME:?this machine\'s molvex, for the comparison}

headless_shot title '' 1000
headless_shot menu '+300 Esc' 1000
headless_shot level '+300 Esc +300 Enter' 1500
headless_exit_run '+300 Esc +300 Esc'

play_drops() {
  expect_screen title 30
  leave_title Escape menu
  press Return
  expect_screen level
  press Return
  sleep 1
  # Closer together than the half second of silence after which the device
  # closes (and the disk driver starts its file again on the next sound).
  for _ in 1 2 3; do
    press space
    sleep 0.25
  done
  sleep 1
  press Escape
  sleep 1.5
  press Return Escape Escape
  wait_game 20
  [ "$game_status" -eq 0 ] || fail "exit status $game_status: $(cat "$work/stderr.txt")"
}

start_xvfb
"$molvex" --restart

MOLVEX_WINE_AUDIO=none start_game
expect_screen title 30
leave_title Escape menu
press Escape
wait_game 20
[ "$game_status" -eq 0 ] || fail "without an audio device: exit status $game_status"
# wine's own ALSA layer says it found no card; the game itself says nothing.
game_errors=$(grep -v '^ALSA lib ' "$work/stderr.txt" || true)
[ -z "$game_errors" ] || fail "without an audio device: $game_errors"
echo "no audio device: silent, status 0, nothing on standard error"

export SDL_AUDIODRIVER=disk
for side in windows linux; do
  rm -rf "$work/game"
  export SDL_DISKAUDIOFILE="$work/$side.raw"
  if [ "$side" = linux ]; then molvex=$native_game; fi
  start_game
  play_drops
done

# The sounds as runs of non-zero samples: their count and their samples.
python3 - "$work/windows.raw" "$work/linux.raw" <<'PY' || fail "the sounds differ"
import array, sys

def sounds(path):
    samples = array.array("h")
    data = open(path, "rb").read()
    samples.frombytes(data[: len(data) // 2 * 2])
    found, start = [], None
    for i, s in enumerate(samples):
        if s and start is None:
            start = i
        elif not s and start is not None:
            found.append(samples[start:i].tobytes())
            start = None
    return found

windows, linux = sounds(sys.argv[1]), sounds(sys.argv[2])
print(f"sounds: {len(windows)} under wine, {len(linux)} on Linux, "
      f"{sum(len(s) for s in windows) // 2} and {sum(len(s) for s in linux) // 2} samples")
sys.exit(0 if windows and windows == linux else 1)
PY
echo "disk driver: the sounds are the Linux game's"
