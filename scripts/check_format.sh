#!/usr/bin/env bash
# Fails, showing the differences, when a tracked C++ file is not formatted as
# the repository's .clang-format says. `clang-format-14 -i FILE` fixes one.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
# One run over every file, then the names of those it complains about.
mapfile -t unformatted < <(clang-format-14 --style=file --dry-run "${files[@]}" 2>&1 |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ ${#unformatted[@]} -eq 0 ]; then
  echo "formatting: ${#files[@]} files clean"
  exit 0
fi
for file in "${unformatted[@]}"; do
  clang-format-14 --style=file "$file" | diff -u --label "$file" --label "$file (clang-format-14)" "$file" - || true
done
echo "formatting: ${#unformatted[@]} files differ (clang-format-14 -i FILE fixes one)" >&2
exit 1
