#!/usr/bin/env bash
# ./fllhost on a private display (no DISPLAY set): what it writes on
# standard error is exactly fllhost.exe's own, all of it there when the
# wrapper returns, and none of Wine's remarks about the display going away;
# with both streams in one file, the note on the library loaded comes first,
# at the start of its own line, and the script's output after it.
#   wrapper_output.sh <source root> <scratch folder>
set -u
ROOT=$1
SCRATCH=$2
mkdir -p "$SCRATCH"
# The prefix of this test's slot, and a lock of this test's own (./test.sh
# holds the project prefix's lock itself), so that the wrapper ends the
# slot's server after its run.
. "$ROOT/tests/support/slot.sh"
enter_slot "$ROOT/build/slots"
export FLLHOST_PREFIX="$WINEPREFIX"
export FLLHOST_LOCK="$SCRATCH/wrapper.lock"
failed=0

# check <name> <expected stdout> <expected stderr> <arguments...>
check() {
    local name=$1 out=$2 err=$3
    shift 3
    env -u DISPLAY "$ROOT/fllhost" "$@" >"$SCRATCH/$name.out" 2>"$SCRATCH/$name.err"
    # Read at once: a line that comes after the wrapper returned is a fault.
    local got_out got_err
    got_out=$(cat "$SCRATCH/$name.out")
    got_err=$(cat "$SCRATCH/$name.err")
    if [ "$got_out" != "$out" ] || [ "$got_err" != "$err" ]; then
        printf '%s: expected stdout [%s] stderr [%s]\n  got stdout [%s] stderr [%s]\n' \
            "$name" "$out" "$err" "$got_out" "$got_err"
        failed=1
    fi
}

# The library that a script without SET LIBRARY gets, as Wine names it.
default_library="Z:$(printf '%s' "$ROOT/build/Trovane.fll" | tr / '\\')"
for run in 1 2 3; do
    check "one_liner$run" "         1" "fllhost: no SET LIBRARY: loaded $default_library" -e "? 1"
    check "missing$run" "" "fllhost: cannot read no_such_script.prg: no such file" no_such_script.prg
done
# check_merged <name> <expected output, both streams> <arguments...>
check_merged() {
    local name=$1 expected=$2
    shift 2
    env -u DISPLAY "$ROOT/fllhost" "$@" >"$SCRATCH/$name.both" 2>&1
    local got
    got=$(cat "$SCRATCH/$name.both")
    if [ "$got" != "$expected" ]; then
        printf '%s: expected both streams [%s]\n  got [%s]\n' "$name" "$expected" "$got"
        failed=1
    fi
}

# The note is written before the script runs; the script's first line is
# still open (its break comes with the next ? or at the end) when the second
# statement runs at once.
for run in 1 2 3 4 5; do
    check_merged "merged$run" "fllhost: no SET LIBRARY: loaded $default_library
abc
def" -e "?? 'abc'" -e "? 'def'"
done
exit $failed
