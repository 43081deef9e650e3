#!/usr/bin/env bash
# fllhost --host-noise[=SEED]: the host's own doings, drawn from a seed.
# fixtures/noise_watch.prg notes what the library runs for them while its
# handler and the main window's notifications are on. With a seed, host
# events (HideAllBands(1), HideAllBands(2)) and another program's taking
# and giving back of activation (HideAllBands(), ActivateScreen()) reach
# the script, the same in every run with that seed, otherwise with
# another; the seed is said first on standard error and the noise's count
# last. Without a seed one is chosen, said, and repeats the run. Without
# the option nothing comes. A seed that is no whole number of 32 bits is
# refused before anything runs.
#   host_noise.sh <wine> <fllhost.exe> <source root> <scratch folder>
set -u
WINE=$1
EXE=$2
ROOT=$3
SCRATCH=$4
rm -rf "$SCRATCH"
mkdir -p "$SCRATCH"
failed=0
fail() {
    echo "$1"
    failed=1
}

SCRIPT="Z:$(printf '%s' "$ROOT/tests/fllhost/fixtures/noise_watch.prg" | tr / '\\')"

# run <name> <arguments...>: stdout in $SCRATCH/<name>.out, stderr in .err
# (both without CR), the exit code in $status.
run() {
    local name=$1
    shift
    status=0
    "$WINE" "$EXE" "$@" >"$SCRATCH/$name.raw" 2>"$SCRATCH/$name.rawerr" || status=$?
    tr -d '\r' <"$SCRATCH/$name.raw" >"$SCRATCH/$name.out"
    tr -d '\r' <"$SCRATCH/$name.rawerr" >"$SCRATCH/$name.err"
}

# The run with seed 7: what reached the script, and standard error's first
# and last lines.
check_seeded_run() {
    local name=$1 seed=$2
    [ "$status" = 0 ] || fail "$name: exit code $status"
    local first last
    first=$(head -n 1 "$SCRATCH/$name.err")
    last=$(tail -n 1 "$SCRATCH/$name.err")
    [ "$first" = "fllhost: host noise with seed $seed (--host-noise=$seed repeats it)" ] ||
        fail "$name: the first line of standard error is \"$first\""
    [[ $last =~ ^fllhost:\ host\ noise\ with\ seed\ $seed:\ [0-9]+\ moments,\ [1-9][0-9]*\ host\ events?\ handed\ to\ the\ handlers,\ [1-9][0-9]*\ activations?\ taken\ by\ another\ program\ and\ given\ back$ ]] ||
        fail "$name: the last line of standard error is \"$last\""
}

run quiet "$SCRIPT"
[ "$(cat "$SCRATCH/quiet.out")" = "ran: " ] || fail "without --host-noise something ran: $(cat "$SCRATCH/quiet.out")"

run seven "--host-noise=7" "$SCRIPT"
check_seeded_run seven 7
for ran in 'HideAllBands(1) ' 'HideAllBands(2) ' 'HideAllBands() ' 'ActivateScreen() '; do
    grep -q -F "$ran" "$SCRATCH/seven.out" || fail "seed 7: $ran did not run: $(cat "$SCRATCH/seven.out")"
done
run seven_again "--host-noise=7" "$SCRIPT"
check_seeded_run seven_again 7
cmp -s "$SCRATCH/seven.out" "$SCRATCH/seven_again.out" ||
    fail "seed 7 twice, not the same:"$'\n'"$(cat "$SCRATCH/seven.out")"$'\n'"$(cat "$SCRATCH/seven_again.out")"
[ "$(tail -n 1 "$SCRATCH/seven.err")" = "$(tail -n 1 "$SCRATCH/seven_again.err")" ] ||
    fail "seed 7 twice, other counts: $(tail -n 1 "$SCRATCH/seven.err") / $(tail -n 1 "$SCRATCH/seven_again.err")"

run eight "--host-noise=8" "$SCRIPT"
check_seeded_run eight 8
cmp -s "$SCRATCH/seven.out" "$SCRATCH/eight.out" && fail "seeds 7 and 8 gave the same: $(cat "$SCRATCH/eight.out")"

# Without a seed: the one said repeats the run.
run chosen "--host-noise" "$SCRIPT"
chosen=$(head -n 1 "$SCRATCH/chosen.err" | sed -n 's/^fllhost: host noise with seed \([0-9]*\) (--host-noise=\1 repeats it)$/\1/p')
if [ -z "$chosen" ]; then
    fail "--host-noise without a seed: the first line of standard error is \"$(head -n 1 "$SCRATCH/chosen.err")\""
else
    run repeated "--host-noise=$chosen" "$SCRIPT"
    cmp -s "$SCRATCH/chosen.out" "$SCRATCH/repeated.out" ||
        fail "the chosen seed $chosen did not repeat the run:"$'\n'"$(cat "$SCRATCH/chosen.out")"$'\n'"$(cat "$SCRATCH/repeated.out")"
fi

for bad in "" abc 4294967296 -1 12x 99999999999; do
    run bad "--host-noise=$bad" "$SCRIPT"
    expected="fllhost: --host-noise=SEED takes a whole number from 0 to 4294967295, not \"$bad\""
    [ "$status" = 2 ] && [ "$(cat "$SCRATCH/bad.err")" = "$expected" ] && [ ! -s "$SCRATCH/bad.out" ] ||
        fail "--host-noise=$bad: exit code $status, stdout \"$(cat "$SCRATCH/bad.out")\", stderr \"$(cat "$SCRATCH/bad.err")\""
done
run largest "--host-noise=4294967295" -e "? 1"
[ "$status" = 0 ] && head -n 1 "$SCRATCH/largest.err" | grep -q -x -F "fllhost: host noise with seed 4294967295 (--host-noise=4294967295 repeats it)" ||
    fail "--host-noise=4294967295: exit code $status, stderr \"$(cat "$SCRATCH/largest.err")\""

run help --help
grep -q '^  --host-noise\[=SEED\]  act as the real host does by itself' "$SCRATCH/help.out" ||
    fail "--help has no line for --host-noise[=SEED]"

if [ "$failed" != 0 ]; then
    echo "outputs in $SCRATCH"
fi
exit $failed
