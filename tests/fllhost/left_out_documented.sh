#!/usr/bin/env bash
# The one list of what fllhost leaves out (host/fllhost/left_out.cpp) and
# its table in docs/fllhost.md ("What the subset leaves out") agree: every
# group, command and function of the list is in the table.
#   left_out_documented.sh <source root>
set -u
ROOT=$1
list=$(sed -n '/groups = {/,/^    };/p' "$ROOT/host/fllhost/left_out.cpp" | grep -o '"[^"]*"' | tr -d '"')
section=$(sed -n '/^## What the subset leaves out/,/^## The script tests/p' "$ROOT/docs/fllhost.md")
if [ -z "$list" ] || [ -z "$section" ]; then
    echo "the list or the section is not where this test looks for it"
    exit 1
fi
failed=0
while IFS= read -r name; do
    if ! grep -qF -e "\`$name\`" -e "\`$name()\`" -e "| $name |" <<<"$section"; then
        echo "docs/fllhost.md does not name $name as left out"
        failed=1
    fi
done <<<"$list"
exit $failed
