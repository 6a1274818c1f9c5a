#!/usr/bin/env bash
# Runs a Windows program of the cross build under wine, as the build (the
# icon, the screenshot) and the Windows tests do:
#   scripts/wine_run.sh PROGRAM.exe [ARGUMENTS...]
# A wine of its own under build/windows-wine/, its server kept running
# between programs (a wine program then starts in a tenth of a second, not
# one), SDL2.dll from the dependency build, and a time limit on each
# program, so that a hung test ends. MOLVEX_WINE_TIMEOUT sets the limit in
# seconds (120; 0 for none).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
state=$root/build/windows-wine
# Programs with windows run in a wine of their own (MOLVEX_WINE_PREFIX=gui,
# or a name of the test's own): its server keeps the X display it started
# with, so each new X server of a test needs the server started again
# (--restart), and tests with X servers of their own run in wines apart.
export WINEPREFIX=${WINEPREFIX:-$state/${MOLVEX_WINE_PREFIX:-prefix}}
export WINEDEBUG=${WINEDEBUG:--all}
# No debugger waiting on a crash; no offer to install wine's .NET and HTML
# engines into a new prefix.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-winedbg.exe=d;mscoree,mshtml=}
export WINEPATH=${MOLVEX_WINDOWS_DEPS:-$root/build/windows-deps/prefix}/bin
# wine's sound goes through ALSA; a null device lets its audio endpoint open
# on a machine without a sound card, so the game's real audio path runs.
# MOLVEX_WINE_AUDIO=none leaves wine with no device at all.
if [ "${MOLVEX_WINE_AUDIO:-null}" = null ]; then
  export HOME=$state/home-null
  mkdir -p "$HOME"
  [ -f "$HOME/.asoundrc" ] || echo 'pcm.!default { type null }' >"$HOME/.asoundrc"
else
  export HOME=$state/home-none
  mkdir -p "$HOME"
fi
mkdir -p "$state"
if [ "${1:-}" = --restart ]; then
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  exit 0
fi
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  # The first start makes the prefix; two at once would fight over it.
  flock "$state/prefix-$(basename "$WINEPREFIX").lock" timeout -k 5 300 wineboot --init >/dev/null 2>&1 || true
fi
# The server stays for a minute after its last program has ended. A server
# started here starts wine's own services with its first program; they
# would keep that program's output open (and a caller waiting on it) for as
# long as they live, so a first program without output starts them. Callers
# that start at once take turns here: one that found the server already
# started by another would otherwise run its program before the services
# were up, and be the program they start with (a minute's wait).
exec {server_lock}>"$state/server-$(basename "$WINEPREFIX").lock"
flock "$server_lock"
if wineserver -p60 </dev/null >/dev/null 2>&1; then
  timeout -k 5 60 wine cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
fi
flock -u "$server_lock"
exec {server_lock}>&-
# 0: no limit, and wine keeps this process's id.
[ "${MOLVEX_WINE_TIMEOUT:-120}" = 0 ] && exec wine "$@"
exec timeout -k 5 "${MOLVEX_WINE_TIMEOUT:-120}" wine "$@"
