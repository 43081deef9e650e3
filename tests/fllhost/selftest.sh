#!/usr/bin/env bash
# examples/selftest.prg, run by the real fllhost.exe as a user runs it from
# the package: Trovane.fll at the top of a folder, the self-test in its
# examples\ (and, second, a copy beside the library). Every check passes,
# and the checks it cannot make are exactly the SKIPs listed below. Then
# the same run with a broken library, a copy of Trovane.fll whose
# _TROVANE_GETSYSTEMINFO answers one unit in the last place more (the
# single-precision 0.001 it forms seconds with, a double in .rdata, has its
# lowest bit set): the self-test must say FAIL for that function, and only
# for it. And once with a copy that lacks a function. Then under
# --host-noise with three seeds, as the real host runs it (its own events
# and another program's activation at random moments): 0 failed, and every
# check of the run without noise still passes, or says why the noise left it
# undecided. And once with windows of its own over all of the main window's
# client area but a small hole, as docked windows and toolbars cover it in
# the host's development environment: the mouse checks find the hole.
# The exit code: 0 when nothing failed, 4 (the script RETURNed its number
# of FAILs) when something did. Quiet runs, by the word quiet after the
# script and by DO ... WITH .T. from another program whose PUBLIC variables
# have the self-test's names and whose _SCREEN.ScaleMode is foxels: only
# the FAIL and SKIP lines, the variables and the scale left as they were.
# A copy whose key presses and middle click never arrive: SKIPs that say
# so, no FAIL. A copy in which the host does not make one step of the main
# window: the FAILs say that the host is the likelier cause.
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

# Runs fllhost.exe with the arguments after the first three, which must
# end it with exit code <status>; its output in $out and in <name>.out,
# standard error in <name>.err.
run_fllhost() {
    local name=$1 expected=$2 status=0
    shift 2
    out=$("$WINE" "$EXE" "$@" 2>"$name.err") || status=$?
    out=${out//$'\r'/}
    printf '%s\n' "$out" >"$name.out"
    if [ "$status" != "$expected" ]; then
        fail "$*: fllhost.exe exited with $status, not $expected (stderr: $(cat "$name.err"))"
    fi
}

# Runs the self-test script with fllhost's options before it: it must end
# with exit code 0.
run_in() {
    local name=$1 script=$2
    shift 2
    run_fllhost "$name" 0 "$@" "$script"
}

# What Wine says its version is (wine-8.0 and the like): the self-test
# names it on its line of Windows.
WINE_VERSION=$("$WINE" --version | sed 's/^wine-//; s/ .*//')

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
    # Windows' own version and build (which Wine's prefix chooses), Wine's
    # version, and what OS() says.
    if ! grep -q -x -E "Windows: [0-9]+\.[0-9]+ build [0-9]+( .*)?, under Wine $(sed 's/\./\\./g' <<<"$WINE_VERSION") \(OS\(\) says Windows [0-9]+\.[0-9]+\)" <<<"$out"; then
        fail "$what: no line \"Windows: N.N build N, under Wine $WINE_VERSION (OS() says ...)\": $(grep '^Windows' <<<"$out")"
    fi
    # What checks the host rather than the library is told, not counted.
    local note
    for note in "own windows created" "_SCREEN.Left after the move" "_SCREEN.WindowState minimised" \
        "_SCREEN.WindowState restored" "the profile file deleted" "_TROVANE_GETWINDOWHWND(_SCREEN.Caption) is _SCREEN.HWnd"; do
        grep -q -x -F "NOTE $note: as expected; this checks the host, not the library: $(host_check_of "$note")" <<<"$out" ||
            fail "$what: no NOTE line \"$note: as expected; ...\""
    done
    if grep -q '^Error' <<<"$out"; then
        fail "$what: fllhost reported errors:"$'\n'"$(grep -A1 '^Error' <<<"$out")"
    fi
}

# What each check of the host says the host or Windows does there.
host_check_of() {
    case $1 in
        "own windows created") echo "Windows creates them" ;;
        "_SCREEN.Left after the move") echo "the host moves its main window" ;;
        "_SCREEN.WindowState minimised") echo "the host minimises its main window" ;;
        "_SCREEN.WindowState restored") echo "the host restores its main window" ;;
        "the profile file deleted") echo "the host deletes the file with ERASE" ;;
        *) echo "the host finds its main window by its caption" ;;
    esac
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
    run_fllhost "$SCRATCH/$name" 4 "$(windows_path "$SCRATCH/$name/examples/selftest.prg")"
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

