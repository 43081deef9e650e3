#!/usr/bin/env bash
# Every function of the host language (the list in
# host/fllhost/host_functions.cpp) is either one of fllhost's built-in
# functions or one it names as left out: called, none gives error 1 ("File
# 'x.prg' does not exist", the host's "no such function") or a syntax error.
# A function that runs is left out nowhere: neither in left_out.cpp's
# lists of functions nor in the rows of docs/fllhost.md's table of them
# (its prose may name a form of a function that is left out) (a name taken
# into a table of built-ins but kept in the lists would be named as left out
# by whatever reads them).
# And docs/fllhost.md agrees with what runs: the names that run are exactly
# those of its table of built-in functions, the names left out (error 1001)
# are each in its table of what the subset leaves out; and every row of
# fllhost's tables of built-in functions names a function of the host's.
#   host_functions.sh <wine> <fllhost.exe> <source root> <work folder>
set -u
WINE=$1
EXE=$2
ROOT=$3
WORK=$4
mkdir -p "$WORK"
names=$(sed -n '/names = {/,/^    };/p' "$ROOT/host/fllhost/host_functions.cpp" | grep -o '"[A-Z_0-9]*"' | tr -d '"')
builtins_section=$(sed -n '/^### Built-in functions/,/^What the subset does where/p' "$ROOT/docs/fllhost.md")
left_out_section=$(sed -n '/^## What the subset leaves out/,/^## The script tests/p' "$ROOT/docs/fllhost.md")
if [ -z "$names" ] || [ -z "$builtins_section" ] || [ -z "$left_out_section" ]; then
    echo "the list or a section of docs/fllhost.md is not where this test looks for it"
    exit 1
fi
# Each name called with no arguments (CAST needs its AS): a built-in one
# runs or refuses its arguments, a left-out one is error 1001.
script="$WORK/host_functions.prg"
: >"$script"
for name in $names; do
    call="$name()"
    [ "$name" = CAST ] && call="CAST(1 AS N(2))"
    printf 'TRY\n    x = %s\n    ? "%s", 0\nCATCH TO oEx\n    ? "%s", oEx.ErrorNo\nENDTRY\n' \
        "$call" "$name" "$name" >>"$script"
done
status=0
out=$(cd "$WORK" && "$WINE" "$EXE" host_functions.prg 2>"$WORK/host_functions.err" | tr -d '\r') || status=$?
if [ $status -ne 0 ]; then
    echo "fllhost.exe host_functions.prg exited with $status:"
    echo "$out" | head -20
    cat "$WORK/host_functions.err"
    exit 1
fi
failed=0
runs=()
while read -r name number; do
    case $number in
    1 | 10 | 16 | 36)
        echo "$name() gives error $number, as a name the host has not: fllhost neither runs it nor names it as left out"
        failed=1
        ;;
    1001)
        if ! grep -qF "\`$name()\`" <<<"$left_out_section"; then
            echo "$name() is left out (error 1001) but docs/fllhost.md's table of what the subset leaves out does not name it"
            failed=1
        fi
        ;;
    *) runs+=("$name") ;;
    esac
done <<<"$out"
if [ "$(wc -l <<<"$out")" -ne "$(wc -w <<<"$names")" ]; then
    echo "host_functions.prg printed $(wc -l <<<"$out") lines for $(wc -w <<<"$names") names"
    failed=1
fi
# A row of fllhost's tables of built-in functions ({"NAME", fewest, most,
# ...}) names a function of the host's.
rows=$(grep -hoE '^ *\{"[A-Z_0-9]+", *[0-9]+, *[0-9]+,' "$ROOT"/host/fllhost/*.cpp | grep -oE '[A-Z_0-9]+')
for name in $(grep -oE '^[A-Z_][A-Z_0-9]*$' <<<"$rows" | sort -u); do
    if ! grep -qx "$name" <<<"$names"; then
        echo "fllhost has a built-in function $name(), which is not in the host's list (host_functions.cpp)"
        failed=1
    fi
done
# The functions of left_out.cpp's groups: each group is {"what", {commands},
# {functions}}, so the strings of the second list inside a group.
left_out_functions=$(sed -n '/groups = {/,/^    };/p' "$ROOT/host/fllhost/left_out.cpp" | awk '
    { for (i = 1; i <= length($0); ++i) {
          c = substr($0, i, 1)
          if (c == "\"") { j = index(substr($0, i + 1), "\""); word = substr($0, i + 1, j - 1); i += j
                           if (depth == 3 && list == 2) print word; continue }
          if (c == "{") { ++depth; if (depth == 2) list = 0; if (depth == 3) ++list }
          if (c == "}") --depth } }')
if [ -z "$left_out_functions" ]; then
    echo "left_out.cpp's lists of functions are not where this test looks for them"
    failed=1
fi
for name in "${runs[@]}"; do
    if grep -qx "$name" <<<"$left_out_functions"; then
        echo "$name() runs as a built-in function, but left_out.cpp still lists it as left out"
        failed=1
    fi
    if grep '^|' <<<"$left_out_section" | grep -qF "\`$name()\`"; then
        echo "$name() runs as a built-in function, but docs/fllhost.md's table of what the subset leaves out still names it"
        failed=1
    fi
done
documented=$(grep '^|' <<<"$builtins_section" | cut -d'|' -f3 | grep -oE '`[A-Z][A-Z0-9_]*' | tr -d '`' | sort -u)
ran=$(printf '%s\n' "${runs[@]}" | sort -u)
for name in $(comm -23 <(echo "$ran") <(echo "$documented")); do
    echo "$name() runs, but docs/fllhost.md's table of built-in functions does not name it"
    failed=1
done
for name in $(comm -13 <(echo "$ran") <(echo "$documented")); do
    echo "docs/fllhost.md's table of built-in functions names $name, which does not run as a built-in function"
    failed=1
done
exit $failed
