#!/usr/bin/env bash
# The programs of a hardened build carry what the distribution's hardening
# flags give them: position-independent, relocations read-only and bound at
# start (relro, bind-now), the stack protector and fortified functions.
#
#   hardening_test.sh PROGRAM...
set -euo pipefail
command -v readelf >/dev/null || { echo "hardening_test: readelf is not installed"; exit 77; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
for program in "$@"; do
  name=$(basename "$program")
  readelf -h "$program" | grep -q "Type: *DYN" || fail "$name is not position-independent"
  readelf -lW "$program" | grep -q "GNU_RELRO" || fail "$name has no read-only relocations"
  readelf -dW "$program" | grep -Eq "\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW" ||
    fail "$name does not bind its symbols at start"
  symbols=$(readelf --dyn-syms -W "$program")
  grep -q "__stack_chk_fail" <<<"$symbols" || fail "$name has no stack protector"
  grep -Eq "__[a-z_]+_chk(@|$| )" <<<"$symbols" || fail "$name calls no fortified function"
done
[ "$failures" -eq 0 ] || exit 1
echo "hardening_test: $* hardened"
