#!/usr/bin/env bash
# Wall time of molvex-headless idling for 10 virtual minutes, at the title and
# at the main menu. Either must take well under a second.
# Usage: bench/runner_idle.sh [path/to/molvex-headless]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runner=${1:-$root/build/release/molvex-headless}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "" > "$work/title.keys"
echo "+500 Enter" > "$work/menu.keys"

for screen in title menu; do
  args=("$runner" --dir "$work" --keys "$work/$screen.keys" --until 600000)
  "${args[@]}" --state "$work/$screen.json"
  grep -q "\"screen\": \"$screen\", \"time_ms\": 600000" "$work/$screen.json" ||
    { echo "the $screen run did not idle for 10 minutes at the $screen" >&2; exit 1; }
  echo "== 10 virtual minutes at the $screen"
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
