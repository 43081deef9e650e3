#!/usr/bin/env bash
# Builds everything and runs the whole test suite under Wine and Xvfb.
#   ./test.sh [ctest options]            under this machine's Wine (Debian 12: Wine 8)
#   ./test.sh --wine10 [ctest options]   the same test executables under Wine 10,
#                                        from a root kept in build/wine10
# Every line of CTest's report starts with the Wine that ran it, such as
# [wine-8.0] or [wine-10.0].
# Tests run side by side, each in a slot of its own (scripts/slots.sh): as
# many slots as CTest runs tests at once (-j N, or the processors this run
# may use).
source "$(dirname "$0")/scripts/setup.sh"
source "$ROOT/scripts/slots.sh"

inside=()
master=$WINEPREFIX
slots_on_disk=$BUILD/slots
wine_inf=/usr/share/wine/wine.inf
if [ "${1:-}" = "--wine10" ]; then
    shift
    source "$ROOT/scripts/wine10.sh"
    prepare_wine10
    inside=(in_wine10)
    master=$WINE10_PREFIX
    slots_on_disk=$WINE10_SLOTS
    wine_inf=$WINE10_ROOT/usr/share/wine/wine.inf
    # Inside the root, the Wine 10 prefix is updated by Wine 10.
    update_prefix() { in_wine10 sh -c 'wineboot -u >/dev/null 2>&1; wineserver -w'; }
fi

build_all
cd "$BUILD"
slots=$(slot_count "$@")
make_slots "$master" "$slots_on_disk" "$slots" "$wine_inf"
wine_name=$("${inside[@]}" wine --version | sed 's/ .*//')
log "running the tests under $wine_name, $slots side by side"
# The slots are in build/slots as the tests see them (for Wine 10 the root
# binds its own slots there).
"${inside[@]}" "$ROOT/scripts/with_slots.sh" "$BUILD/slots" "$slots" \
    ctest --output-on-failure --no-tests=error -j "$slots" \
    --resource-spec-file "$BUILD/slots/resources.json" "$@" \
    2> >(grep -v -E "$X_DISPLAY_GONE" >&2) | sed -u "s/^/[$wine_name] /"
