#!/usr/bin/env bash
# The Windows runner under wine and this machine's runner, given the same key
# scripts, leave the same bytes: the last picture, the state, the tone log,
# HIGH.MLV and the replays of the games, and the same standard output. Each
# runner plays the other's recording of a game back as recorded.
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
  for file in end.png state.json tones.json dir/HIGH.MLV stdout.txt stderr.txt dir/LAST.MLR; do
    # A game still running when the run stops leaves no replay on either side.
    [ "$file" != dir/LAST.MLR ] || [ -e "$work/native$i/$file" ] || [ -e "$work/windows$i/$file" ] ||
      continue
    if ! cmp -s "$work/native$i/$file" "$work/windows$i/$file"; then
      echo "FAIL script $i: $file differs" >&2
      failed=$((failed + 1))
    fi
  done
  if [ -e "$work/windows$i/dir/LAST.MLR" ]; then
    "$native" --replay "$work/windows$i/dir/LAST.MLR" >"$work/windows$i/verified.json" ||
      { echo "FAIL script $i: the Windows runner's replay does not play back here: $(cat "$work/windows$i/verified.json")" >&2; failed=$((failed + 1)); }
    (cd "$work/native$i" && "$@" --replay dir/LAST.MLR >verified.json) ||
      { echo "FAIL script $i: this machine's replay does not play back on Windows: $(cat "$work/native$i/verified.json")" >&2; failed=$((failed + 1)); }
    echo "script $i: its replay plays back on both sides: $(cat "$work/windows$i/verified.json")"
  fi
  [ -s "$work/native$i/end.png" ] && [ -s "$work/native$i/dir/HIGH.MLV" ] ||
    { echo "FAIL script $i: the native run left no picture or HIGH.MLV" >&2; failed=$((failed + 1)); }
  echo "script $i: $(wc -c <"$work/native$i/end.png") byte picture, $(wc -c <"$work/native$i/tones.json") byte tone log"
done
[ "$failed" -eq 0 ] || exit 1
echo "the Windows runner's files equal this machine's for ${#scripts[@]} key scripts"
