#!/usr/bin/env bash
# The browser build of Molvex.
#   bash scripts/web.sh          installs what is missing, builds build/web/ and serves it locally
#   bash scripts/web.sh build    only builds build/web/
#   bash scripts/web.sh test     builds, then runs the browser tests in headless Chromium
#   bash scripts/web.sh test-built  only runs the browser tests, on what build/web holds
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-serve}
port=${MOLVEX_WEB_PORT:-8000}

build() {
  # Debian's emscripten brings its own prebuilt cache and runs its tools
  # with the Node modules Debian packages.
  export NODE_PATH=/usr/share/nodejs
  unset EM_CACHE
  # The font converter and the icon tool (which draws the icons with the
  # game's own code) run here at build time, built for this machine: those
  # of the native build folder MOLVEX_HOST_BUILD names (the test command's
  # release build), else of a build folder of the page's own.
  local host=${MOLVEX_HOST_BUILD:-}
  if [ -z "$host" ]; then
    host=$root/build/web-host
    cmake -S "$root" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$host" --target molvex-fontconv molvex-icon -j "${MOLVEX_JOBS:-8}" >/dev/null
  fi
  emcmake cmake -S "$root" -B "$root/build/web-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DMOLVEX_FONTCONV_EXECUTABLE="$host/tools/fontconv/molvex-fontconv" \
    -DMOLVEX_ICON_EXECUTABLE="$host/packaging/molvex-icon" \
    -DMOLVEX_WEB_PAGE_DIR="$root/build/web" >/dev/null
  cmake --build "$root/build/web-build" -j "${MOLVEX_JOBS:-8}"
}

run_tests() (
  cd "$root/tests/web"
  npm ci --no-audit --no-fund >/dev/null
  # Two files at a time, each with a server and a browser of its own; the
  # sound test, which times the page's tones and frames to the
  # millisecond, afterwards on its own.
  local files=() status=0
  mapfile -t files < <(ls ./*.test.mjs | grep -v '/sound\.test\.mjs$')
  MOLVEX_ROOT="$root" node --test --test-concurrency=2 "${files[@]}" || status=$?
  MOLVEX_ROOT="$root" node --test --test-concurrency=1 ./sound.test.mjs || status=$?
  exit "$status"
)

"$root/scripts/setup.sh" web
case "$mode" in
  build) build ;;
  test)
    build
    run_tests
    ;;
  test-built) run_tests ;;
  serve)
    build
    echo "Molvex is at http://127.0.0.1:$port/ (Ctrl-C stops the server)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/build/web"
    ;;
  *) echo "usage: $0 [build|test|test-built]" >&2; exit 2 ;;
esac
