#!/usr/bin/env bash
# The whole test command (CI runs it on a clean clone: .ci/run). It sets the
# machine up once and then runs these parts, each as soon as what it needs
# is done, each with its log in build/logs/<part>.log:
#   formatting         the formatting and the layers of the game code
#   release build      g++, warnings as errors, with the benchmarks and the
#                      measurement builds, so that they keep compiling
#   release tests      every test of the release build, end-to-end ones included
#   asan build, tests  AddressSanitizer + UndefinedBehaviorSanitizer: the unit
#                      and whole-program tests
#   clang build, tests clang 14 + libc++: the unit and whole-program tests
#   browser build      the page (emscripten), with the release build's font
#                      converter and icon tool
#   browser tests      the page in headless Chromium, against the release runner
#   windows libraries  SDL2 and libpng for mingw-w64, built from Debian's
#                      source packages into build/windows-deps (kept there)
#   windows build      the cross build
#   windows tests      its tests under wine, the zip and the installer
# A summary at the end names each part, when it started, how long it took,
# the highest load average while it ran, and what failed; the command exits
# with 1 when anything failed.
#
# What runs at once, and why:
# - Compiling runs at a lower priority than testing (nice): the end-to-end
#   tests go by real time (the replay window test compares tone times), and
#   must get the processor when they ask for it. Builds that run side by
#   side split the cores between them rather than each asking for all,
#   except the Windows chain's, the longest (libraries, build, tests), which
#   asks for all so that it takes the larger share. Its configuring keeps
#   the normal priority: SDL2's takes most of a minute in one process, one
#   check at a time, and would otherwise crawl behind all the compiling.
# - The browser and Windows tests start once all compiling is done, and the
#   sanitizer builds' tests too, which load every core for a few seconds.
#   Until then the release tests are the only ones that go by real time.
# - The Windows build waits for the release build, whose runner its tests
#   compare with its own.
# - Each end-to-end script, here and under wine, starts an X server of its
#   own on a display it picks; each wine runs in a prefix of its own under
#   build/; the browser tests' page servers listen on a free port.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# Every package of every part, before anything runs at once.
scripts/setup.sh test web windows
jobs=$(nproc)
logs=build/logs

step() { printf '== [%3ds] %s\n' "$SECONDS" "$*"; }

# The parts in the order the summary lists them, what each needs done and
# passed before it starts, and what else it waits for, passed or not.
parts=("formatting" "release build" "release tests" "asan build" "asan tests" "clang build"
  "clang tests" "browser build" "browser tests" "windows libraries" "windows build" "windows tests")
declare -A needs=(
  ["formatting"]=""
  ["release build"]=""
  ["release tests"]="release build"
  ["asan build"]="release build"
  ["asan tests"]="asan build"
  ["clang build"]="release build"
  ["clang tests"]="clang build"
  ["browser build"]="release build"
  ["browser tests"]="release build, browser build"
  ["windows libraries"]=""
  ["windows build"]="windows libraries, release build"
  ["windows tests"]="windows build"
)
declare -A after=(
  ["browser tests"]="asan tests, clang tests, windows build"
  ["windows tests"]="asan tests, clang tests, browser build"
)

compile() { nice -n 10 "$@"; }
half=$(((jobs + 1) / 2))

run_part() {
  case "$1" in
    formatting)
      scripts/check_format.sh
      scripts/check_layers.sh
      ;;
    "release build")
      cmake --preset release -DMOLVEX_WERROR=ON -DBUILD_TESTING=ON \
        -DMOLVEX_BENCHMARKS=ON -DMOLVEX_INSTRUMENT=ON >/dev/null
      # First, at the normal priority: the other builds wait for it, and
      # nothing that goes by real time runs yet.
      cmake --build build/release -j "$jobs"
      ;;
    "release tests") ctest --preset release -j "$jobs" ;;
    "asan build")
      cmake --preset asan -DMOLVEX_WERROR=ON >/dev/null
      compile cmake --build build/asan -j "$jobs"
      ;;
    "clang build")
      cmake --preset clang >/dev/null
      compile cmake --build build/clang -j "$half"
      ;;
    "asan tests" | "clang tests") ctest --preset "${1% tests}" -j "$jobs" ;;
    "browser build")
      MOLVEX_HOST_BUILD=$root/build/release MOLVEX_JOBS=$half compile bash scripts/web.sh build
      ;;
    "browser tests") bash scripts/web.sh test-built ;;
    "windows libraries") MOLVEX_JOBS=$jobs MOLVEX_COMPILE_NICE=10 bash scripts/windows.sh deps ;;
    "windows build") MOLVEX_JOBS=$jobs MOLVEX_COMPILE_NICE=10 bash scripts/windows.sh build ;;
    "windows tests") bash scripts/windows.sh ;;
  esac
}

