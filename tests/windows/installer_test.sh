#!/usr/bin/env bash
# The installer under a fresh wine on Xvfb: a silent install puts the game
# and its Start menu entry in place and lists it under the installed
# programs; the game started from that entry runs in %APPDATA%\Molvex and
# makes HIGH.MLV there; the silent uninstall removes the program and its
# listing and leaves the player's HIGH.MLV.
#
# usage: installer_test.sh molvex-VERSION-win64.exe
set -euo pipefail
installer=$(realpath "$1")
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
command -v Xvfb >/dev/null || { echo "skipped: Xvfb is not installed"; exit 77; }

# A display of its own (see tests/e2e/lib.sh for why a random one).
for _ in $(seq 20); do
  number=$((100 + RANDOM % 900))
  [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] && continue
  Xvfb ":$number" -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do xdpyinfo -display ":$number" >/dev/null 2>&1 && break 2; sleep 0.05; done
  kill "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
done
[ -n "$xvfb_pid" ] || fail "Xvfb did not start"
export DISPLAY=":$number"
export WINEPREFIX=$work/prefix WINEDEBUG=-all
export WINEDLLOVERRIDES="winedbg.exe=d;mscoree,mshtml="
# A home of its own: wine's sound through ALSA's null device.
export HOME=$work/home
mkdir -p "$HOME"
echo 'pcm.!default { type null }' >"$HOME/.asoundrc"
timeout 300 wineboot --init >/dev/null 2>&1 || fail "wine did not set up its prefix"

# NSIS takes /D= and _?= only unquoted and last, and wine quotes an argument
# with a space: a folder without one.
timeout 120 wine "$installer" /S '/D=C:\Games\Molvex' >/dev/null 2>&1 || fail "the silent install failed"
program="$WINEPREFIX/drive_c/Games/Molvex"
for file in molvex.exe SDL2.dll README.txt LICENSE.txt NOTICE.txt Uninstall.exe; do
  [ -f "$program/$file" ] || fail "the install has no $file"
done
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Molvex'
wine reg query "$key" 2>/dev/null | grep -q "UninstallString" ||
  fail "the program is not listed under the installed programs"
entry=$(find "$WINEPREFIX/drive_c" -path "*Start Menu*" -name "Molvex.lnk" | head -n 1)
[ -n "$entry" ] || fail "no Start menu entry"
echo "installed: $(du -sk "$program" | cut -f1) KB, entry $(basename "$(dirname "$entry")")/$(basename "$entry")"

# Started from the entry, as a player does.
timeout 60 wine start /unix "$entry" >/dev/null 2>&1 || fail "the entry does not start"
appdata=$(find "$WINEPREFIX/drive_c/users" -maxdepth 3 -type d -path "*AppData/Roaming" | head -n 1)
settings="$appdata/Molvex/HIGH.MLV"
window=""
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --name MolVeX 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && [ -f "$settings" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "the game started from its entry shows no window"
[ -f "$settings" ] || fail "no HIGH.MLV in %APPDATA%\\Molvex"
[ ! -e "$program/HIGH.MLV" ] || fail "HIGH.MLV was made in the program's folder"
# Out through the title and the menu's Exit.
for _ in $(seq 50); do
  window=$(xdotool search --onlyvisible --name MolVeX 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] || break
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key Escape 2>/dev/null || true
  sleep 0.5
done
xdotool search --onlyvisible --name MolVeX >/dev/null 2>&1 && fail "the game did not end on Esc"
# The window goes first; the uninstall needs the program itself ended.
for _ in $(seq 100); do
  pgrep -f 'Games.Molvex.molvex\.exe' >/dev/null || break
  sleep 0.1
done
[ "$(grep -c $'\r$' "$settings")" -eq 14 ] || fail "HIGH.MLV is not the default file"
echo "the Start menu entry ran the game in %APPDATA%\\Molvex"

# The uninstaller runs where it is (_?=), so that wine waits for it; run so,
# it leaves only itself behind.
timeout 60 wine "$program/Uninstall.exe" /S '_?=C:\Games\Molvex' >/dev/null 2>&1 ||
  fail "the silent uninstall failed"
left=$(cd "$program" 2>/dev/null && ls | grep -v '^Uninstall.exe$' || true)
[ -z "$left" ] || fail "the uninstall left $left"
wine reg query "$key" >/dev/null 2>&1 && fail "the program is still listed after the uninstall"
[ -f "$settings" ] || fail "the uninstall removed the player's HIGH.MLV"
echo "uninstalled; the player's HIGH.MLV stays"
