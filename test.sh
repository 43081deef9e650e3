#!/usr/bin/env bash
# Builds everything and runs the whole test suite under Wine and Xvfb.
#   ./test.sh [ctest options]            under this machine's Wine (Debian 12: Wine 8)
#   ./test.sh --wine10 [ctest options]   the same test executables under Wine 10,
#                                        from a root kept in build/wine10
# Every line of CTest's report starts with the Wine that ran it, such as
# [wine-8.0] or [wine-10.0].
source "$(dirname "$0")/scripts/setup.sh"

run=(with_display)
inside=()
if [ "${1:-}" = "--wine10" ]; then
    shift
    source "$ROOT/scripts/wine10.sh"
    prepare_wine10
    run=(with_wine10_display)
    inside=(in_wine10)
fi

build_all
cd "$BUILD"
wine_name=$("${inside[@]}" wine --version | sed 's/ .*//')
log "running the tests under $wine_name"
"${run[@]}" ctest --output-on-failure --no-tests=error -j "$(nproc)" "$@" 2>&1 | sed -u "s/^/[$wine_name] /"
