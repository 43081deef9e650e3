#!/usr/bin/env bash
# Three ./fllhost runs started at once on the same prefix and display: each
# must see its own Alt press run _Trovane_ActiMenu(1), as a run alone does.
# The runs wait their turn for the prefix; those that wait say so once on
# standard error, and nothing else appears there but the library loaded.
#   parallel_runs.sh <source root> <scratch folder>
set -u
ROOT=$1
SCRATCH=$2
mkdir -p "$SCRATCH"
# The prefix and display of this test's slot, and a lock of this test's own:
# ./test.sh holds the project prefix's lock itself while CTest runs.
. "$ROOT/tests/support/slot.sh"
enter_slot "$ROOT/build/slots"
export FLLHOST_PREFIX="$WINEPREFIX"
export FLLHOST_LOCK="$SCRATCH/parallel.lock"
for run in 1 2 3; do
    "$ROOT/fllhost" "$ROOT/tests/fllhost/fixtures/press_alt.prg" \
        >"$SCRATCH/run$run.out" 2>"$SCRATCH/run$run.err" &
done
wait
failed=0
for run in 1 2 3; do
    if [ "$(cat "$SCRATCH/run$run.out")" != "_Trovane_ActiMenu(1)" ]; then
        echo "run $run printed, instead of _Trovane_ActiMenu(1):"
        cat "$SCRATCH/run$run.out"
        failed=1
    fi
    if grep -v -x -e "fllhost: waiting for the other run that uses build/wineprefix to end" \
        -e "fllhost: no SET LIBRARY: loaded .*\\\\Trovane\.fll" "$SCRATCH/run$run.err"; then
        echo "run $run wrote the lines above on standard error"
        failed=1
    fi
done
exit $failed
