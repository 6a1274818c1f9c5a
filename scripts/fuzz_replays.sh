#!/usr/bin/env bash
# Fuzzes the replay reader and playback with clang's libFuzzer for the given
# seconds (default 600), starting from the recorded corpus. A finding is
# left in the working directory as crash-*, timeout-* or oom-*, and the
# script fails.
#
# usage: scripts/fuzz_replays.sh [SECONDS]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-600}
(cd "$root" && cmake --preset fuzz >/dev/null && cmake --build --preset fuzz >/dev/null)
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp "$root"/tests/replays/*.mlr "$corpus"/
"$root/build/fuzz/molvex_replay_fuzz" -max_total_time="$seconds" -timeout=10 \
  -rss_limit_mb=2048 -max_len=8192 "$corpus"
