#!/usr/bin/env bash
# The browser build of Molvex.
#   bash scripts/web.sh          installs what is missing, builds build/web/ and serves it locally
#   bash scripts/web.sh build    only builds build/web/
#   bash scripts/web.sh test     builds, then runs the browser tests in headless Chromium
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-serve}
port=${MOLVEX_WEB_PORT:-8000}

build() {
  # Debian's emscripten brings its own prebuilt cache and runs its tools
  # with the Node modules Debian packages.
  export NODE_PATH=/usr/share/nodejs
  unset EM_CACHE
  # The font converter runs here at build time: built for this machine first.
  cmake -S "$root/tools/fontconv" -B "$root/build/fontconv" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$root/build/fontconv" -j "${MOLVEX_JOBS:-8}" >/dev/null
  # So does the icon tool, which draws the icons with the game's own code.
  cmake -S "$root" -B "$root/build/web-host" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$root/build/web-host" --target molvex-icon -j "${MOLVEX_JOBS:-8}" >/dev/null
  emcmake cmake -S "$root" -B "$root/build/web-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DMOLVEX_FONTCONV_EXECUTABLE="$root/build/fontconv/molvex-fontconv" \
    -DMOLVEX_ICON_EXECUTABLE="$root/build/web-host/packaging/molvex-icon" \
    -DMOLVEX_WEB_PAGE_DIR="$root/build/web" >/dev/null
  cmake --build "$root/build/web-build" -j "${MOLVEX_JOBS:-8}"
}

"$root/scripts/setup.sh" web
build
case "$mode" in
  build) ;;
  test)
    (cd "$root/tests/web" && npm ci --no-audit --no-fund >/dev/null)
    (cd "$root/tests/web" && MOLVEX_ROOT="$root" node --test --test-concurrency=1)
    ;;
  serve)
    echo "Molvex is at http://127.0.0.1:$port/ (Ctrl-C stops the server)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/build/web"
    ;;
  *) echo "usage: $0 [build|test]" >&2; exit 2 ;;
esac
