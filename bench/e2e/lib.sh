# Shared by the benchmarks that run the real game under a private X server:
# a scratch directory $work, and at exit the game ($game_pid) and the X
# server ($xvfb_pid) stopped and the directory removed. A script with more to
# clean up sets a trap of its own.

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Starts Xvfb on a display it picks itself (-displayfd), keeps its pid in
# xvfb_pid and exports DISPLAY, so that SDL opens its window there and not on
# the desktop's or a Wayland display.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || { echo "$(basename "$0" .sh): Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(tr -dc 0-9 <"$work/display")"
  unset WAYLAND_DISPLAY SDL_VIDEODRIVER
}