# What failed in a part, from its log.
show_failures() {
  local log=$1
  if grep -q "The following tests FAILED" "$log"; then
    sed -n '/The following tests FAILED/,$p' "$log" | grep -E "^\s+[0-9]+ - " || true
  elif grep -qE "^not ok " "$log"; then
    grep -E -A14 "^not ok " "$log" | head -n 60
  elif grep -qE "^FAILED: " "$log"; then
    grep -E -B2 -A12 "^FAILED: " "$log" | head -n 60
  else
    tail -n 30 "$log"
  fi
}

mkdir -p "$logs"
rm -f "$logs"/*.log
declare -A state started took pid_of
for part in "${parts[@]}"; do state[$part]=waiting; done
# Each part runs in a process group of its own, so that what is still
# running when this script stops can be stopped with everything it started.
set -m
trap 'for pid in "${!pid_of[@]}"; do kill -- "-$pid" 2>/dev/null || true; done' EXIT
(while :; do
  echo "$SECONDS $(cut -d' ' -f1 /proc/loadavg)"
  sleep 5
done) >"$logs/load.log" &
pid_of[$!]="load"

# Starts every part whose needs have passed and whose waits are over, and
# marks "not run" those whose needs did not pass; fails when nothing changed.
start_ready_parts() {
  local part need ready changed=1
  local -a wanted
  for part in "${parts[@]}"; do
    [ "${state[$part]}" = waiting ] || continue
    ready=yes
    IFS=',' read -ra wanted <<<"${needs[$part]}"
    for need in "${wanted[@]}"; do
      need=${need# }
      case "${state[$need]}" in
        passed) ;;
        failed | "not run") ready=no state[$part]="not run" changed=0 ;;
        *) ready=no ;;
      esac
    done
    IFS=',' read -ra wanted <<<"${after[$part]:-}"
    for need in "${wanted[@]}"; do
      need=${need# }
      case "${state[$need]}" in
        waiting | running) ready=no ;;
      esac
    done
    [ "$ready" = yes ] || continue
    log=$logs/${part// /-}
    (
      status=0
      run_part "$part" || status=$?
      # The processor time of everything the part ran.
      times >"$log.cpu"
      exit "$status"
    ) </dev/null >"$log.log" 2>&1 &
    pid_of[$!]=$part
    state[$part]=running
    started[$part]=$SECONDS
    changed=0
    step "$part started"
  done
  return "$changed"
}

step "the parts, each as soon as what it needs is done; logs in $logs/"
while :; do
  while start_ready_parts; do :; done
  running=0
  for part in "${parts[@]}"; do [ "${state[$part]}" = running ] && running=$((running + 1)); done
  [ "$running" -gt 0 ] || break
  status=0
  wait -n -p done_pid "${!pid_of[@]}" || status=$?
  part=${pid_of[$done_pid]}
  unset "pid_of[$done_pid]"
  [ "$part" != load ] || continue
  took[$part]=$((SECONDS - started[$part]))
  if [ "$status" -eq 0 ]; then state[$part]=passed; else state[$part]=failed; fi
  step "$part ${state[$part]} (${took[$part]} s)"
done

# Where the load average stood at its highest between two moments.
peak_load() {
  awk -v from="$1" -v to="$2" '$1 >= from - 5 && $1 <= to + 5 && $2 > peak { peak = $2 }
    END { print peak + 0 }' "$logs/load.log"
}

# Processor seconds (user and system) from a part's `times` line.
cpu_seconds() {
  [ -f "$1" ] || { echo -; return; }
  tail -n 1 "$1" | tr 'ms' '  ' | awk '{ printf "%d", $1 * 60 + $2 + $3 * 60 + $4 }'
}

echo
step "summary ($jobs cores; times in seconds; logs in $logs/)"
# cpu: the processor time of what the part waited for (not of servers it
# left running, such as wineserver); load: the highest load average.
printf '%-18s %6s %6s %6s %6s  %s\n' part start time cpu load result
failed=()
not_run=()
for part in "${parts[@]}"; do
  result=${state[$part]}
  if [ "$result" != passed ] && [ "$result" != failed ]; then
    printf '%-18s %6s %6s %6s %6s  not run (it needs %s)\n' "$part" - - - - "${needs[$part]}"
    not_run+=("$part")
    continue
  fi
  end=$((started[$part] + took[$part]))
  printf '%-18s %6d %6d %6s %6s  %s\n' "$part" "${started[$part]}" "${took[$part]}" \
    "$(cpu_seconds "$logs/${part// /-}.cpu")" "$(peak_load "${started[$part]}" "$end")" "$result"
  [ "$result" = passed ] || failed+=("$part")
done
for part in "${failed[@]}"; do
  echo
  step "$part FAILED: $logs/${part// /-}.log"
  show_failures "$logs/${part// /-}.log"
done
echo
if [ ${#failed[@]} -gt 0 ] || [ ${#not_run[@]} -gt 0 ]; then
  step "FAILED: ${failed[*]}${not_run[*]:+; not run: ${not_run[*]}}"
  exit 1
fi
step "all passed"
