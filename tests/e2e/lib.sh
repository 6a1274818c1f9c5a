# Shared by the end-to-end scripts: a private X server, the real game in a
# scratch directory, keys typed with xdotool, pictures taken with import and
# compared with the headless runner's screenshots of the same screens.
#
# A script sources this file with the game's and the runner's paths in $1 and
# $2. It exits 77 (ctest: skipped) when no X server can be run here.

set -euo pipefail

molvex=$(realpath "$1")
headless=$(realpath "$2")
# Optional: the key typer that waits for the window's answer (press_keys.cpp).
e2e_press=${3:-}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
# The Python helpers read pictures with Pillow (Debian's python3-pil, which
# belongs to the system's python3): python3 here is the first one that has it.
e2e_python=""
for candidate in "$(command -v python3 || true)" /usr/bin/python3; do
  if [ -n "$candidate" ] && "$candidate" -c 'import PIL' 2>/dev/null; then
    e2e_python=$candidate
    break
  fi
done
python3() { "$e2e_python" "$@"; }
# Only read by sanitizer builds of the game.
export LSAN_OPTIONS="suppressions=$here/lsan_suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# A failing script's screenshots, pictures and logs are kept beside the
# build, in e2e-artifacts/<script>.
artifacts="$(dirname "$molvex")/e2e-artifacts/$(basename "$0" .sh)"

cleanup() {
  local status=$?
  rm -rf "$artifacts"
  if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
    mkdir -p "$artifacts"
    cp -r "$work"/. "$artifacts"/ 2>/dev/null || true
    echo "screenshots and logs kept in $artifacts" >&2
  fi
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then kill -KILL "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

require_x() {
  command -v Xvfb >/dev/null || { echo "skipped: Xvfb is not installed"; exit 77; }
  for tool in xdotool import xdpyinfo; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh test installs it)"
  done
  [ -n "$e2e_python" ] || fail "no python3 with Pillow (scripts/setup.sh test installs python3-pil)"
}