# The names of the checks that passed in a run's output.
passed_names() {
    sed -n 's/^PASS //p' "$1"
}

# Under --host-noise=SEED in the package's layout: 0 failed, the noise said
# and at work, and each check that passed in the run without noise passes again or
# is a SKIP for what the noise did meanwhile (it ran what the action must
# not run, the keys may have gone to the other program, the main window was
# not in the foreground); no other SKIP than those and the run without noise's.
check_noise_run() {
    local seed=$1 name=$SCRATCH/noise$1
    run_in "$name" "$(windows_path "$SCRATCH/package/examples/selftest.prg")" "--host-noise=$seed"
    if grep -q '^FAIL' <<<"$out"; then
        fail "seed $seed: the self-test failed:"$'\n'"$(grep '^FAIL' <<<"$out")"
    fi
    if ! tail -n 1 <<<"$out" | grep -q -x '[1-9][0-9]* passed, 0 failed'; then
        fail "seed $seed: the last line is not \"N passed, 0 failed\": $(tail -n 1 <<<"$out")"
    fi
    if grep -q '^Error' <<<"$out"; then
        fail "seed $seed: fllhost reported errors:"$'\n'"$(grep -A1 '^Error' <<<"$out")"
    fi
    if ! head -n 1 "$name.err" | grep -q -x -F "fllhost: host noise with seed $seed (--host-noise=$seed repeats it)"; then
        fail "seed $seed: standard error does not begin with the seed: $(head -n 1 "$name.err")"
    fi
    if ! tail -n 1 "$name.err" | grep -q -E "^fllhost: host noise with seed $seed: [0-9]+ moments, [1-9][0-9]* host events? handed to the handlers, [1-9][0-9]* activations? taken"; then
        fail "seed $seed: the noise did not act: $(tail -n 1 "$name.err")"
    fi
    local noise_skip='(cannot be told apart|the main window is not in the foreground( \(.*\))?|another program took activation while the (keys were|click was) on (their|its) way.*so (they|it) may have gone to it)$'
    local check
    while IFS= read -r check; do
        grep -q -x -F "PASS $check" "$name.out" && continue
        grep -q -E "^SKIP $(sed 's/[][\\.*^$()+?{}|]/\\&/g' <<<"$check"): .*$noise_skip" "$name.out" && continue
        fail "seed $seed: \"$check\" neither passed nor was left undecided by the noise"
    done < <(passed_names "$SCRATCH/package.out")
    local skips
    skips=$(grep '^SKIP' "$name.out" | grep -v -x -F "$EXPECTED_SKIPS" | grep -v -E "$noise_skip")
    if [ -n "$skips" ]; then
        fail "seed $seed: other SKIPs:"$'\n'"$skips"
    fi
}
for seed in 1 2 3; do
    check_noise_run $seed
done

# Windows of its own over the main window's client area, all of it but a
# hole of 16 by 16 pixels around the point at 13/16 of its width and 14/16
# of its height (where the grid of 15 by 15 points has one), made by lines
# put in the self-test where it has the main window's handle. The mouse
# checks pass, on the point in the hole.
mkdir -p "$SCRATCH/covered/examples"
cp "$FLL" "$SCRATCH/covered/Trovane.fll"
COVER='hMain = _SCREEN.HWnd
DECLARE INTEGER GetClientRect IN user32 AS Cover_GetClientRect INTEGER hWnd, STRING @ lpRect
DECLARE INTEGER CreateWindowEx IN user32 AS Cover_CreateWindowEx ;
    INTEGER dwExStyle, STRING lpClassName, STRING lpWindowName, INTEGER dwStyle, ;
    INTEGER x, INTEGER y, INTEGER nWidth, INTEGER nHeight, ;
    INTEGER hWndParent, INTEGER hMenu, INTEGER hInstance, INTEGER lpParam
