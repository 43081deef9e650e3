# Sourced by the programs that run a test's Wine (build/slot_wine, and the
# tests that run ./fllhost): enter_slot <slots folder> points WINEPREFIX and
# DISPLAY at the prefix and display of the slot that CTest gave the test
# (scripts/slots.sh, scripts/with_slots.sh). CTest names it in
# CTEST_RESOURCE_GROUP_0_SLOT as "id:<slot>,slots:1". Under ./test.sh
# (TROVANE_SLOTS_OFFERED set) a test without a slot is an error of its
# CMakeLists.txt, said at once; elsewhere (a program run by hand) the
# prefix and display it was given are kept.
enter_slot() {
    local slot=${CTEST_RESOURCE_GROUP_0_SLOT:-}
    if [ -z "$slot" ]; then
        [ -z "${TROVANE_SLOTS_OFFERED:-}" ] && return 0
        echo "this test asked for no slot: add it with trovane_add_test, or give it trovane_in_slot (tests/CMakeLists.txt)" >&2
        exit 1
    fi
    slot=${slot#id:}
    slot=${slot%%,*}
    if [ ! -f "$1/$slot/display" ]; then
        echo "slot $slot has no display in $1 (run the suite with ./test.sh)" >&2
        exit 1
    fi
    export WINEPREFIX="$1/$slot/prefix"
    DISPLAY=$(cat "$1/$slot/display")
    export DISPLAY
    unset XAUTHORITY
}
