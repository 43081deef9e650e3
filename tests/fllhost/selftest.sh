#!/usr/bin/env bash
# examples/selftest.prg, run by the real fllhost.exe as a user runs it from
# the package: Trovane.fll at the top of a folder, the self-test in its
# examples\ (and, second, a copy beside the library). Every check passes,
# and the checks it cannot make are exactly the SKIPs listed below. Then
# the same run with a broken library, a copy of Trovane.fll whose
# _TROVANE_GETSYSTEMINFO answers one unit in the last place more (the
# single-precision 0.001 it forms seconds with, a double in .rdata, has its
# lowest bit set): the self-test must say FAIL for that function, and only
# for it. And once with a copy that lacks a function.
#   selftest.sh <wine> <fllhost.exe> <source root> <Trovane.fll> <scratch folder> <version>
set -u
WINE=$1
EXE=$2
ROOT=$3
FLL=$4
SCRATCH=$5
VERSION=$6

# What the self-test cannot do here without a person or other programs,
# in the order it says so.
EXPECTED_SKIPS='SKIP system colours and non-client metrics changed: changing them reaches every program'"'"'s windows
SKIP the application deactivated: it takes another program'"'"'s window
SKIP host events 9, 11, 13, 15 and 17: they come from the host'"'"'s own event stream, which host code cannot drive'

failed=0
fail() {
    echo "$1"
    failed=1
}

# Lays out a folder and runs the self-test there; its output in $out.
run_in() {
    local folder=$1 script=$2 status=0
    out=$("$WINE" "$EXE" "$script" 2>"$folder.err") || status=$?
    printf '%s\n' "$out" >"$folder.out"
    if [ "$status" != 0 ]; then
        fail "$script: fllhost.exe exited with $status (stderr: $(cat "$folder.err"))"
    fi
}

# The checks of a run with the real library.
check_good_run() {
    local what=$1 library=$2
    if grep -q '^FAIL' <<<"$out"; then
        fail "$what: the self-test failed:"$'\n'"$(grep '^FAIL' <<<"$out")"
    fi
    if [ "$(grep '^SKIP' <<<"$out")" != "$EXPECTED_SKIPS" ]; then
        fail "$what: the SKIPs differ; expected:"$'\n'"$EXPECTED_SKIPS"$'\n'"got:"$'\n'"$(grep '^SKIP' <<<"$out")"
    fi
    if ! tail -n 1 <<<"$out" | grep -q -x '[1-9][0-9]* passed, 0 failed'; then
        fail "$what: the last line is not \"N passed, 0 failed\": $(tail -n 1 <<<"$out")"
    fi
    if ! grep -q -x -F "library: $library" <<<"$out"; then
        fail "$what: no line \"library: $library\""
    fi
    # The host line says which host ran it: fllhost names itself there.
    if ! grep -q -x -F "host: Visual FoxPro 09.00.0000.7423 for Windows [fllhost $VERSION]" <<<"$out"; then
        fail "$what: no line \"host: ... [fllhost $VERSION]\""
    fi
    if ! grep -q -x -F "library file version: $VERSION.0" <<<"$out"; then
        fail "$what: no line \"library file version: $VERSION.0\""
    fi
    if grep -q '^Error' <<<"$out"; then
        fail "$what: fllhost reported errors:"$'\n'"$(grep -A1 '^Error' <<<"$out")"
    fi
}

# Windows' name of a Linux path (drive Z: is the root).
windows_path() {
    printf 'Z:%s' "${1//\//\\}"
}

rm -rf "$SCRATCH"
mkdir -p "$SCRATCH/package/examples" "$SCRATCH/beside"
SCRATCH=$(cd "$SCRATCH" && pwd)

cp "$FLL" "$SCRATCH/package/Trovane.fll"
cp "$ROOT/examples/selftest.prg" "$SCRATCH/package/examples/"
run_in "$SCRATCH/package" "$(windows_path "$SCRATCH/package/examples/selftest.prg")"
check_good_run "the package's layout" "$(windows_path "$SCRATCH/package/Trovane.fll")"

cp "$FLL" "$ROOT/examples/selftest.prg" "$SCRATCH/beside/"
run_in "$SCRATCH/beside" "$(windows_path "$SCRATCH/beside/selftest.prg")"
check_good_run "beside the library" "$(windows_path "$SCRATCH/beside/Trovane.fll")"

# A broken copy of the library in the package's layout: the bytes that
# the Perl pattern $2 matches (exactly once) replaced by $3. The self-test
# must print exactly one FAIL, the line $4 up to where the sed expression
# $5 cuts it, and end with "N passed, 1 failed".
check_broken_run() {
    local name=$1 from=$2 to=$3 expected=$4 cut=$5
    mkdir -p "$SCRATCH/$name/examples"
    cp "$ROOT/examples/selftest.prg" "$SCRATCH/$name/examples/"
    FROM=$from TO=$to perl -0777 -pe '
        BEGIN { $to = eval qq("$ENV{TO}") }
        my $count = () = /$ENV{FROM}/g;
        die "the bytes to change are in the library $count times, not once\n" unless $count == 1;
        s/$ENV{FROM}/$to/;
    ' "$FLL" >"$SCRATCH/$name/Trovane.fll" || fail "$name: could not make the copy"
    run_in "$SCRATCH/$name" "$(windows_path "$SCRATCH/$name/examples/selftest.prg")"
    if [ "$(grep '^FAIL' <<<"$out" | sed "$cut")" != "$expected" ]; then
        fail "$name: expected one FAIL, \"$expected\"; got:"$'\n'"$(grep '^FAIL' <<<"$out")"
    fi
    if ! tail -n 1 <<<"$out" | grep -q -x '[1-9][0-9]* passed, 1 failed'; then
        fail "$name: the last line is not \"N passed, 1 failed\": $(tail -n 1 <<<"$out")"
    fi
}

# The one double 0.0010000000474974513 (00 00 00 E0 4D 62 50 3F) becomes
# the next one up: _TROVANE_GETSYSTEMINFO is off in its last bit.
check_broken_run broken '\x00\x00\x00\xE0\x4D\x62\x50\x3F' '\x01\x00\x00\xE0\x4D\x62\x50\x3F' \
    "FAIL _TROVANE_GETSYSTEMINFO: the menu delay of 400 ms in seconds" 's/: got .*//'

# A library without one of its functions (an old build, say): the table
# names _TROVANE_MOUSEPOSHOR as _TROVANE_MOUSEPOSHOX. The call is an error,
# which the self-test reports as a FAIL of that part; the other parts
# still run.
check_broken_run lacking '_TROVANE_MOUSEPOSHOR\x00' '_TROVANE_MOUSEPOSHOX\x00' \
    "FAIL the mouse functions ran to its end: got error 1" 's/ in line .*//'

if [ "$failed" != 0 ]; then
    echo "outputs in $SCRATCH/*.out"
fi
exit $failed
