#!/usr/bin/env bash
# The Windows runner under wine and this machine's runner, given the same key
# scripts, leave the same bytes: the last picture, the state, the tone log
# and HIGH.MLV, and the same standard output.
#
# usage: runner_equality_test.sh NATIVE_RUNNER WINDOWS_RUNNER_COMMAND...
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: runner_equality_test.sh NATIVE WINDOWS..." >&2; exit 64; }
native=$(realpath "$1")
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A game in progress with rows cleared, the options changed and saved on
# the way out, and a game quick-dropped to its end and into the top ten.
drops=""
for _ in $(seq 60); do drops+=" +250 Space"; done
scripts=(
  '+1000 Enter +500 Enter +500 Right Right Right +300 Enter +1500 "jjj" Space +900 "ll" Space +900 "xj" Space +900 "lll" Space +900 "k" Space +900 "jj" Space +2500'
  '+800 Down Down Enter +400 Down Enter +400 Right Enter +300 Esc +400 Esc +300 Esc'
  "+1000 Enter +500 Enter +300 Enter$drops +5000 \"Win\" Enter +3000"
)
failed=0
for i in "${!scripts[@]}"; do
  echo "${scripts[$i]}" >"$work/keys$i.txt"
  for side in native windows; do
    mkdir -p "$work/$side$i/dir"
    if [ "$side" = native ]; then runner=("$native"); else runner=("$@"); fi
    (cd "$work/$side$i" && "${runner[@]}" --dir dir --keys ../keys$i.txt --until 30000 \
      --state state.json --sound tones.json --shot-end end.png >stdout.txt 2>stderr.txt) ||
      echo "exit $?" >>"$work/$side$i/stderr.txt"
  done
  for file in end.png state.json tones.json dir/HIGH.MLV stdout.txt stderr.txt; do
    if ! cmp -s "$work/native$i/$file" "$work/windows$i/$file"; then
      echo "FAIL script $i: $file differs" >&2
      failed=$((failed + 1))
    fi
  done
  [ -s "$work/native$i/end.png" ] && [ -s "$work/native$i/dir/HIGH.MLV" ] ||
    { echo "FAIL script $i: the native run left no picture or HIGH.MLV" >&2; failed=$((failed + 1)); }
  echo "script $i: $(wc -c <"$work/native$i/end.png") byte picture, $(wc -c <"$work/native$i/tones.json") byte tone log"
done
[ "$failed" -eq 0 ] || exit 1
echo "the Windows runner's files equal this machine's for ${#scripts[@]} key scripts"
