#!/usr/bin/env bash
# Runs every host-language example of the docs through the real fllhost.exe
# and compares what it prints with the output the doc gives beside it.
#   doc_examples.sh <wine> <fllhost.exe> <examples folder> <scratch folder> <doc.md>...
# The way the docs write them (docs/design.md, "Examples in the docs"):
# - an example is a fenced block tagged `foxpro`; it runs on its own, as a
#   script file in a folder of its own that holds nothing but copies of the
#   package's examples (the component skeleton and trovane.h) and of the
#   Trovane.fll beside fllhost.exe, as the folder of an application that
#   uses the skeleton would (SET LIBRARY TO Trovane.fll looks there);
# - its output is the block tagged `output` (or `output exit N`, for an
#   example that ends with that exit code) right after it, with nothing but
#   blank lines between; without one the example must print nothing;
# - in an output line `…` matches any text within that line;
# - `<!-- not run: why -->` on the line before the opening fence keeps an
#   example from running (the reason is required).
# Every example runs even after one failed; each failure names the doc and
# the line of the example's fence.
set -u
WINE=$1
# Each example runs in a folder of its own: the paths, made absolute.
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
EXE=$(absolute "$2")
EXAMPLES=$(absolute "$3")
mkdir -p "$4"
SCRATCH=$(absolute "$4")
shift 4

rm -rf "$SCRATCH"
mkdir -p "$SCRATCH"

# Splits one doc into numbered files: N.prg (the example), N.out (its
# output), N.info ("<doc>:<line> <exit code>" or "<doc>:<line> not run:
# <why>"). Mistakes in the notation itself go to the file bad.
extract() {
    awk -v doc="$1" -v dir="$SCRATCH" -v first="$2" '
        function fail(what) { print doc ":" NR ": " what >> (dir "/bad"); }
        function fence_indent(line) { match(line, /^ */); return RLENGTH; }
        BEGIN { n = first - 1; state = "text"; previous = ""; }
        state == "after" && /^ *$/ { previous = ""; next; }
        state == "after" && /^ *```output( exit [0-9]+)? *$/ {
            if (match($0, /exit [0-9]+/)) exit_code = substr($0, RSTART + 5, RLENGTH - 5);
            has_output = 1; state = "output";
            printf "" > (dir "/" n ".out");
            next;
        }
        # Anything else ends the example; the line is then read as text.
        state == "after" { finish(); state = "text"; }
        state == "text" && /^ *```foxpro *$/ {
            n++; indent = fence_indent($0); state = "example"; start = NR;
            skip = "";
            if (previous ~ /^ *<!-- not run:/) {
                skip = previous;
                sub(/^ *<!-- not run: */, "", skip); sub(/ *--> *$/, "", skip);
                if (skip == "") fail("<!-- not run: --> without a reason");
            }
            printf "" > (dir "/" n ".prg");
            next;
        }
        state == "text" && /^ *```output/ {
            fail("an output block with no example right before it");
            state = "stray"; next;
        }
        state == "stray" { if ($0 ~ /^ *``` *$/) state = "text"; next; }
        state == "example" || state == "output" {
            if ($0 ~ /^ *``` *$/) {
                if (state == "example") { state = "after"; exit_code = 0; has_output = 0; }
                else { state = "text"; finish(); }
                previous = "";
                next;
            }
            line = $0;
            if (substr(line, 1, indent) ~ /^ *$/) line = substr(line, indent + 1);
            print line > (dir "/" n (state == "example" ? ".prg" : ".out"));
            next;
        }
        { previous = $0; }
        function finish() {
            if (!has_output) printf "" > (dir "/" n ".out");
            if (skip != "") print doc ":" start " not run: " skip > (dir "/" n ".info");
            else print doc ":" start " " exit_code > (dir "/" n ".info");
            close(dir "/" n ".prg"); close(dir "/" n ".out"); close(dir "/" n ".info");
        }
        END {
            if (state == "example" || state == "output") fail("a block left open at the end");
            else if (state == "after") finish();
            print n > (dir "/count");
        }' "$1"
}

# Does the actual line match the expected one, in which each … stands for
# any text?
line_matches() {
    local actual=$1 pattern=$2
    [[ $pattern == *…* ]] || { [ "$actual" = "$pattern" ]; return; }
    local -a parts=()
    local rest=$pattern
    while [[ $rest == *…* ]]; do
        parts+=("${rest%%…*}")
        rest=${rest#*…}
    done
    local head=${parts[0]} tail=$rest
    [ ${#actual} -ge $((${#head} + ${#tail})) ] || return 1
    [ "${actual:0:${#head}}" = "$head" ] || return 1
    [ "${actual:${#actual}-${#tail}}" = "$tail" ] || return 1
    actual=${actual:${#head}:${#actual}-${#head}-${#tail}}
    # The parts between the first and the last …, each as early as it fits.
    local part
    for part in "${parts[@]:1}"; do
        [ -n "$part" ] || continue
        [[ $actual == *"$part"* ]] || return 1
        actual=${actual#*"$part"}
    done
}

# Compares the example's output, line by line, with the doc's.
output_matches() {
    local -a actual expected
    mapfile -t actual <"$1"
    mapfile -t expected <"$2"
    [ ${#actual[@]} -eq ${#expected[@]} ] || return 1
    local i
    for ((i = 0; i < ${#expected[@]}; i++)); do
        line_matches "${actual[i]%$'\r'}" "${expected[i]}" || return 1
    done
}

next=1
for doc in "$@"; do
    extract "$doc" "$next"
    next=$(($(cat "$SCRATCH/count") + 1))
done

failed=0 ran=0 skipped=0
if [ -f "$SCRATCH/bad" ]; then
    cat "$SCRATCH/bad"
    failed=$(wc -l <"$SCRATCH/bad")
fi
for ((n = 1; n < next; n++)); do
    read -r where expected_exit <"$SCRATCH/$n.info"
    if [[ $expected_exit == "not run:"* ]]; then
        echo "not run: $where: ${expected_exit#not run: }"
        skipped=$((skipped + 1))
        continue
    fi
    folder="$SCRATCH/example$n"
    mkdir -p "$folder"
    cp "$EXAMPLES/component.prg" "$EXAMPLES/trovane.h" "$(dirname "$EXE")/Trovane.fll" "$folder/"
    cp "$SCRATCH/$n.prg" "$folder/example.prg"
    status=0
    (cd "$folder" && "$WINE" "$EXE" example.prg >"$SCRATCH/$n.actual" 2>"$SCRATCH/$n.err") || status=$?
    ran=$((ran + 1))
    if [ "$status" != "$expected_exit" ] || ! output_matches "$SCRATCH/$n.actual" "$SCRATCH/$n.out"; then
        failed=$((failed + 1))
        echo "FAILED: the example at $where (exit code $status, expected $expected_exit)"
        echo "---- the example"
        cat "$SCRATCH/$n.prg"
        echo "---- the doc says it prints"
        cat "$SCRATCH/$n.out"
        echo "---- it printed"
        cat "$SCRATCH/$n.actual"
        echo "---- on standard error"
        cat "$SCRATCH/$n.err"
        echo "----"
    fi
done
echo "doc examples: $ran run, $skipped not run, $failed failed"
[ $failed -eq 0 ]
