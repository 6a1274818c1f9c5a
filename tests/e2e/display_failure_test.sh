#!/usr/bin/env bash
# With no display to open (DISPLAY names none, no other video driver asked
# for) the game ends with status 1 and SDL's message, without the banner.
set -euo pipefail
molvex=$(realpath "$1")
work=$(mktemp -d)
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan_suppressions.txt"
trap 'rm -rf "$work"' EXIT

status=0
(cd "$work" && env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:nowhere \
  timeout 20 "$molvex" >"$work/stdout.txt" 2>"$work/stderr.txt") || status=$?
output=$(cat "$work/stdout.txt" "$work/stderr.txt")
echo "status $status, output: $output"
[ "$status" -eq 1 ] || { echo "FAIL: exit status $status, not 1"; exit 1; }
[ -n "$(tr -d '[:space:]' <"$work/stdout.txt")" ] || { echo "FAIL: no message"; exit 1; }
if grep -q "Thank you" "$work/stdout.txt"; then
  echo "FAIL: the banner was printed"
  exit 1
fi
