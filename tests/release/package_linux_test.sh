#!/usr/bin/env bash
# The package's README, followed on Linux as a user with nothing but the
# package follows it: its section "On Linux" run as it is written, from a
# copy of the package (the folder the zip holds, laid out by the build), in
# a Wine prefix of its own made by those commands, with no display of the
# caller's and none of the test suite's Wine settings.
#   - the packages it names are Debian's (checked where dpkg knows Wine's);
#   - the setting and the run: the self-test passes, its SKIPs are the three
#     it always has, the exit code echoed is 0;
#   - the run alone, in another new prefix without the setting: the one
#     SKIP more is the click on the frame, and it names the README's command.
#   package_linux_test.sh <folder holding Trovane-<version>/> <scratch folder>
set -u
LAID_OUT=$1
SCRATCH=$2
source "$(dirname "$0")/package_folder.sh"
rm -rf "$SCRATCH"
mkdir -p "$SCRATCH"
SCRATCH=$(cd "$SCRATCH" && pwd)
cp -R "$LAID_OUT/$package" "$SCRATCH/$package"
cd "$SCRATCH/$package" || exit 1

# The shell blocks of the README's section "On Linux", each a file
# block<N>.sh: the packages to install, the setting, the run.
awk -v dir="$SCRATCH" '
    /^## / { in_section = ($0 == "## On Linux"); next }
    in_section && /^```sh$/ { n++; file = dir "/block" n ".sh"; printf "" >file; in_block = 1; next }
    in_block && /^```$/ { in_block = 0; close(file); next }
    in_block { print >file }' README.md
for n in 1 2 3; do
    [ -s "$SCRATCH/block$n.sh" ] || { fail "README.md, \"On Linux\": no shell block $n"; exit 1; }
done

# The packages: Debian's names, each known to dpkg where it knows Wine's
# (the Wine 10 of ./test.sh --wine10 comes from elsewhere).
packages=$(sed -n 's/^apt-get install //p' "$SCRATCH/block1.sh")
[ -n "$packages" ] || fail "README.md, \"On Linux\": no apt-get install line"
if dpkg-query -W wine32:i386 >/dev/null 2>&1; then
    for name in $packages; do
        dpkg-query -W "$name" >/dev/null 2>&1 || fail "README.md names the package $name, which dpkg does not know"
    done
fi

# The README's commands as a user's shell runs them: no display of the
# caller's (xvfb-run gives one), no Wine settings of the suite's, a prefix
# of its own.
as_user() {
    env -u DISPLAY -u XAUTHORITY -u WINEDEBUG -u WINEDLLOVERRIDES -u WINEARCH -u FLLHOST_LOCK_HELD \
        WINEPREFIX="$1" bash -e "${@:2}"
}

# The self-test's output on standard output, the exit code the README
# echoes on its own last line.
EXPECTED_SKIPS='SKIP system colours and non-client metrics changed: changing them reaches every program'"'"'s windows
SKIP the application deactivated: it takes another program'"'"'s window
SKIP host events 9, 11, 13, 15 and 17: they come from the host'"'"'s own event stream, which host code cannot drive'
check_run() {
    local what=$1 output=$2 skips=$3
    local lines
    lines=$(tr -d '\r' <"$output")
    [ "$(tail -n 1 <<<"$lines")" = 0 ] || fail "$what: the exit code echoed is $(tail -n 1 <<<"$lines"), not 0"
    tail -n 2 <<<"$lines" | head -n 1 | grep -q -x '[1-9][0-9]* passed, 0 failed' ||
        fail "$what: no line \"N passed, 0 failed\" before the exit code"
    [ "$(grep '^SKIP' <<<"$lines")" = "$skips" ] ||
        fail "$what: the SKIPs differ; expected:"$'\n'"$skips"$'\n'"got:"$'\n'"$(grep '^SKIP' <<<"$lines")"
    grep -q '^FAIL' <<<"$lines" && fail "$what: FAIL lines:"$'\n'"$(grep '^FAIL' <<<"$lines")"
}

as_user "$SCRATCH/prefix" "$SCRATCH/block2.sh" >"$SCRATCH/setting.out" 2>"$SCRATCH/setting.err" ||
    fail "the setting's commands ended with exit code $?: $(cat "$SCRATCH/setting.err")"
as_user "$SCRATCH/prefix" "$SCRATCH/block3.sh" >"$SCRATCH/run.out" 2>"$SCRATCH/run.err" ||
    fail "the run's commands ended with exit code $?: $(cat "$SCRATCH/run.err")"
check_run "with the setting" "$SCRATCH/run.out" "$EXPECTED_SKIPS"

# Without the setting: the click on the frame SKIPs, and says how to set it
# with the README's command (in double quotes where the README has single).
command=$(grep '^wine reg add ' "$SCRATCH/block2.sh" | tr "'" '"')
as_user "$SCRATCH/prefix-without" "$SCRATCH/block3.sh" >"$SCRATCH/without.out" 2>"$SCRATCH/without.err" ||
    fail "the run's commands without the setting ended with exit code $?: $(cat "$SCRATCH/without.err")"
check_run "without the setting" "$SCRATCH/without.out" "$EXPECTED_SKIPS
SKIP a click on the main window's frame: its left frame is not on the primary screen, or covered; under Wine with no window manager, the frame is Wine's to draw only with the setting Decorated=N for fllhost.exe ($command)"

if [ $failed -ne 0 ]; then
    for name in setting run without; do
        echo "---- $name: standard output, then standard error"
        cat "$SCRATCH/$name.out" "$SCRATCH/$name.err"
    done
fi
if [ $failed -eq 0 ]; then
    echo "the README's commands for Linux ran the self-test from the package in \"$SCRATCH/$package\""
    # Each new prefix is about 600 MB; one that failed is kept to be looked at.
    rm -rf "$SCRATCH/prefix" "$SCRATCH/prefix-without"
fi
exit $failed
