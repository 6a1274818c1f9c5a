#!/usr/bin/env bash
# Records the replay corpus (tests/replays/*.mlr) again, on purpose, after a
# change that alters how the games go; says which games changed.
#
# usage: scripts/record_replays.sh [RUNNER] [NAME...]
#   RUNNER  molvex-headless to record with (default build/release/molvex-headless)
#   NAME    only these games of tests/replays/record.py
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runner=${1:-$root/build/release/molvex-headless}
[ $# -gt 0 ] && shift
[ -x "$runner" ] || { echo "no runner at $runner (build the release preset first)" >&2; exit 1; }
corpus=$root/tests/replays
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT

python3 "$corpus/record.py" "$runner" "$fresh" "$@" >/dev/null
changed=0
for replay in "$fresh"/*.mlr; do
  name=$(basename "$replay")
  old=$corpus/$name
  if [ -f "$old" ] && cmp -s "$old" "$replay"; then
    echo "unchanged: ${name%.mlr}"
    continue
  fi
  summary() { "$runner" --replay "$1" 2>/dev/null | python3 -c \
    'import json,sys; r=json.load(sys.stdin); print("score %s, %s rows, level %s, %s pieces" % (r.get("score"), r.get("lines"), r.get("level"), r.get("checkpoints")))' || echo "unreadable"; }
  before=$([ -f "$old" ] && summary "$old" || echo "none")
  echo "changed:   ${name%.mlr} (was $before; now $(summary "$replay"))"
  cp "$replay" "$old"
  changed=$((changed + 1))
done
echo "$changed replay(s) recorded anew in tests/replays"
