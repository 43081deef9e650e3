#!/usr/bin/env bash
# Runs a command (CTest) with the slots of scripts/slots.sh ready: an Xvfb
# display for each slot, its number in <slots folder>/<slot>/display, and
# CTest's resource file <slots folder>/resources.json that offers the
# slots. Afterwards each slot's Wine server is ended while its display is
# still there, then the displays. test.sh runs it outside for Wine 8 and
# inside the Wine 10 root for Wine 10 (which has its own Xvfb).
#   with_slots.sh <slots folder> <count> <command...>
set -uo pipefail
SLOTS=$1
COUNT=$2
shift 2

servers=()
finish() {
    local slot
    for ((slot = 0; slot < COUNT; slot++)); do
        WINEPREFIX="$SLOTS/$slot/prefix" wineserver -k 2>/dev/null || true
    done
    [ ${#servers[@]} -gt 0 ] && kill "${servers[@]}" 2>/dev/null
    wait 2>/dev/null
}
trap finish EXIT
trap 'exit 130' INT TERM

# Each server picks a display number that is free (-displayfd), so that
# runs of other worktrees on this machine never collide with these. No
# -auth: the display takes local connections only (-nolisten tcp).
for ((slot = 0; slot < COUNT; slot++)); do
    : >"$SLOTS/$slot/display.fd"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
        3>"$SLOTS/$slot/display.fd" 2>"$SLOTS/$slot/xvfb.log" &
    servers+=($!)
done
for ((slot = 0; slot < COUNT; slot++)); do
    # The number comes with a line break once the server takes connections.
    tries=0
    until [ -s "$SLOTS/$slot/display.fd" ] && [ -z "$(tail -c 1 "$SLOTS/$slot/display.fd")" ]; do
        if ! kill -0 "${servers[$slot]}" 2>/dev/null || [ $((tries += 1)) -gt 300 ]; then
            echo "with_slots.sh: the display of slot $slot did not start:" >&2
            cat "$SLOTS/$slot/xvfb.log" >&2
            exit 1
        fi
        sleep 0.1
    done
    echo ":$(cat "$SLOTS/$slot/display.fd")" >"$SLOTS/$slot/display"
done

{
    printf '{"version": {"major": 1, "minor": 0}, "local": [{"slot": ['
    for ((slot = 0; slot < COUNT; slot++)); do
        [ "$slot" -gt 0 ] && printf ', '
        printf '{"id": "%d", "slots": 1}' "$slot"
    done
    printf ']}]}\n'
} >"$SLOTS/resources.json"

# A test that asked for no slot fails (tests/support/slot.sh) rather than
# share the project's prefix with nothing to keep it apart.
unset DISPLAY XAUTHORITY
export TROVANE_SLOTS_OFFERED=1
"$@"
