#!/usr/bin/env bash
# Builds everything and runs the benchmark program under Wine and Xvfb: each
# scenario's figures, its goal and whether it is met. Names of scenarios
# (dispatch, mainwindow, keyboard, handles, footprint) pick some of them.
source "$(dirname "$0")/scripts/setup.sh"
build_all
log "imports of build/Trovane.fll (objdump)"
i686-w64-mingw32-objdump -p "$BUILD/Trovane.fll" | sed -n -e 's/^\s*DLL Name: /  /p'
cd "$BUILD"
log "running the benchmarks"
with_display wine "$BUILD/trovane_bench.exe" "$@"
