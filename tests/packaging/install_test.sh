#!/usr/bin/env bash
# cmake --install into a staging folder: every file a desktop game installs is
# there and passes its validator; the menu entry starts the launcher, and the
# launcher runs the game in the player's data folder.
#
#   install_test.sh BUILD_DIR
# Exit status 77 (skipped) when a validator is not installed.
set -euo pipefail
build=$(realpath "$1")
for tool in desktop-file-validate appstreamcli man; do
  command -v "$tool" >/dev/null || { echo "install_test: $tool is not installed"; exit 77; }
done
stage=$(mktemp -d)
trap 'chmod -R u+w "$stage"; rm -rf "$stage"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

DESTDIR="$stage" cmake --install "$build" >/dev/null
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
root=$stage$prefix

desktop=$root/share/applications/org.molvex.Molvex.desktop
metainfo=$root/share/metainfo/org.molvex.Molvex.metainfo.xml
manual=$root/share/man/man6/molvex.6.gz
documents=(README.md NOTICE copyright changelog.gz)
# A Debian build keeps the licence's text in the copyright file alone.
grep -q '^MOLVEX_INSTALL_LICENSE:BOOL=OFF$' "$build/CMakeCache.txt" || documents+=(LICENSE)
for file in games/molvex libexec/molvex/molvex-launch "${documents[@]/#/share/doc/molvex/}"; do
  [ -f "$root/$file" ] || fail "$file is not installed"
done
for size in 16 22 24 32 48 64 128 256; do
  icon=$root/share/icons/hicolor/${size}x${size}/apps/molvex.png
  file "$icon" 2>/dev/null | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" ||
    fail "no ${size}x${size} RGBA icon: $(file "$icon" 2>&1)"
done

out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate says: $out"
out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli: $out"
out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$manual" 2>&1 >/dev/null) ||
  fail "man: $out"
[ -z "$out" ] || fail "man --warnings says: $out"
man -l "$manual" 2>/dev/null | grep -q "EXIT STATUS" || fail "the manual page has no EXIT STATUS"

# The menu entry runs the installed launcher, which runs the installed game.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ "$exec_line" = "$prefix/libexec/molvex/molvex-launch" ] || fail "Exec=$exec_line"
grep -q "^Icon=molvex$" "$desktop" || fail "the entry's icon is not molvex"
launcher=$root/libexec/molvex/molvex-launch
grep -q "^exec \"$prefix/games/molvex\" \"\$@\"$" "$launcher" || fail "the launcher runs something else"
version=$("$root/games/molvex" --version) || fail "molvex --version failed"
[[ "$version" == "molvex "* ]] || fail "molvex --version says $version"

# The launcher's choice of folder, with the game replaced by pwd.
probe=$stage/launch-probe
sed "s|^exec .*|exec pwd|" "$launcher" >"$probe"
home=$stage/home
mkdir -p "$home" "$stage/xdg"
run() { env -i PATH=/usr/bin:/bin "$@" sh "$probe" 2>"$stage/err.txt"; }
[ "$(run HOME="$home")" = "$home/.local/share/molvex" ] || fail "no XDG_DATA_HOME: not ~/.local/share/molvex"
[ -d "$home/.local/share/molvex" ] || fail "the data folder was not made"
[ "$(run HOME="$home" XDG_DATA_HOME="$stage/xdg")" = "$stage/xdg/molvex" ] || fail "XDG_DATA_HOME not used"
[ "$(run HOME="$home" XDG_DATA_HOME=relative)" = "$home/.local/share/molvex" ] ||
  fail "a relative XDG_DATA_HOME is not ignored"
[ "$(run HOME="$home" XDG_DATA_HOME="")" = "$home/.local/share/molvex" ] || fail "empty XDG_DATA_HOME"
# A data folder that cannot be made: a file stands where a folder should be.
touch "$stage/plain-file"
if run HOME="$home" XDG_DATA_HOME="$stage/plain-file" >/dev/null; then
  fail "a data folder that cannot be made did not stop the launcher"
fi
grep -q "cannot use its data folder $stage/plain-file/molvex" "$stage/err.txt" ||
  fail "no clear message: $(cat "$stage/err.txt")"
if run >/dev/null; then fail "neither HOME nor XDG_DATA_HOME: the launcher went on"; fi
grep -q "cannot find your data folder" "$stage/err.txt" || fail "no message without HOME"

# Installs into two prefixes other than the configured one: each names its
# own places (menu entry, launcher, manual page, --help), and the menu
# entry's command runs that installation's game.
for other in first second; do
  place=$stage/$other
  cmake --install "$build" --prefix "$place" >/dev/null
  entry_exec=$(sed -n 's/^Exec=//p' "$place/share/applications/org.molvex.Molvex.desktop")
  [ "$entry_exec" = "$place/libexec/molvex/molvex-launch" ] || fail "$other prefix: Exec=$entry_exec"
  [ -x "$entry_exec" ] || fail "$other prefix: the menu entry's command is not there"
  answer=$(env -i HOME="$home" PATH=/usr/bin:/bin "$entry_exec" --version 2>&1) ||
    fail "$other prefix: the launcher failed: $answer"
  [[ "$answer" == "molvex "* ]] || fail "$other prefix: the launcher ran $answer"
  grep -q "^exec \"$place/games/molvex\" \"\$@\"$" "$entry_exec" ||
    fail "$other prefix: the launcher runs something else"
  help=$("$place/games/molvex" --help)
  [[ "$help" == *"$place/share/doc/molvex/README.md"* ]] ||
    fail "$other prefix: --help names $(grep -o '[^ ]*README.md' <<<"$help")"
  named=$(gzip -dc "$place/share/man/man6/molvex.6.gz" | grep -o '/[^ ]*doc/molvex' | sort -u)
  [ "$named" = "$place/share/doc/molvex" ] || fail "$other prefix: the manual page names $named"
  if grep -rlF "$prefix/" "$place/share/applications" "$place/libexec" >/dev/null; then
    fail "$other prefix: files name the configured prefix $prefix"
  fi
done

[ "$failures" -eq 0 ] || exit 1
echo "install_test: every installed file in place and valid, in the configured and two other prefixes"
