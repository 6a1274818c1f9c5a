#!/usr/bin/env bash
# Sets up, builds with warnings as errors and runs every test, then runs the
# tests once more in the AddressSanitizer/UndefinedBehaviorSanitizer build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" test
jobs=$(nproc)

# The release build also builds the benchmarks and the measurement builds, so
# that they keep compiling.
cmake --preset release -S "$root" -DMOLVEX_WERROR=ON -DBUILD_TESTING=ON \
  -DMOLVEX_BENCHMARKS=ON -DMOLVEX_INSTRUMENT=ON
cmake --build "$root/build/release" -j "$jobs"
ctest --preset release -j "$jobs"

cmake --preset asan -S "$root" -DMOLVEX_WERROR=ON
cmake --build "$root/build/asan" -j "$jobs"
ctest --preset asan -j "$jobs"
