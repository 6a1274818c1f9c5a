#!/usr/bin/env bash
# Sets up, checks the formatting and the layers of the game code, builds
# with warnings as errors with g++ and with clang 14 + libc++, and runs the
# tests: every test (end-to-end ones included) in the g++ release build, the
# unit and whole-program tests in the AddressSanitizer/UndefinedBehaviorSanitizer
# build and in the clang build, then the browser build's tests in headless
# Chromium, then the Windows build's tests under wine (scripts/windows.sh).
#
# The release tests spend most of their time in the end-to-end scripts, which
# wait on a window rather than the processor, so the other two builds are
# compiled while they run. Output of what runs at the same time goes to
# build/<preset>.build.log and build/<preset>.test.log; the end of each, or
# its failures, is shown when it is done.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" test
jobs=$(nproc)
cd "$root"

step() { printf '\n== [%3ds] %s\n' "$SECONDS" "$*"; }

step "formatting and layers"
scripts/check_format.sh
scripts/check_layers.sh

step "configure release, asan, clang"
# The release build also builds the benchmarks and the measurement builds, so
# that they keep compiling.
cmake --preset release -DMOLVEX_WERROR=ON -DBUILD_TESTING=ON \
  -DMOLVEX_BENCHMARKS=ON -DMOLVEX_INSTRUMENT=ON >/dev/null
cmake --preset asan -DMOLVEX_WERROR=ON >/dev/null
cmake --preset clang >/dev/null

step "build release (g++)"
cmake --build build/release -j "$jobs"

step "test release, in the background"
ctest --preset release -j "$jobs" >build/release.test.log 2>&1 &
declare -A running=([release tests]=$!)
# Whatever still runs in the background when this script stops is stopped too.
trap 'for pid in "${running[@]}"; do kill "$pid" 2>/dev/null || true; done' EXIT

failed=()
step "build asan and clang (libc++) together, logs in build/<preset>.build.log"
for preset in asan clang; do
  cmake --build "build/$preset" -j "$jobs" >"build/$preset.build.log" 2>&1 &
  running["$preset build"]=$!
done
for preset in asan clang; do
  status=0
  wait "${running["$preset build"]}" || status=$?
  unset 'running["$preset build"]'
  if [ "$status" -eq 0 ]; then
    echo "$preset: built"
  else
    failed+=("$preset build")
    echo "$preset: build FAILED"
    grep -E -B2 -A12 "^FAILED:" "build/$preset.build.log" | head -n 80 || tail -n 40 "build/$preset.build.log"
  fi
done

step "test asan and clang together"
for preset in asan clang; do
  [[ " ${failed[*]} " == *" $preset build "* ]] && continue
  ctest --preset "$preset" -j "$jobs" >"build/$preset.test.log" 2>&1 &
  running["$preset tests"]=$!
done
for preset in asan clang; do
  [ -n "${running["$preset tests"]:-}" ] || continue
  wait "${running["$preset tests"]}" || failed+=("$preset tests")
  unset 'running["$preset tests"]'
  echo "$preset: $(grep -E "tests passed|tests failed" "build/$preset.test.log" | tail -n 1)"
done

step "test release"
wait "${running[release tests]}" || failed+=("release tests")
unset 'running[release tests]'
tail -n 8 build/release.test.log

# The browser build's tests compare the page with the release build's runner.
step "browser build and tests in headless Chromium, log in build/web.test.log"
if bash scripts/web.sh test >build/web.test.log 2>&1; then
  grep -E "^# (tests|pass|fail) " build/web.test.log
else
  failed+=("web tests")
  grep -E -A14 "^not ok" build/web.test.log || tail -n 40 build/web.test.log
fi

# The Windows build: cross-built with mingw-w64, its tests under wine (its
# runner against the release build's), the zip and the installer.
step "Windows build and tests under wine, log in build/windows.test.log"
if bash scripts/windows.sh >build/windows.test.log 2>&1; then
  grep -E "tests passed|tests failed|molvex-.*-win64" build/windows.test.log
else
  failed+=("windows tests")
  grep -E -A14 "(Failed|FAILED|Error)" build/windows.test.log | head -n 60 || tail -n 40 build/windows.test.log
fi

for preset in release asan clang; do
  if [[ " ${failed[*]} " == *" $preset tests "* ]]; then
    step "failures in $preset (build/$preset.test.log)"
    grep -E "^[0-9]+/[0-9]+ Test +#[0-9]+: .*(Failed|Timeout|Exception|Not Run)" "build/$preset.test.log" || true
    sed -n '/The following tests FAILED/,$p' "build/$preset.test.log"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  step "FAILED: ${failed[*]}"
  exit 1
fi
step "all passed"
