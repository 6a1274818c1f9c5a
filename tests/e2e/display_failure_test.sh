#!/usr/bin/env bash
# With no display to open (DISPLAY names none, or is not set, and no other
# video driver is asked for) the game ends with status 1 and SDL's message,
# without the banner, without trying a message box (which could not appear)
# and without leaving a HIGH.MLV it made.
set -euo pipefail
molvex=$(realpath "$1")
work=$(mktemp -d)
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan_suppressions.txt"
trap 'rm -rf "$work"' EXIT

# SDL's box falls back on zenity: one on PATH tells whether a box was tried.
mkdir "$work/bin" "$work/game"
printf '#!/bin/sh\necho "$@" >>"%s/box-tried"\n' "$work" >"$work/bin/zenity"
chmod +x "$work/bin/zenity"

for display in ":nowhere" ""; do
  status=0
  (cd "$work/game" && env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY="$display" \
    PATH="$work/bin:$PATH" timeout 20 "$molvex" >"$work/stdout.txt" 2>"$work/stderr.txt") ||
    status=$?
  output=$(cat "$work/stdout.txt" "$work/stderr.txt")
  echo "DISPLAY=\"$display\": status $status, output: $output"
  [ "$status" -eq 1 ] || { echo "FAIL: exit status $status, not 1"; exit 1; }
  [ -n "$(tr -d '[:space:]' <"$work/stdout.txt")" ] || { echo "FAIL: no message"; exit 1; }
  if grep -q "Thank you" "$work/stdout.txt"; then
    echo "FAIL: the banner was printed"
    exit 1
  fi
  if [ -e "$work/box-tried" ]; then
    echo "FAIL: a message box was tried: $(cat "$work/box-tried")"
    exit 1
  fi
  if [ -n "$(ls -A "$work/game")" ]; then
    echo "FAIL: the game left files: $(ls -A "$work/game")"
    exit 1
  fi
done
