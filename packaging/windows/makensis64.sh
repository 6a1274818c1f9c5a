#!/bin/sh
# makensis for a 64-bit installer: Debian's makes a 32-bit one unless told
# otherwise, which a 64-bit-only wine (or Windows without its 32-bit part)
# cannot start. CPack runs this in its place.
exec makensis "-XTarget amd64-unicode" "$@"
