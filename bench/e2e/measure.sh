#!/usr/bin/env bash
# Speed and resource figures of the real game under Xvfb (see measure.py):
#   bench/e2e/measure.sh [BUILD_DIR] [idle|play|startup|latency|memory|all]
#   bench/e2e/measure.sh BUILD_DIR startup OTHER_BUILD_DIR  (the two alternate)
# BUILD_DIR defaults to build/release; it needs molvex and, from the
# MOLVEX_INSTRUMENT option (off by default, on in the test command's builds),
# bench/e2e/molvex-instrumented. Run by root, MEASURE_AS=USER plays the
# starts as that user (who must be able to reach the build folder).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build/release}
exec python3 "$here/measure.py" "$build" "${2:-all}" "${@:3}"
