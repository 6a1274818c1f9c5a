#!/usr/bin/env bash
# Fails, naming the include, when the game code leaves its layers:
# - a game folder includes one above it. From the bottom up: the records at
#   src/ itself (the well, the game's counters, the menu's state, the
#   screen), settings, render, rows, play, screens, replay, shell. src/program.h,
#   which holds every record, may include any folder's record headers;
# - a header that src/program.h includes declares a free function (those
#   headers hold records only: types and their own small methods);
# - a backend (src/platform/sdl, web, headless, os) includes game code.
set -euo pipefail
cd "$(dirname "$0")/../src"
layers=(settings render rows play screens replay shell)
failed=0
complain() {
  echo "$1" >&2
  failed=1
}
layer_of() {
  local i
  for i in "${!layers[@]}"; do [ "${layers[i]}" = "$1" ] && { echo "$((i + 1))"; return; }; done
  echo ""
}
game_include='"(settings|render|rows|play|screens|replay|shell)/[^"]*"'

for folder in */; do
  folder=${folder%/}
  [ "$folder" = platform ] || [ -n "$(layer_of "$folder")" ] ||
    complain "src/$folder: a folder the order of layers does not name"
done

while IFS= read -r file; do
  folder=${file%%/*}
  if [ "$folder" = "$file" ]; then
    [ "$file" = program.h ] && continue
    own=0
  else
    own=$(layer_of "$folder")
    [ -n "$own" ] || continue
  fi
  while IFS= read -r line; do
    target=$(sed -E 's/^[0-9]+:#include "([^/"]*)\/.*/\1/' <<<"$line")
    level=$(layer_of "$target")
    if [ -n "$level" ] && [ "$level" -gt "$own" ]; then
      complain "$file:${line%%:*}: includes ${line#*#include }, from a layer above ${folder/$file/src}"
    fi
  done < <(grep -nE "^#include $game_include" "$file" || true)
done < <(find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||' | grep -v '^platform/' | sort)

found=$(mktemp)
trap 'rm -f "$found"' EXIT
# A free function at namespace scope starts in the first column (namespaces
# are not indented); members and statements are.
for header in $(sed -nE 's/^#include "([^"]*)"/\1/p' program.h | grep -v '^platform/'); do
  grep -nE '^(template|inline |constexpr |static |\[\[)?[A-Za-z_][A-Za-z0-9_:<>,* &]* [*&]?[A-Za-z_][A-Za-z0-9_]*\(' \
    "$header" | grep -vE '^[0-9]+:(struct|class|enum|using|namespace|typedef|#)' |
    while IFS= read -r line; do
      echo "$header:${line%%:*}: a free function in a header of records: ${line#*:}"
    done >>"$found" || true
done
if [ -s "$found" ]; then
  cat "$found" >&2
  failed=1
fi

# Game code is every folder above and every header at src/ itself.
for backend in platform/sdl platform/web platform/headless platform/os; do
  [ -d "$backend" ] || continue
  while IFS= read -r hit; do
    header=$(sed -E 's/.*#include "([^"]*)".*/\1/' <<<"$hit")
    if grep -qE "^$game_include\$" <<<"\"$header\"" || { [[ $header != */* ]] && [ -f "$header" ]; }; then
      complain "$hit: a backend includes game code"
    fi
  done < <(grep -rnE '^#include "' "$backend" || true)
done

if [ "$failed" -ne 0 ]; then
  echo "layers: the above goes against the order of layers that the README's layout names" >&2
  exit 1
fi
echo "layers: $(find . -name '*.cpp' -o -name '*.h' | grep -vc '^./platform/') game files keep their order"
