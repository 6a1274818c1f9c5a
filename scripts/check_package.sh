#!/usr/bin/env bash
# Checks a built Debian package the way a player meets it: installs it with
# apt, starts the menu entry's command under a private X server with a fresh
# home folder, checks that the game runs in the player's data folder, ends it,
# and removes the package again. Needs root (or sudo) and Xvfb.
#
#   scripts/check_package.sh build/package/molvex_<version>_<arch>.deb
set -euo pipefail
deb=$(realpath "$1")
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "check_package: $*" >&2; exit 1; }

"${sudo_cmd[@]}" apt-get install -y -qq "$deb" >/dev/null
entry=/usr/share/applications/org.molvex.Molvex.desktop
[ -f "$entry" ] || fail "no menu entry at $entry"
command=$(sed -n 's/^Exec=//p' "$entry")
[ -x "$command" ] || fail "the menu entry's command $command cannot be run"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
mkdir "$work/home"
# As the desktop starts it: no terminal, no XDG_DATA_HOME, somewhere else.
# The launcher execs the game, so this process id is the game's.
cd /
env -i HOME="$work/home" PATH=/usr/bin:/bin DISPLAY="$display" SDL_AUDIODRIVER=dummy \
  "$command" </dev/null >"$work/out.txt" 2>"$work/err.txt" &
game_pid=$!
for _ in $(seq 50); do
  if DISPLAY="$display" xdotool search --name MolVeX >/dev/null 2>&1; then break; fi
  sleep 0.2
done
DISPLAY="$display" xdotool search --name MolVeX >/dev/null 2>&1 || fail "no window: $(cat "$work/err.txt")"
[ -f "$work/home/.local/share/molvex/HIGH.MLV" ] || fail "no HIGH.MLV in ~/.local/share/molvex"
echo "started from the menu entry: window up, settings in ~/.local/share/molvex"
# Asked to end, as a desktop session does, the game ends cleanly.
kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 0 ] || fail "the game ended with status $status: $(cat "$work/err.txt")"

"${sudo_cmd[@]}" apt-get remove -y -qq molvex >/dev/null
left=$(dpkg-query -W -f='${Status}' molvex 2>/dev/null || true)
case "$left" in *installed*) [[ "$left" == *not-installed* || "$left" == *config-files* ]] || fail "still installed: $left" ;; esac
for path in /usr/games/molvex "$entry" /usr/share/doc/molvex /usr/libexec/molvex; do
  [ ! -e "$path" ] || fail "$path is left after removal"
done
echo "installed, started and removed cleanly"
