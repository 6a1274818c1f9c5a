#!/usr/bin/env bash
# The Windows build of Molvex, cross-built with Debian's mingw-w64 and tested
# under wine.
#   bash scripts/windows.sh          installs what is missing, builds, runs the Windows
#                                    tests under wine, makes the zip and the installer
#                                    and tries the installer under wine
#   bash scripts/windows.sh deps     only builds the libraries (the test command's first step)
#   bash scripts/windows.sh build    only builds (game, runner, tests)
#   bash scripts/windows.sh test     builds and runs the Windows tests
#   bash scripts/windows.sh package  builds and makes the zip and the installer
# Everything goes under build/: the libraries built from Debian's source
# packages in build/windows-deps/ (kept between runs), the build in
# build/windows-build/, the packages in build/windows/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-all}
jobs=${MOLVEX_JOBS:-8}
# The compiling runs at the nice level MOLVEX_COMPILE_NICE names (the test
# command's lower priority); the configuring, one process that would
# otherwise hold up the rest for a minute, keeps the caller's.
compile() { nice -n "${MOLVEX_COMPILE_NICE:-0}" "$@"; }
deps=$root/build/windows-deps
out=$root/build/windows-build
export MOLVEX_WINDOWS_DEPS=$deps/prefix
# Debian's mingw zlib, linked in whole: no zlib1.dll to ship.
zlib=/usr/x86_64-w64-mingw32/lib/libz.a

step() { printf '== [%3ds] %s\n' "$SECONDS" "$*"; }

# Source packages come through a private apt set-up under build/: the
# system's own sources, as deb-src, and lists of its own; the machine's apt
# configuration is left as it is. apt checks what it fetches against the
# signed archive indexes.
apt_private() {
  apt-get -q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$deps/apt/parts" \
    -o Dir::State::Lists="$deps/apt/lists" -o Dir::Cache="$deps/apt/cache" "$@"
}

fetch_sources() {
  mkdir -p "$deps/apt/parts" "$deps/apt/lists/partial" "$deps/apt/cache" "$deps/sources"
  local list=$deps/apt/parts/molvex-sources.sources
  : >"$list"
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -e "$file" ] || continue
    sed -e 's/^Types:.*/Types: deb-src/' "$file" >>"$list"
    echo >>"$list"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n -e 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$deps/apt/parts/molvex-sources.list"
  fi
  apt_private update >/dev/null
  # The release's own versions (the security archive keeps no sources of
  # superseded updates).
  local codename
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  (cd "$deps/sources" && apt_private source --download-only \
    "libsdl2/$codename" "libpng1.6/$codename" >/dev/null)
}

unpack() { # package name prefix -> folder
  local dsc
  dsc=$(ls "$deps/sources/$1"_*.dsc | head -n 1)
  rm -rf "$deps/work/$1"
  mkdir -p "$deps/work"
  dpkg-source --no-check -x "$dsc" "$deps/work/$1" >/dev/null
}

cross_cmake() { # source folder, build folder, options...
  local source=$1 build=$2
  shift 2
  cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$MOLVEX_WINDOWS_DEPS" "$@" >/dev/null
  compile cmake --build "$build" -j "$jobs" >/dev/null
  cmake --install "$build" >/dev/null
}

# SDL2 (the DLL the game ships with), libpng (linked into the runner), and
# nlohmann-json's headers; each once, then kept in build/.
build_deps() {
  local done=$MOLVEX_WINDOWS_DEPS/.built
  mkdir -p "$done"
  [ -f "$done/libsdl2" ] && [ -f "$done/libpng1.6" ] && [ -f "$done/nlohmann" ] && return 0
  step "Windows libraries from Debian's source packages, into $deps (once)"
  [ -n "$(ls "$deps/sources/"libsdl2_*.dsc "$deps/sources/"libpng1.6_*.dsc 2>/dev/null)" ] || fetch_sources
  # SDL2's configuring alone takes most of a minute, one check at a time:
  # libpng is built meanwhile.
  local sdl=""
  if [ ! -f "$done/libsdl2" ]; then
    (
      step "SDL2"
      unpack libsdl2
      cross_cmake "$deps/work/libsdl2" "$deps/work/libsdl2-build" -DSDL_TEST=OFF -DSDL_STATIC=OFF
      touch "$done/libsdl2"
      step "SDL2 built"
    ) &
    sdl=$!
  fi
  if [ ! -f "$done/libpng1.6" ]; then
    step "libpng"
    # zlib is Debian's mingw package (libz-mingw-w64-dev).
    unpack libpng1.6
    cross_cmake "$deps/work/libpng1.6" "$deps/work/libpng1.6-build" -DPNG_SHARED=OFF \
      -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF -DZLIB_LIBRARY="$zlib" -DZLIB_LIBRARY_RELEASE="$zlib"
    touch "$done/libpng1.6"
    step "libpng built"
  fi
  [ -z "$sdl" ] || wait "$sdl"
  if [ ! -f "$done/nlohmann" ]; then
    # Header-only: Debian's own copy, with its CMake package file.
    mkdir -p "$MOLVEX_WINDOWS_DEPS/include" "$MOLVEX_WINDOWS_DEPS/share/cmake"
    cp -r /usr/include/nlohmann "$MOLVEX_WINDOWS_DEPS/include/"
    cp -r /usr/share/cmake/nlohmann_json "$MOLVEX_WINDOWS_DEPS/share/cmake/"
    touch "$done/nlohmann"
  fi
  rm -rf "$deps/work"
}