cCover = REPLICATE(CHR(0), 16)
= Cover_GetClientRect(hMain, @cCover)
nCoverWidth = CTOBIN(SUBSTR(cCover, 9, 4), "4RS")
nCoverHeight = CTOBIN(SUBSTR(cCover, 13, 4), "4RS")
nHoleX = INT(nCoverWidth * 13 / 16)
nHoleY = INT(nCoverHeight * 14 / 16)
= Cover_CreateWindowEx(0, "BUTTON", "", 0x50000000, 0, 0, nCoverWidth, nHoleY - 8, hMain, 0, 0, 0)
= Cover_CreateWindowEx(0, "BUTTON", "", 0x50000000, 0, nHoleY + 8, nCoverWidth, nCoverHeight, hMain, 0, 0, 0)
= Cover_CreateWindowEx(0, "BUTTON", "", 0x50000000, 0, nHoleY - 8, nHoleX - 8, 16, hMain, 0, 0, 0)
= Cover_CreateWindowEx(0, "BUTTON", "", 0x50000000, nHoleX + 8, nHoleY - 8, nCoverWidth, 16, hMain, 0, 0, 0)'
COVER=$COVER perl -pe 's/^hMain = _SCREEN\.HWnd$/$ENV{COVER}/ and $n++; END { die "no line hMain = _SCREEN.HWnd\n" unless $n == 1 }' \
    "$ROOT/examples/selftest.prg" >"$SCRATCH/covered/examples/selftest.prg" || fail "covered: could not make the copy"
run_in "$SCRATCH/covered" "$(windows_path "$SCRATCH/covered/examples/selftest.prg")"
check_good_run "covered" "$(windows_path "$SCRATCH/covered/Trovane.fll")"
grep -q -x -F "PASS _TROVANE_MOUSEPOSHOR is GetCursorPos's x" <<<"$out" ||
    fail "covered: no PASS _TROVANE_MOUSEPOSHOR is GetCursorPos's x"
grep -q -x -F "NOTE _TROVANE_MOUSEINWINDOW(_SCREEN.Caption) over it: as expected; this checks the host, not the library: the host finds its main window by its caption" <<<"$out" ||
    fail "covered: no NOTE _TROVANE_MOUSEINWINDOW(_SCREEN.Caption) over it: as expected"

# A quiet run: the lines before the checks, the SKIPs, the count; no PASS
# and no NOTE.
check_quiet_run() {
    local what=$1
    if grep -q -E '^(PASS|NOTE|FAIL)' <<<"$out"; then
        fail "$what: a quiet run printed PASS, NOTE or FAIL lines:"$'\n'"$(grep -E '^(PASS|NOTE|FAIL)' <<<"$out" | head -n 5)"
    fi
    if [ "$(grep '^SKIP' <<<"$out")" != "$EXPECTED_SKIPS" ]; then
        fail "$what: the SKIPs differ; expected:"$'\n'"$EXPECTED_SKIPS"$'\n'"got:"$'\n'"$(grep '^SKIP' <<<"$out")"
    fi
    if ! grep -q -x -F "(quiet: the FAIL and SKIP lines alone, then the count)" <<<"$out"; then
        fail "$what: no line that says the run is quiet"
    fi
}

# The word quiet after the script, as a command line hands it over.
run_fllhost "$SCRATCH/quiet" 0 "$(windows_path "$SCRATCH/package/examples/selftest.prg")" quiet
check_quiet_run "quiet"
tail -n 1 <<<"$out" | grep -q -x '[1-9][0-9]* passed, 0 failed' || fail "quiet: the last line is $(tail -n 1 <<<"$out")"

# DO ... WITH .T. from a program whose PUBLIC variables have names the
# self-test uses, with _SCREEN in foxels: they are as they were after it,
# and the moves and resizes (in pixels while it runs) pass.
run_fllhost "$SCRATCH/caller" 0 -e "SET LIBRARY TO" -e "PUBLIC hMain, cIni, nPassed, cEvents" \
    -e "hMain = [the caller's]" -e "cIni = ' own'" -e "nPassed = ' variables'" -e "cEvents = ' kept'" \
    -e "_SCREEN.ScaleMode = 0" -e "DO $(windows_path "$SCRATCH/package/examples/selftest.prg") WITH .T." \
    -e "? 'after it: ' + hMain + cIni + nPassed + cEvents + ', ScaleMode ' + TRANSFORM(_SCREEN.ScaleMode)"
check_quiet_run "called with DO ... WITH .T."
tail -n 2 <<<"$out" | head -n 1 | grep -q -x '[1-9][0-9]* passed, 0 failed' ||
    fail "called with DO ... WITH .T.: no line \"N passed, 0 failed\" before the caller's"
