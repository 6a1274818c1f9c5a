#!/usr/bin/env bash
# The keyboard's Compose table kept compiled by the X library: a player's
# first start leaves the library's copy in a private folder under the
# player's cache folder, the next start maps that copy instead of reading
# the table again, and dead keys and Compose sequences typed into the name
# entry still give their characters. Played as an ordinary user (the library
# keeps no cache for root), on a US international keyboard with Compose on
# the Menu key.
source "$(dirname "$0")/lib.sh"

headless_shot title '' 1000
headless_shot menu '+300 Esc' 1000
headless_shot name '+300 Esc +300 Enter +300 Enter +1000 " " +500 Esc' 6000

player=()
if [ "$(id -u)" -eq 0 ]; then
  player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chmod 711 "$work"
fi
mkdir -p "$work/home" "$work/game"
[ ${#player[@]} -eq 0 ] || chown 65534:65534 "$work/home" "$work/game"
cache="$work/home/.cache/molvex/compose"

# The locale names the Compose table: C.UTF-8's is the one of every UTF-8
# locale, whatever the machine running the tests is set to.
start_player_game() {
  (cd "$work/game" &&
    exec env -u XDG_CACHE_HOME -u XCOMPOSECACHE HOME="$work/home" LC_ALL=C.UTF-8 \
      "${player[@]}" "$molvex" >"$work/stdout.txt" 2>"$work/stderr.txt") &
  game_pid=$!
}

end_game() {
  kill -TERM "$game_pid"
  wait_game
  [ "$game_status" -eq 0 ] || fail "exit status $game_status, stderr: $(cat "$work/stderr.txt")"
}

start_xvfb
setxkbmap -layout us -variant intl -option compose:menu || fail "the keyboard layout could not be set"

start_player_game
expect_screen title
for folder in "$work/home/.cache" "$work/home/.cache/molvex" "$cache"; do
  [ "$(stat -c %a "$folder" 2>/dev/null)" = 700 ] || fail "$folder is not a folder of mode 700"
done
copies=("$cache"/*)
[ ${#copies[@]} -eq 1 ] && [ -f "${copies[0]}" ] && [ -s "${copies[0]}" ] ||
  fail "the folder does not hold one compiled table: $(ls -la "$cache")"
copy=$(stat -c '%i %y %s' "${copies[0]}")
end_game
echo "first start: the compiled table is in the private folder ($(stat -c %s "${copies[0]}") bytes)"

start_player_game
expect_screen title
leave_title Escape menu
press Return Return
press space
press Escape
expect_screen name
# dead acute, space: an apostrophe; Compose, l, t: a less-than sign; dead
# grave, space: a grave accent.
press shift+a dead_acute space Multi_key l t dead_grave space
press Return
want="A'<\`"
for _ in $(seq 100); do
  grep -qF "$want"$'\r' "$work/game/HIGH.MLV" && break
  sleep 0.1
done
grep -qF "$want"$'\r' "$work/game/HIGH.MLV" ||
  fail "the name saved is not $want: $(tr -d '\r' <"$work/game/HIGH.MLV" | sed -n 15p)"
[ "$(stat -c '%i %y %s' "${copies[0]}")" = "$copy" ] ||
  fail "the second start wrote the compiled table again"
end_game
echo "second start: the same compiled table, and the name $want typed with dead keys and Compose"
