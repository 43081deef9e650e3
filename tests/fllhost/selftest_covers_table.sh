#!/usr/bin/env bash
# Every function of the library's table is exercised by a check of the
# self-test: its name is called in a code line (no comment) of one of the
# self-test's check procedures (those named Check...), and the unload row,
# which the host runs when it releases the library, is reached by a RELEASE
# LIBRARY in one. A function added to the table and left out of the
# self-test fails here, by name.
#   selftest_covers_table.sh <selftest.prg> <unload row> <names of the table...>
set -u
SELFTEST=$1
UNLOAD=$2
shift 2
[ $# -gt 0 ] || { echo "no function names given"; exit 1; }

# The code lines of the Check procedures, without comments (a line that
# starts with *, and whatever follows &&).
checks=$(awk '
    /^(PROCEDURE|FUNCTION)[ \t]/ { inside = ($2 ~ /^Check/) }
    inside && !/^[ \t]*\*/ { sub(/&&.*/, ""); print }
' "$SELFTEST")
[ -n "$checks" ] || { echo "$SELFTEST has no Check procedures"; exit 1; }

missing=0
for name in "$@"; do
    if [ "$name" = "$UNLOAD" ]; then
        grep -qiE '^[ \t]*RELEASE[ \t]+LIBRARY\b' <<<"$checks" && continue
        echo "$name (the unload row): no check of $SELFTEST releases the library"
    else
        grep -qiE "\\b$name[ \t]*\\(" <<<"$checks" && continue
        echo "$name: no check of $SELFTEST calls it"
    fi
    missing=1
done
exit $missing
