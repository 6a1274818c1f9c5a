#!/usr/bin/env bash
# Plays every recorded game of the corpus (tests/replays/*.mlr) in the
# runner given as the arguments (a path, or a command and its arguments,
# such as "wine molvex-headless.exe") and fails unless each one ends with
# every checkpoint matched and its recorded final state.
#
# usage: check.sh RUNNER [ARG...]
set -euo pipefail

[ $# -ge 1 ] || { echo "usage: check.sh RUNNER [ARG...]" >&2; exit 64; }
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
failed=0
count=0

# The row counts that a game is there for must have been cleared at once in
# it, each at least once.
rows_wanted() {
  case "$1" in
    four-rows) echo 4 ;;
    every-row-count) echo 1 2 3 4 ;;
  esac
}
for replay in "$here"/*.mlr; do
  name=$(basename "$replay" .mlr)
  count=$((count + 1))
  if ! report=$("$@" --replay "$replay" | tr -d '\r'); then
    echo "FAIL $name: $report" >&2
    failed=$((failed + 1))
    continue
  fi
  case "$report" in
    *'"matched":true'*) ;;
    *) echo "FAIL $name: $report" >&2; failed=$((failed + 1)); continue ;;
  esac
  # The rows, counted by how many went at once, must add up to the lines.
  lines=$(sed -n 's/.*"lines":\([0-9]*\).*/\1/p' <<<"$report")
  at_once=$(sed -n 's/.*"rows_at_once":\[\([0-9,]*\)\].*/\1/p' <<<"$report")
  rows=0 size=1
  for pieces in ${at_once//,/ }; do
    rows=$((rows + size * pieces)) size=$((size + 1))
  done
  if [ -z "$lines" ] || [ -z "$at_once" ] || [ "$rows" -ne "$lines" ]; then
    echo "FAIL $name: rows at once do not add up to the lines: $report" >&2
    failed=$((failed + 1))
    continue
  fi
  missing=""
  read -r -a counts <<<"${at_once//,/ }"
  for size in $(rows_wanted "$name"); do
    [ "${counts[size - 1]:-0}" -gt 0 ] || missing="$missing $size"
  done
  if [ -n "$missing" ]; then
    echo "FAIL $name: no piece cleared$missing rows at once: $report" >&2
    failed=$((failed + 1))
    continue
  fi
  echo "ok   $name: $report"
done
[ "$count" -gt 0 ] || { echo "no replays in $here" >&2; exit 1; }
[ "$failed" -eq 0 ] || { echo "$failed of $count replays did not play as recorded" >&2; exit 1; }
echo "all $count replays played as recorded"
