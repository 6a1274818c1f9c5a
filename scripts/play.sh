#!/usr/bin/env bash
# Sets up, builds and starts the game. HIGH.MLV is kept in the current directory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" play
cmake --preset release -S "$root" >/dev/null
cmake --build "$root/build/release" --target molvex
exec "$root/build/release/molvex"