# The runner and the game of this machine, whose files and sounds the
# Windows ones' must equal: the release build's, built here when missing.
native_runner=$root/build/release/molvex-headless
native_game=$root/build/release/molvex

build() {
  build_deps
  if [ ! -x "$native_runner" ] || [ ! -x "$native_game" ]; then
    step "this machine's runner and game, for the comparison"
    cmake --preset release >/dev/null
    compile cmake --build "$root/build/release" -j "$jobs" --target molvex-headless molvex >/dev/null
  fi
  step "molvex.exe, molvex-headless.exe and the tests, into $out"
  # The font converter runs here at build time: built for this machine first.
  cmake -S "$root/tools/fontconv" -B "$root/build/fontconv" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  compile cmake --build "$root/build/fontconv" -j "$jobs" >/dev/null
  cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$root/scripts/wine_run.sh" \
    -DMOLVEX_FONTCONV_EXECUTABLE="$root/build/fontconv/molvex-fontconv" \
    -DZLIB_LIBRARY="$zlib" -DZLIB_LIBRARY_RELEASE="$zlib" -DMOLVEX_WERROR=ON -DBUILD_TESTING=ON \
    -DMOLVEX_NATIVE_RUNNER="$native_runner" -DMOLVEX_GTEST_SOURCE_DIR=/usr/src/googletest >/dev/null
  compile cmake --build "$out" -j "$jobs"
}

run_tests() {
  step "the Windows tests under wine"
  # On a busy machine wine now and then fails to start a program at all (it
  # ends within a tenth of a second without a line of output): a failed test
  # runs once more, and one that fails twice fails the run.
  (cd "$out" && ctest -j "$jobs" --timeout 120 --output-on-failure --repeat until-pass:2)
}

make_packages() {
  step "the zip and the installer, into $root/build/windows"
  mkdir -p "$root/build/windows"
  (cd "$out" && cpack -B "$root/build/windows/cpack" >/dev/null)
  cp "$root/build/windows/cpack/molvex-"*-win64.zip "$root/build/windows/cpack/molvex-"*-win64.exe \
    "$root/build/windows/"
  rm -rf "$root/build/windows/cpack"
  ls -l "$root/build/windows/"
}

"$root/scripts/setup.sh" windows
case "$mode" in
  deps) build_deps ;;
  build) build ;;
  test)
    build
    run_tests
    ;;
  package)
    build
    make_packages
    ;;
  all)
    build
    # The packages and the installer's test need only the build, and the
    # installer's test a wine and an X server of its own: they go on beside
    # the tests, and their lines follow the tests'.
    (
      make_packages
      step "the installer under a fresh wine"
      bash "$root/tests/windows/installer_test.sh" "$root/build/windows/"molvex-*-win64.exe
    ) >"$out/packages.log" 2>&1 &
    packages=$!
    tests_status=0
    run_tests || tests_status=$?
    packages_status=0
    wait "$packages" || packages_status=$?
    cat "$out/packages.log"
    [ "$packages_status" -eq 0 ] || step "the packages or the installer's test FAILED"
    [ "$tests_status" -eq 0 ] && [ "$packages_status" -eq 0 ]
    ;;
  *) echo "usage: $0 [deps|build|test|package]" >&2; exit 2 ;;
esac