# Starts Xvfb on a display of its own and exports DISPLAY. Other test runs on
# the same machine start and stop X servers all the time, and Xvfb's own
# choice (-displayfd) is the lowest free number, where they meet: a server
# whose lock file another run removed then shares its display with a newer
# one, and keys and pictures go to the wrong game. A random number from a
# wide range keeps the runs apart.
start_xvfb() {
  require_x
  local number="" candidate
  for _ in $(seq 20); do
    candidate=$((100 + RANDOM % 900))
    [ -e "/tmp/.X$candidate-lock" ] || [ -e "/tmp/.X11-unix/X$candidate" ] && continue
    Xvfb ":$candidate" -screen 0 1600x1200x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
      xdpyinfo -display ":$candidate" >/dev/null 2>&1 && { number=$candidate; break; }
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.05
    done
    [ -n "$number" ] && break
    kill "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  done
  [ -n "$number" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  echo "$number" >"$work/display"
  export DISPLAY=":$number"
  unset WAYLAND_DISPLAY SDL_VIDEODRIVER
  # The X library's Compose cache (the game offers it one under the user's
  # cache folder) goes to this run's scratch folder, not the tester's.
  export XDG_CACHE_HOME="$work/cache"
  # No sound card is expected here; the game must run silently without one.
  unset SDL_AUDIODRIVER
}

# Starts the game in the scratch directory; its output goes to files.
start_game() {
  mkdir -p "$work/game"
  (cd "$work/game" && exec "$molvex" >"$work/stdout.txt" 2>"$work/stderr.txt") &
  game_pid=$!
}

# Waits for the game to end and puts its exit status in game_status.
wait_game() {
  local seconds=${1:-10}
  for _ in $(seq $((seconds * 20))); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end within ${seconds} s"
  game_status=0
  wait "$game_pid" || game_status=$?
  game_pid=""
}

# The game's window id; fails when the game has ended or shows none in 10 s.
game_window() {
  local window=""
  for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(cat "$work/stderr.txt" "$work/stdout.txt")"
    window=$(xdotool search --onlyvisible --pid "$game_pid" --name MolVeX 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "the game shows no window"
  echo "$window"
}

# Types keys (xdotool key names) into the game's window, each once the
# window has answered the one before: its picture changed and then stood
# still, so a screen the key led to is up. A key whose answer cannot be seen
# (the picture was moving anyway, or did not change) gets 0.15 s, as every
# key does where molvex-e2e-press was not built.
press() {
  local window
  window=$(game_window)
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  if [ -n "$e2e_press" ]; then
    "$e2e_press" "$window" "$@" || fail "the keys $* could not be typed"
    return
  fi
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.15
  done
}

# headless_shot NAME 'KEY SCRIPT' MS: the runner's picture of the screen that
# the script leads to, at virtual time MS.
headless_shot() {
  mkdir -p "$work/headless-$1"
  echo "$2" >"$work/$1.keys"
  "$headless" --dir "$work/headless-$1" --keys "$work/$1.keys" --until "$3" \
    --shot-end "$work/$1.expected.png" >/dev/null
}

# Polls for at most the given seconds until the window shows the picture of
# headless shot NAME; the last comparison is left in screen_result.
screen_shows() {
  local name=$1 seconds=${2:-10} window deadline
  # Callers test the result, which turns set -e off in here.
  window=$(game_window) || fail "the game shows no window"
  deadline=$(($(date +%s%N) + seconds * 1000000000))
  screen_result=""
  while :; do
    # Stored, unfiltered: quick to read back.
    import -window "$window" -quality 00 "$work/$name.window.png" 2>/dev/null || true
    screen_result=$(python3 "$here/picture.py" "$work/$name.window.png" "$work/$name.expected.png" 2>&1) &&
      return 0
    [ "$(date +%s%N)" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# Waits until the window shows the picture of headless shot NAME; fails after
# the given seconds with the last comparison.
expect_screen() {
  screen_shows "$@" || fail "screen $1 does not match the headless picture: $screen_result"
  echo "screen $1: $screen_result"
}

# Leaves the title (headless shot "title", on the window now) with KEY for
# the screen of headless shot NAME. The title throws away keys typed while it
# is put up; a key it threw away leaves the title standing and is typed again.
leave_title() {
  local key=$1 name=$2
  for _ in 1 2 3; do
    press "$key"
    screen_shows "$name" 3 && { echo "screen $name: $screen_result"; return 0; }
    screen_shows title 0 || fail "screen $name does not match the headless picture: $screen_result"
  done
  fail "the title does not take $key"
}

# Polls, taking pictures as NAME, until the window differs from the picture
# BEFORE; fails after the given seconds with the message.
expect_change() {
  local before=$1 name=$2 seconds=$3 message=$4 deadline
  deadline=$(($(date +%s%N) + seconds * 1000000000))
  while :; do
    snapshot "$name"
    same_snapshots "$before" "$name" >/dev/null || return 0
    [ "$(date +%s%N)" -lt "$deadline" ] || fail "$message"
    sleep 0.05
  done
}

# The banner and the default HIGH.MLV as the headless runner leaves them
# after the same keys.
headless_exit_run() {
  mkdir -p "$work/headless-exit"
  echo "$1" >"$work/exit.keys"
  "$headless" --dir "$work/headless-exit" --keys "$work/exit.keys" \
    --state "$work/exit.state.json" >/dev/null || true
  python3 -c 'import json, sys; sys.stdout.write(json.load(open(sys.argv[1]))["console"])' \
    "$work/exit.state.json" >"$work/expected-banner.txt"
}

expect_clean_exit() {
  [ "$game_status" -eq 0 ] || fail "exit status $game_status, stderr: $(cat "$work/stderr.txt")"
  cmp -s "$work/stdout.txt" "$work/expected-banner.txt" ||
    fail "standard output is not the banner: $(diff "$work/expected-banner.txt" "$work/stdout.txt" | head -20)"
  [ -f "$work/game/HIGH.MLV" ] || fail "HIGH.MLV was not created"
  cmp -s "$work/game/HIGH.MLV" "$work/headless-exit/HIGH.MLV" || fail "HIGH.MLV differs from the runner's"
  [ "$(grep -c $'\r$' "$work/game/HIGH.MLV")" -eq 14 ] || fail "HIGH.MLV does not hold 14 CR LF lines"
}

# Line N of the game's HIGH.MLV, without its CR LF.
mlv_line() {
  sed -n "${1}p" "$work/game/HIGH.MLV" | tr -d '\r'
}

# A picture of the game's window as it is now, in $work/NAME.window.png.
snapshot() {
  local window
  window=$(game_window) || fail "the game shows no window"
  import -window "$window" -quality 00 "$work/$1.window.png"
}

# expect_top_ten_of_file TRIES MESSAGE: waits for at most TRIES tenths of
# a second until the window's Top Ten is the runner's picture of the game's
# HIGH.MLV, with rank 1 highlighted; fails with MESSAGE if it never is.
expect_top_ten_of_file() {
  local tries=$1 message=$2
  mkdir -p "$work/headless-table"
  cp "$work/game/HIGH.MLV" "$work/headless-table/"
  headless_shot table '+300 Esc +300 Down +300 Down +300 Down +300 Enter' 3000
  for _ in $(seq "$tries"); do
    snapshot topten
    python3 "$here/well_picture.py" highlighted "$work/topten.window.png" \
      "$work/table.expected.png" >"$work/topten.txt" && break
    sleep 0.1
  done
  python3 "$here/well_picture.py" highlighted "$work/topten.window.png" \
    "$work/table.expected.png" || fail "$message"
}

same_snapshots() {
  python3 "$here/picture.py" --same "$work/$1.window.png" "$work/$2.window.png"
}