[ "$(tail -n 1 <<<"$out")" = "after it: the caller's own variables kept, ScaleMode 0" ] ||
    fail "called with DO ... WITH .T.: the caller's variables or scale changed: $(tail -n 1 <<<"$out")"

# A copy whose own key presses and middle click are lost (the calls that
# would send them send nothing): each check of that input is a SKIP that
# says it had not arrived within the bound, and nothing fails.
mkdir -p "$SCRATCH/lost/examples"
cp "$FLL" "$SCRATCH/lost/Trovane.fll"
perl -pe 's/= St_keybd_event\(/= LostInput(/ and $n++;
    s/_TROVANE_SETMOUSEEVENT\(MOUSE_MIDDLE(DOWN|UP), 0, 0\)/= LostInput(0, 0, 0, 0)/ and $n++;
    END { die "not 4 calls that send input, but $n\n" unless $n == 4;
          print "\nFUNCTION LostInput\nLPARAMETERS n1, n2, n3, n4\n    RETURN 0\nENDFUNC\n" }' \
    "$ROOT/examples/selftest.prg" >"$SCRATCH/lost/examples/selftest.prg" || fail "lost: could not make the copy"
run_in "$SCRATCH/lost" "$(windows_path "$SCRATCH/lost/examples/selftest.prg")"
grep -q '^FAIL' <<<"$out" && fail "lost: input that never arrived made FAILs:"$'\n'"$(grep '^FAIL' <<<"$out")"
lost_expected="SKIP the middle button on the frame: HideAllBands(1) runs before and after the frame's own handling: the click had not reached the main window after 1000 ms: late or lost (a loaded PC or a virtual machine; nothing ran meanwhile)
SKIP Alt pressed and released alone, twice: ActiMenu(1) runs twice: the keys had not all reached the main window after 1000 ms: late or lost (a loaded PC or a virtual machine; nothing ran meanwhile)
SKIP Alt with the Alt key switched off: ActiMenu(1) does not run: the keys had not all reached the main window after 1000 ms: late or lost (a loaded PC or a virtual machine; nothing ran meanwhile)
SKIP Alt after the release: no procedure runs: the keys had not all reached the main window after 1000 ms: late or lost (a loaded PC or a virtual machine; nothing ran meanwhile)"
if [ "$(grep '^SKIP' <<<"$out" | grep -v -x -F "$EXPECTED_SKIPS")" != "$lost_expected" ]; then
    fail "lost: the SKIPs differ from the three and, expected:"$'\n'"$lost_expected"$'\n'"got:"$'\n'"$(grep '^SKIP' <<<"$out")"
fi

# A copy in which the host does not move its main window down when
# _SCREEN.Top is set: the two FAILs of that step say that the host is the
# likelier cause, and exit code 4.
mkdir -p "$SCRATCH/unmoved/examples"
cp "$FLL" "$SCRATCH/unmoved/Trovane.fll"
perl -pe 's/^(\s*)_SCREEN\.Top = nScreenBefore \+ nBy$/$1* left out/ and $n++; END { die "no step of _SCREEN.Top\n" unless $n == 1 }' \
    "$ROOT/examples/selftest.prg" >"$SCRATCH/unmoved/examples/selftest.prg" || fail "unmoved: could not make the copy"
run_fllhost "$SCRATCH/unmoved" 4 "$(windows_path "$SCRATCH/unmoved/examples/selftest.prg")"
unmoved_fails=$(grep '^FAIL' <<<"$out")
if [ "$(sed 's/: got .*//' <<<"$unmoved_fails")" != "FAIL moved through _SCREEN.Top: HideAllBands() then MoveScreen() run
FAIL _TROVANE_GETWINDOWTOP after the move" ] ||
    [ "$(grep -c -E '; GetWindowRect says ([0-9]+) after \1 before: the host did not make the step of 10 \(likelier the host.s fault than the library.s\)$' <<<"$unmoved_fails")" != 2 ]; then
    fail "unmoved: expected two FAILs that name the host; got:"$'\n'"$unmoved_fails"
fi
tail -n 1 <<<"$out" | grep -q -x '[1-9][0-9]* passed, 2 failed' || fail "unmoved: the last line is $(tail -n 1 <<<"$out")"

if [ "$failed" != 0 ]; then
    echo "outputs in $SCRATCH/*.out"
fi
exit $failed
