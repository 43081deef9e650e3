#!/usr/bin/env bash
# Builds everything and runs the whole test suite under Wine and Xvfb.
source "$(dirname "$0")/scripts/setup.sh"
build_all
cd "$BUILD"
log "running the tests"
with_display ctest --output-on-failure -j "$(nproc)" "$@"
