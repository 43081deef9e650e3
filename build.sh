#!/usr/bin/env bash
# Builds build/Trovane.fll (and the host stand-in, tests and benchmarks) and
# shows the library answering in the host stand-in.
source "$(dirname "$0")/scripts/setup.sh"
build_all

log "exports and imports of build/Trovane.fll"
i686-w64-mingw32-objdump -p "$BUILD/Trovane.fll" | sed -n -e '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' -e '/DLL Name/p'

log "the demo, run by fllhost in the host stand-in"
with_display "$ROOT/fllhost" "$ROOT/examples/demo.prg"
