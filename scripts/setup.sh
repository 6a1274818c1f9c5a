#!/usr/bin/env bash
# Installs the Debian packages that Molvex needs, in sets:
#   setup.sh play    building and playing (the default)
#   setup.sh test    play, plus the tests, both compilers, formatting and benchmarks
#   setup.sh web     play, plus the browser build
#   setup.sh package play, plus the Debian package's build (scripts/package.sh)
#   setup.sh windows play, plus the Windows cross-build, wine and the installer maker
# Several sets may be named. Runs apt-get only when something is missing (as
# root, or through sudo).
set -euo pipefail

play_packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libpng-dev zlib1g-dev nlohmann-json3-dev
  hershey-fonts-data console-setup-linux
)
test_packages=(
  # Unit tests and benchmarks; googletest's sources are built for libc++.
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # The second compiler and the formatting check.
  clang libc++-dev libc++abi-dev clang-format
  # libFuzzer, for the replay fuzz target (scripts/fuzz_replays.sh).
  libclang-rt-14-dev
  # End-to-end tests: a private X server, typed keys, screenshots, a window manager.
  xvfb xdotool x11-utils imagemagick python3 python3-pil openbox
  # The key-to-screen latency tool under bench/e2e and the end-to-end scripts' key typer.
  libxtst-dev libxdamage-dev
  # Validators of the installed desktop files, the manual page and the package.
  desktop-file-utils appstream man-db lintian file
)
# The Debian package: its build tools, what its Build-Depends name for the
# tests it runs, and its checker.
package_packages=(
  debhelper dpkg-dev
  libgtest-dev libgmock-dev desktop-file-utils appstream man-db file lintian
)
# The browser build's packages: the compiler and the browser its tests run
# in. The machine's own node and npm are used where they are; Debian's npm
# cannot be installed beside another nodejs.
web_packages=(emscripten chromium)
command -v node >/dev/null || web_packages+=(nodejs)
command -v npm >/dev/null || web_packages+=(npm)

# The Windows build: the posix-threads mingw compilers, wine to run what they
# make, NSIS for the installer; dpkg-dev unpacks the source packages the
# Windows libraries are built from; GoogleTest's sources for the tests.
windows_packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libz-mingw-w64-dev
  wine wine64 nsis dpkg-dev googletest xvfb xdotool x11-utils python3 python3-pil
)

sets=("$@")
[ ${#sets[@]} -gt 0 ] || sets=(play)
packages=("${play_packages[@]}")
for set in "${sets[@]}"; do
  case "$set" in
    play) ;;
    test) packages+=("${test_packages[@]}") ;;
    web) packages+=("${web_packages[@]}") ;;
    package) packages+=("${package_packages[@]}") ;;
    windows) packages+=("${windows_packages[@]}") ;;
    *)
      echo "setup.sh: unknown package set '$set' (play, test, web, package, windows)" >&2
      exit 2
      ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
