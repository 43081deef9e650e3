#!/usr/bin/env bash
# Builds build/Trovane.fll (and the host stand-in, tests and benchmarks),
# lays out the release package in dist/ and shows the library answering in
# the host stand-in.
#   ./build.sh --verify PATH/Trovane.fll   builds the library again from this
#       source in a temporary folder and says whether PATH/Trovane.fll is
#       bit for bit the same (exit 0) or not (exit 1).
source "$(dirname "$0")/scripts/setup.sh"
source "$ROOT/scripts/release.sh"

if [ "${1:-}" = "--verify" ]; then
    [ $# -eq 2 ] || { echo "usage: ./build.sh --verify PATH/Trovane.fll" >&2; exit 2; }
    verify_library "$2"
    exit
fi

build_all
make_package

log "exports and imports of build/Trovane.fll"
i686-w64-mingw32-objdump -p "$BUILD/Trovane.fll" | sed -n -e '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' -e '/DLL Name/p'

log "the demo, run by fllhost in the host stand-in"
with_display "$ROOT/fllhost" "$ROOT/examples/demo.prg"
