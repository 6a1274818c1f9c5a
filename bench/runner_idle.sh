#!/usr/bin/env bash
# Wall time of molvex-headless for 10 virtual minutes: idling at the title,
# idling at the main menu, and a game left to fall to its end (the play loop
# polls the keyboard every virtual millisecond). Each must take well under a
# second.
# Usage: bench/runner_idle.sh [path/to/molvex-headless]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runner=${1:-$root/build/release/molvex-headless}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "" > "$work/title.keys"
echo "+500 Enter" > "$work/menu.keys"
echo "+500 Enter +500 Enter +500 Enter" > "$work/game.keys"

for scenario in title menu game; do
  args=("$runner" --dir "$work" --keys "$work/$scenario.keys" --until 600000)
  rm -f "$work/HIGH.MLV"
  "${args[@]}" --state "$work/$scenario.json"
  grep -q '"time_ms": 600000' "$work/$scenario.json" ||
    { echo "the $scenario run ended before 10 virtual minutes" >&2; exit 1; }
  screen=$(grep -o '"screen": "[a-z]*"' "$work/$scenario.json")
  echo "== $scenario: 10 virtual minutes, ending at $screen"
  if command -v farm-bench >/dev/null; then
    farm-bench -n 10 -- "${args[@]}"
  elif command -v hyperfine >/dev/null; then
    hyperfine -N --warmup 1 --runs 10 "${args[*]}"
  else
    for run in 1 2 3 4 5; do
      start=$(date +%s%N)
      "${args[@]}"
      echo "run $run: $(( ($(date +%s%N) - start) / 1000000 )) ms"
    done
  fi
done
