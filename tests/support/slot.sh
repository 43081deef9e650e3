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
    SLOT_DIR="$1/$slot"
    export WINEPREFIX="$1/$slot/prefix"
    DISPLAY=$(cat "$1/$slot/display")
    export DISPLAY
    unset XAUTHORITY
}

# start_slot_session <wine>: makes sure that the slot's Wine session runs,
# started by a process of its own, before the test's program starts, and
# keeps it until the program (this shell's process, once it execs Wine) has
# ended.
#
# The first Wine process of a session starts Wine's own processes (wineboot,
# services, the driver hosts, the desktop), and on Unix they inherit its
# standard error. Were that the test's program, they would write into the
# test's output for as long as they live, which is past the program's end:
# the session's server ends them only after its last program, and CTest
# reads the output until its last writer is gone. Under Wine 10 a driver
# host (winedevice.exe, faulting in ntoskrnl.exe as it stops) was seen to
# print its "wine: Unhandled ..." there, after the program had passed and
# exited, failing its test. So a keeper, Wine's command interpreter reading
# commands from a pipe, starts the session with its output in the slot's
# wine.log: the program then joins a session whose own processes write
# there, and the test's output is the program's own, with any fault of the
# program or of a process it starts.
#
# The keeper's pipe is held by a watcher, not by the program (nor by
# anything the program starts), so nothing of the program's can keep the
# keeper, and with it the session, alive.
start_slot_session() {
    [ -n "${SLOT_DIR:-}" ] || return 0
    # The slot's previous session may be ending just as this one starts: its
    # server, left with no program, shuts down and resets the keeper's
    # connection ("wine client error: ... Connection reset by peer"). Then
    # the keeper is started again once that server has gone.
    local try
    for try in 1 2 3; do
        start_slot_keeper "$1" && return 0
        wineserver -w 2>/dev/null || sleep 1
    done
    echo "the Wine session of slot $SLOT_DIR did not start; its output:" >&2
    tail -n 20 "$SLOT_DIR/wine.log" >&2
    exit 1
}

# start_slot_keeper <wine>: one try of start_slot_session; fails, leaving
# nothing running, when the keeper ended before it said it was ready.
start_slot_keeper() {
    local wine=$1 program=$$ log="$SLOT_DIR/wine.log" pipe="$SLOT_DIR/keeper.$$"
    # What the keeper says when it runs, unique in the slot's log.
    local ready="session ready for $$ at $(date +%s%N)"
    rm -f "$pipe"
    mkfifo "$pipe" || exit 1
    "$wine" cmd /q /k <"$pipe" >>"$log" 2>&1 &
    local keeper=$!
    (
        # Opening the pipe waits for the keeper to open its end.
        exec 3>"$pipe"
        rm -f "$pipe"
        echo "echo $ready" >&3
        while kill -0 "$program" 2>/dev/null; do sleep 0.2; done
    ) </dev/null >>"$log" 2>&1 &
    local watcher=$!
    # The keeper says it once Wine has started the session's own processes
    # and run it: in a fresh session, after wineboot.
    local tries=0
    until grep -q -F "$ready" "$log" 2>/dev/null; do
        if ! kill -0 "$keeper" 2>/dev/null || [ $((tries += 1)) -gt 1200 ]; then
            kill "$keeper" "$watcher" 2>/dev/null
            rm -f "$pipe"
            return 1
        fi
        sleep 0.05
    done
}
