#!/usr/bin/env bash
# Builds the Debian package of Molvex: a release build for /usr in
# build/package, then cpack. Prints the package's path; with --lintian, also
# what lintian says about it.
#
#   scripts/package.sh [--lintian]
#
# Install it with: sudo apt-get install ./build/package/molvex_<version>_<arch>.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" play
cd "$root"

cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DBUILD_TESTING=OFF -DMOLVEX_BENCHMARKS=OFF -DMOLVEX_INSTRUMENT=OFF >/dev/null
cmake --build build/package -j "$(nproc)"
rm -f build/package/molvex_*.deb
(cd build/package && cpack -G DEB >/dev/null)
deb=$(ls build/package/molvex_*.deb)
echo "$deb"
if [ "${1:-}" = "--lintian" ]; then
  lintian --info "$deb" || true
fi
