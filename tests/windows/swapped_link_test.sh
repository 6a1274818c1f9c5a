#!/usr/bin/env bash
# A link put in place of HIGH.MLV while the game runs is never written
# through, on Windows as on Linux: the Windows runner under wine and this
# machine's runner each start on a new HIGH.MLV, the link takes its place,
# options are changed (a save), and the game is left (the last save). Both
# must refuse with the same words and exit status, leave the link as it is
# and write nothing into the folder it points to.
#
# Wine 8 makes no Windows links or junctions (mklink and
# CreateSymbolicLinkW make nothing, FSCTL_SET_REPARSE_POINT is not
# supported); a link that this machine makes to a folder is what wine shows
# a Windows program as a reparse point, so that is the link here.
#
# usage: swapped_link_test.sh NATIVE_RUNNER WINDOWS_RUNNER_COMMAND...
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: swapped_link_test.sh NATIVE WINDOWS..." >&2; exit 64; }
native=$(realpath "$1")
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL $*" >&2
  failed=$((failed + 1))
}

# Sends one command to the runner and waits for its answer (a line of JSON).
ask() {
  printf '%s\n' "$1" >&"${RUNNER[1]}"
  local answer
  if ! IFS= read -r -t 120 -u "${RUNNER[0]}" answer; then
    echo "no answer to \"$1\"" >&2
    return 1
  fi
  answer=${answer%$'\r'}
  [ "$answer" = '{"ok": true}' ] || { echo "\"$1\" answered $answer" >&2; return 1; }
}

for side in native windows; do
  mkdir -p "$work/$side/dir" "$work/$side/victim"
  if [ "$side" = native ]; then runner=("$native"); else runner=("$@"); fi
  coproc RUNNER { cd "$work/$side" && exec "${runner[@]}" --serve --dir dir 2>stderr.txt; }
  pid=$RUNNER_PID
  # The title: the file has been made and the game holds it.
  ask "run 500"
  [ -f "$work/$side/dir/HIGH.MLV" ] || fail "$side: no HIGH.MLV after the start"
  rm "$work/$side/dir/HIGH.MLV"
  ln -s ../victim "$work/$side/dir/HIGH.MLV"
  # Game Options: the first option changed, then back to the menu (a save)
  # and out of the game (the save at exit).
  ask "keys +300 Down Down Enter +400 Down Enter +400 Right Enter +300 Esc +400 Esc +300 Esc"
  ask "run 5000"
  ask "quit" || true
  status=0
  wait "$pid" || status=$?
  echo "$status" >"$work/$side/status.txt"
  [ -L "$work/$side/dir/HIGH.MLV" ] || fail "$side: the link is no longer there"
  [ -z "$(ls -A "$work/$side/victim")" ] ||
    fail "$side: the folder behind the link holds $(ls -A "$work/$side/victim")"
  [ "$(ls -A "$work/$side/dir" | sort | tr '\n' ' ')" = "HIGH.MLV " ] ||
    fail "$side: the folder holds $(ls -A "$work/$side/dir")"
  echo "$side: exit $status; $(tr -d '\r' <"$work/$side/stderr.txt" | head -n 1)"
done

# The same words; the Windows runner writes its paths with backslashes.
tr '\\' '/' <"$work/windows/stderr.txt" | tr -d '\r' >"$work/windows/stderr-slashes.txt"
cmp -s "$work/native/stderr.txt" "$work/windows/stderr-slashes.txt" ||
  fail "the messages differ: $(diff "$work/native/stderr.txt" "$work/windows/stderr-slashes.txt")"
grep -q '^dir/HIGH.MLV: .*a link has been put in its place' "$work/native/stderr.txt" ||
  fail "no refusal of the link on standard error"
[ "$(cat "$work/native/status.txt")" = 40 ] || fail "exit status $(cat "$work/native/status.txt"), not 40"
cmp -s "$work/native/status.txt" "$work/windows/status.txt" || fail "the exit statuses differ"
[ "$failed" -eq 0 ] || exit 1
echo "a link put in place of HIGH.MLV is refused alike here and under wine"
