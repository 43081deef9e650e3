#!/usr/bin/env bash
# The host's commands and fllhost's statements agree in three ways, each
# line below run by fllhost.exe as the macro "&cLine" of "<command> )": no
# statement takes a ")" there, so each of fllhost's own is a syntax error
# of the macro and does nothing, and a left-out one fails as it runs:
# - every command verb of the host (host/fllhost/host_commands.cpp) is one
#   of fllhost's statements or a command of the left-out list, and gives no
#   error 16 (an unknown command): fllhost's own parse it, the others give
#   error 1001;
# - every command of the left-out list (host/fllhost/left_out.cpp) gives
#   error 1001 and the message that names it as left out;
# - docs/fllhost.md's table of statements agrees with what runs: each form
#   it names is parsed as a statement of fllhost's (not 16, not 1001), and
#   each first word of fllhost's statement table (parser.cpp) is in it.
# DEFINE CLASS and ENDDEFINE, the words of a class definition, are set
# aside with the lines between them when a file is read (left_out.prg
# checks that), so they are not among the commands run here.
#   host_commands.sh <wine> <fllhost.exe> <source root> <work folder>
set -u
WINE=$1
EXE=$2
ROOT=$3
WORK=$4
mkdir -p "$WORK"
strings_of() { grep -o '"[^"]*"' | tr -d '"'; }
verbs=$(sed -n '/verbs = {/,/^    };/p' "$ROOT/host/fllhost/host_commands.cpp" | strings_of)
statement_words=$(sed -n '/^const std::vector<StatementWord>& StatementTable()/,/^}/p' "$ROOT/host/fllhost/parser.cpp" |
    grep -o '{"[A-Z]*", ' | strings_of | sort -u)
# Each group of the left-out list: {"what", {commands}, {functions}}; its commands.
left_out=$(sed -n '/groups = {/,/^    };/p' "$ROOT/host/fllhost/left_out.cpp" | tr '\n' ' ' |
    grep -o '{"[^"]*", *{[^}]*}' | sed 's/^{"[^"]*", *//' | strings_of)
table=$(sed -n '/^## The language subset/,/^Comments:/p' "$ROOT/docs/fllhost.md" | grep '^| `' | sed 's/\\|/,/g' | cut -d'|' -f2)
# The leading words in capitals of each form in the table's first column.
documented=$(grep -o '`[^`]*`' <<<"$table" | tr -d '`' | grep -oE '^[A-Z][A-Z]+( [A-Z][A-Z]+)*' | sort -u)
if [ -z "$verbs" ] || [ -z "$statement_words" ] || [ -z "$left_out" ] || [ -z "$documented" ]; then
    echo "a list or the table of statements is not where this test looks for it"
    exit 1
fi
script="$WORK/host_commands.prg"
kinds=()
: >"$script"
# Each check is two lines, the macro's text and the macro: the one of
# check i (from 0) runs on line 2i + 2.
add_check() {
    case $2 in
    "DEFINE CLASS" | ENDDEFINE) return ;;
    esac
    printf 'cLine = [%s )]\n&cLine\n' "$2" >>"$script"
    kinds+=("$1:$2")
}
while read -r verb; do add_check verb "$verb"; done <<<"$verbs"
while read -r command; do add_check "left out" "$command"; done <<<"$left_out"
while read -r form; do add_check documented "$form"; done <<<"$documented"
out=$(cd "$WORK" && "$WINE" "$EXE" host_commands.prg 2>"$WORK/host_commands.err" | tr -d '\r')
# Line number -> "number|the last line of the explanation", the first error of each line.
declare -A found
while IFS='|' read -r line number detail; do
    [ -n "${found[$line]:-}" ] || found[$line]="$number|$detail"
done < <(awk '
    /^Error [0-9]+ in line [0-9]+ / { if (line) print line "|" number "|" detail; number = $2; line = $5; sub(",", "", line); detail = ""; next }
    /^    / { detail = substr($0, 5); next }
    END { if (line) print line "|" number "|" detail }' <<<"$out")
failed=0
for i in "${!kinds[@]}"; do
    line=$((2 * i + 2))
    kind=${kinds[$i]%%:*}
    name=${kinds[$i]#*:}
    result=${found[$line]:-0|}
    number=${result%%|*}
    detail=${result#*|}
    case $kind in
    verb)
        if [ "$number" = 16 ]; then
            echo "the host's command $name is taken for an unknown command (error 16): $detail"
            failed=1
        elif ! grep -qx "$name" <<<"$statement_words"; then
            if ! grep -q "^$name\( \|\$\)" <<<"$left_out"; then
                echo "the host's command $name is neither a statement of fllhost's nor in the left-out list"
                failed=1
            elif [ "$number" != 1001 ]; then
                echo "the host's command $name is left out but does not give error 1001 (error $number: $detail)"
                failed=1
            fi
        fi
        ;;
    "left out")
        if [ "$number" != 1001 ] || [[ "$detail" != "$name is not part of fllhost's language"* ]]; then
            echo "the left-out command $name does not give the left-out message (error $number: $detail)"
            failed=1
        fi
        ;;
    documented)
        if [ "$number" = 16 ] || [ "$number" = 1001 ]; then
            echo "docs/fllhost.md names the statement $name, which fllhost does not take (error $number: $detail)"
            failed=1
        fi
        ;;
    esac
done
documented_words=$(grep -o '`[^`]*`' <<<"$table" | grep -oE '\b[A-Z][A-Z]+\b' | sort -u)
for word in $(comm -23 <(echo "$statement_words") <(echo "$documented_words")); do
    echo "$word begins a statement of fllhost's, but docs/fllhost.md's table of statements does not name it"
    failed=1
done
exit $failed
