#!/usr/bin/env bash
# Wherever the docs and the self-test say how many functions the library
# has ("32 functions"), they say the number of rows of its table.
#   function_count.sh <rows of the table> <files...>
set -u
COUNT=$1
shift
wrong=0
for file in "$@"; do
    # Every "<number> functions" with its line number; a number split from
    # its word by a line break is not seen, so the docs keep them together.
    found=0
    while IFS=: read -r line said; do
        found=1
        said=${said%% *}
        if [ "$said" != "$COUNT" ]; then
            echo "$file:$line says $said functions; the table has $COUNT"
            wrong=1
        fi
    done < <(grep -noE '\b[0-9]+ functions\b' "$file")
    if [ "$found" = 0 ]; then
        echo "$file says nowhere how many functions there are: take it out of this test's list of files"
        wrong=1
    fi
done
exit $wrong
