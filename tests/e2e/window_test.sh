#!/usr/bin/env bash
# The window under a window manager: turning to another window or minimising
# freezes the game as the Pause key does and shows the "Paused" sign over the
# picture; the next key after the player comes back ends it and is swallowed,
# and the picture is again the runner's, pixel for pixel. The window cannot
# be made smaller than 640x480; the pointer hides when still and in
# fullscreen.
source "$(dirname "$0")/lib.sh"

command -v openbox >/dev/null || fail "openbox is not installed (scripts/setup.sh installs it)"
command -v xmessage >/dev/null || fail "xmessage is not installed (scripts/setup.sh installs x11-utils)"

headless_shot title '' 1000
headless_shot menu '+300 Esc' 1000

start_xvfb
# It ends with its X server.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done

# The colour a little inside the sign's frame in the default 1280x960
# window: the sign's blue while it is shown. Empty when the picture could not
# be read.
sign_colour() {
  convert "$work/$1.window.png" -crop 1x1+502+452 \
    -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info: 2>/dev/null || true
}
kSignBlue="0,0,170"

sign_shown() { [ "$(sign_colour "$1")" = "$kSignBlue" ]; }

# Waits for the sign to be shown, or with "gone", for a picture without it.
expect_sign() {
  local colour=""
  for _ in $(seq 50); do
    snapshot sign 2>/dev/null || true
    colour=$(sign_colour sign)
    if [ "${1:-}" = gone ]; then
      [ -n "$colour" ] && [ "$colour" != "$kSignBlue" ] && return 0
    else
      [ "$colour" = "$kSignBlue" ] && return 0
    fi
    sleep 0.1
  done
  fail "sign ${1:-shown} expected; the colour there is '$colour'"
}

start_game
expect_screen title
leave_title Escape menu
window=$(game_window)

xmessage -geometry +0+0 "another window" 2>/dev/null &
other_pid=$!
other=$(xdotool search --sync --name '^xmessage$' | head -n 1)

# Turning to another window at the menu.
xdotool windowactivate --sync "$other"
expect_sign
# Back again: still paused until a key, and that key (Down, which would move
# the highlight) is swallowed.
xdotool windowactivate --sync "$window"
sleep 0.5
snapshot back
sign_shown back || fail "the sign went before a key was pressed"
press Down
expect_screen menu 3
echo "focus lost at the menu: sign shown, the next key swallowed, the picture the runner's again"

# The Pause key shows the same sign.
press Pause
expect_sign
press Down
expect_screen menu 3
echo "the Pause key: the sign until the next key"

# In a game: minimised, the piece stands still until a key.
press Return Return
sleep 1
snapshot falling1
sleep 0.6
snapshot falling2
same_snapshots falling1 falling2 >/dev/null && fail "the piece does not fall"
xdotool windowminimize --sync "$window"
sleep 1
xdotool windowactivate --sync "$window"
expect_sign
snapshot frozen1
sleep 2
snapshot frozen2
same_snapshots frozen1 frozen2 || fail "the game went on while paused after minimising"
press x
expect_sign gone
snapshot resumed1
sleep 1.5
snapshot resumed2
same_snapshots resumed1 resumed2 >/dev/null && fail "the game did not go on after the key"
echo "minimised in a game: frozen with the sign for 2 s, on again after a key"

# In a game, another window taking the focus freezes it just the same.
xdotool windowactivate --sync "$other"
expect_sign
snapshot away1
sleep 2
snapshot away2
same_snapshots away1 away2 || fail "the game went on while another window had the focus"
xdotool windowactivate --sync "$window"
press x
expect_sign gone
snapshot back1
expect_change back1 back2 3 "the game did not go on after coming back and a key"
echo "focus lost in a game: frozen with the sign for 2 s, on again after a key"

# The pointer: shown when it moves, hidden after a few seconds still, and
# hidden in fullscreen even when it moves.
xdotool mousemove --window "$window" 200 200
sleep 0.3
[ "$(python3 "$here/pointer.py")" = shown ] || fail "the pointer is hidden right after it moved"
sleep 3.5
[ "$(python3 "$here/pointer.py")" = hidden ] || fail "the pointer is shown after 3.5 s without moving"
xdotool mousemove --window "$window" 300 300
sleep 0.3
[ "$(python3 "$here/pointer.py")" = shown ] || fail "the pointer stays hidden when it moves"
press F11
sleep 0.5
xdotool mousemove 400 400
sleep 0.3
[ "$(python3 "$here/pointer.py")" = hidden ] || fail "the pointer is shown in fullscreen"
press F11
sleep 0.5
echo "pointer: hidden after 3 s still and in fullscreen"

# No smaller than 640x480, whatever is asked.
xdotool windowsize "$window" 320 200
sleep 0.5
read -r width height < <(xdotool getwindowgeometry "$window" | awk '/Geometry/ { split($2, s, "x"); print s[1], s[2] }')
[ "$width" -ge 640 ] && [ "$height" -ge 480 ] || fail "the window shrank to ${width}x${height}"
echo "asked for 320x200, the window is ${width}x${height}"

kill "$other_pid" 2>/dev/null || true
kill -TERM "$game_pid"
wait_game
[ "$game_status" -eq 0 ] || fail "exit status $game_status after SIGTERM"
