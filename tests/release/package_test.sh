#!/usr/bin/env bash
# The package as a user gets it, with nothing else: copied to another
# folder (with a space in its path, as a Windows download folder may have),
#   - every file path that its documents name is in it, unless the text
#     says that the path is in the source (the paragraph, or the heading
#     above it, says "in the source"); so is every file named in the
#     comments of its program files;
#   - every .prg and .h in it has CR LF line endings, as the host's editor
#     writes them;
#   - SHA256SUMS holds for every file, and names every file;
#   - its fllhost.exe, run from there, runs the self-test with the package's
#     own Trovane.fll: no FAIL line, and a last line "N passed, 0 failed".
#   package_test.sh <wine> <folder holding Trovane-<version>/> <scratch folder>
set -u
WINE=$1
LAID_OUT=$2
SCRATCH=$3
source "$(dirname "$0")/package_folder.sh"
rm -rf "$SCRATCH"
copy="$SCRATCH/another folder/$package"
mkdir -p "$copy"
cp -R "$LAID_OUT/$package/." "$copy/"
cd "$copy" || exit 1

# Paths named in the documents: in the text, each word of a code span that
# holds a "/" or starts with "./", and each link target; in fenced blocks
# other than host code and output, each such word. Paths are looked for from
# the package's top and from the document's folder; links from the
# document's folder. Absolute paths, URLs, anchors, placeholders (<...>),
# environment settings and options are no file paths.
named_paths() {
    awk -v doc="$1" '
        function check_words(text, line,    count, words, i, word) {
            count = split(text, words, /[ \t]+/);
            for (i = 1; i <= count; i++) {
                word = words[i];
                gsub(/^[("'\'']+|[)"'\'',;:.]+$/, "", word);
                # A Windows path to a file of the package (examples\x.prg).
                if (word ~ /\\/ && word !~ /^[A-Za-z]:/ && word ~ /\.(prg|h|fll|exe|md|zip)$/)
                    gsub(/\\/, "/", word);
                if (word !~ /\// && word !~ /^\.\//) continue;
                if (word ~ /^(\/|[A-Za-z]:|-|\$|https?:)/ || word ~ /[<>=*%^+\\|]/) continue;
                if (word == "/" || word == "./") continue;
                print line "\tpath\t" word;
            }
        }
        function end_paragraph(    text, rest, span) {
            if (paragraph == "") return;
            if (!exempt && tolower(paragraph) !~ /in the source/) {
                rest = paragraph;
                while (match(rest, /`[^`]+`/)) {
                    span = substr(rest, RSTART + 1, RLENGTH - 2);
                    check_words(span, start);
                    rest = substr(rest, RSTART + RLENGTH);
                }
                rest = paragraph;
                while (match(rest, /\]\([^)]+\)/)) {
                    span = substr(rest, RSTART + 2, RLENGTH - 3);
                    sub(/#.*/, "", span);
                    if (span != "" && span !~ /^https?:/) print start "\tlink\t" span;
                    rest = substr(rest, RSTART + RLENGTH);
                }
            }
            last_exempt = exempt || tolower(paragraph) ~ /in the source/;
            paragraph = "";
        }
        /^ *```/ && !in_fence {
            end_paragraph();
            in_fence = 1; fence_tag = $0; sub(/^ *```/, "", fence_tag); sub(/ .*/, "", fence_tag);
            next;
        }
        /^ *```/ && in_fence { in_fence = 0; next; }
        in_fence {
            # A block goes with the text before it.
            if (fence_tag != "foxpro" && fence_tag != "output" && !last_exempt)
                check_words($0, NR);
            next;
        }
        /^#/ { end_paragraph(); exempt = (tolower($0) ~ /in the source/); last_exempt = exempt; next; }
        /^[ \t]*$/ { end_paragraph(); next; }
        { if (paragraph == "") start = NR; paragraph = paragraph " " $0; }
        END { end_paragraph(); }' "$1"
}

# In the comments of program files and headers: each word that names a file
# (it has an extension, or starts with "./"), by the same rules; a block of
# comment lines is a paragraph.
commented_paths() {
    awk '
        function end_block(    count, words, i, word) {
            if (block != "" && tolower(block) !~ /in the source/) {
                count = split(block, words, /[ \t]+/);
                for (i = 1; i <= count; i++) {
                    word = words[i];
                    gsub(/^[("'\'']+|[)"'\'',;:.]+$/, "", word);
                    if (word ~ /\\/ && word !~ /^[A-Za-z]:/) gsub(/\\/, "/", word);
                    if (word !~ /^\.\// && word !~ /\/[^\/]*\.[a-z]+$/) continue;
                    if (word ~ /^(\/|[A-Za-z]:|-|\$|https?:)/ || word ~ /[<>=*%^+|]/) continue;
                    print start "\tpath\t" word;
                }
            }
            block = "";
        }
        /^[ \t]*\*[ \t]*$/ || !/^[ \t]*\*/ { end_block(); next; }
        { line = $0; sub(/^[ \t]*\*/, "", line); if (block == "") start = NR; block = block " " line; }
        END { end_block(); }' "$1"
}

while IFS= read -r file; do
    while IFS=$'\t' read -r line kind path; do
        [ -e "$path" ] || [ -e "$(dirname "$file")/$path" ] ||
            fail "$file:$line names $path, which the package does not hold (and the comment does not say it is in the source)"
    done < <(commented_paths "$file")
done < <(find . -name '*.prg' -o -name '*.h' | sed 's|^\./||' | LC_ALL=C sort)

while IFS= read -r doc; do
    folder=$(dirname "$doc")
    while IFS=$'\t' read -r line kind path; do
        if [ "$kind" = link ]; then
            [ -e "$folder/$path" ] || fail "$doc:$line links to $path, which the package does not hold"
        else
            [ -e "$path" ] || [ -e "$folder/$path" ] ||
                fail "$doc:$line names $path, which the package does not hold (and the text does not say it is in the source)"
        fi
    done < <(named_paths "$doc")
done < <(find . -name '*.md' | sed 's|^\./||' | LC_ALL=C sort)

# CR LF on every line of every program file and header.
while IFS= read -r file; do
    if grep -q -v $'\r$' "$file"; then
        fail "$file has lines that do not end in CR LF"
    fi
done < <(find . -name '*.prg' -o -name '*.h' | sed 's|^\./||' | LC_ALL=C sort)

# The checksums: every file but SHA256SUMS itself, each one right.
sha256sum -c --quiet SHA256SUMS || fail "SHA256SUMS does not hold"
listed=$(sed 's/^[0-9a-f]*  //' SHA256SUMS)
present=$(find . -type f ! -name SHA256SUMS | sed 's|^\./||' | LC_ALL=C sort)
[ "$listed" = "$present" ] || fail "SHA256SUMS lists other files than the package holds"

# The self-test, run as a user on Windows runs it from the package folder.
status=0
"$WINE" fllhost.exe 'examples\selftest.prg' >"$SCRATCH/selftest.out" 2>"$SCRATCH/selftest.err" ||
    status=$?
tr -d '\r' <"$SCRATCH/selftest.out" >"$SCRATCH/selftest.lines"
[ "$status" -eq 0 ] || fail "fllhost.exe examples\\selftest.prg ended with exit code $status"
grep -n '^FAIL' "$SCRATCH/selftest.lines" && fail "the self-test printed FAIL lines (above)"
last=$(tail -n 1 "$SCRATCH/selftest.lines")
[[ $last =~ ^[0-9]+\ passed,\ 0\ failed$ ]] || fail "the self-test's last line is \"$last\""
if [ $failed -ne 0 ]; then
    echo "---- the self-test printed"
    cat "$SCRATCH/selftest.lines"
    echo "---- on standard error"
    cat "$SCRATCH/selftest.err"
fi
[ $failed -eq 0 ] && echo "the package in \"$copy\" holds what it names and runs its self-test"
exit $failed
