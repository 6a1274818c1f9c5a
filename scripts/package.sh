#!/usr/bin/env bash
# Builds the Debian package of Molvex from its source package (debian/):
# dpkg-buildpackage on a copy of the source tree in build/package, so that
# the package is built from scratch, its tests run (DEB_BUILD_OPTIONS=nocheck
# leaves them out) and the results stay in build/package. Prints the
# package's path; with --lintian, also what lintian says about it.
#
#   scripts/package.sh [--lintian]
#
# Install it with: sudo apt-get install ./build/package/molvex_<version>_<arch>.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" package
cd "$root"

out=$root/build/package
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
source_copy=$out/molvex-$version
# Only what this script made before is removed: its copy and its results.
rm -rf "$source_copy"
rm -f "$out"/molvex_"$version"_* "$out"/molvex-dbgsym_"$version"_*
mkdir -p "$source_copy"
# The project's files as they stand: in a git checkout those git knows (so
# nothing a run left beside them goes in), else the whole tree but builds.
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git -C "$root" ls-files -z --cached | tar -C "$root" --null --ignore-failed-read -T - -cf - |
    tar -C "$source_copy" -xf -
else
  tar -C "$root" --exclude=./build --exclude=./tests/web/node_modules -cf - . |
    tar -C "$source_copy" -xf -
fi
# As many jobs as the machine has processors, at most eight.
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$jobs"
(cd "$source_copy" && dpkg-buildpackage -us -uc -b >"$out/build.log" 2>&1) || {
  tail -n 40 "$out/build.log" >&2
  echo "package.sh: dpkg-buildpackage failed; the whole log is $out/build.log" >&2
  exit 1
}
deb=$(ls "$out"/molvex_"$version"_*.deb)
echo "$deb"
if [ "${1:-}" = "--lintian" ]; then
  lintian -EvIL +pedantic "$deb" || true
fi
