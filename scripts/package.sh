# Sourced by scripts/release.sh (the package in dist/) and by
# scripts/lay_out_package.sh (the package in build/package/ for its test,
# tests/release/package_test.sh): what goes into the release package and
# how its files are written. Functions only: sourcing it installs, locks
# and builds nothing.

# package_version ROOT: the one version, from the file VERSION.
package_version() { head -n 1 "$1/VERSION"; }

# The files of the source, one a line, relative to ROOT: what git tracks
# there, or, in a copy without git's data (an unzipped source zip), every
# file but build/ and dist/.
source_files() {
    local root=$1
    if git -c safe.directory="$root" -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
        git -c safe.directory="$root" -C "$root" ls-files -z | tr '\0' '\n' |
            while IFS= read -r file; do [ -f "$root/$file" ] && printf '%s\n' "$file"; done
    else
        (cd "$root" && find . -type f ! -path './build/*' ! -path './dist/*' ! -path './.git/*' |
            sed 's|^\./||')
    fi | LC_ALL=C sort
}

# Gives every folder and file under DIR one time (EPOCH) and one of two
# modes: 755 for folders and for files that were executable, 644 for the
# rest.
normalise_tree() {
    local dir=$1 epoch=$2
    find "$dir" -type d -exec chmod 755 {} +
    find "$dir" -type f -perm /111 -exec chmod 755 {} +
    find "$dir" -type f ! -perm /111 -exec chmod 644 {} +
    find "$dir" -exec touch -h -d "@$epoch" {} +
}

# zip_folder PARENT NAME ZIP: PARENT/NAME zipped into ZIP with its files in
# one (sorted) order, the times and modes they have, and nothing else. zip
# writes local times: in UTC they are the same on every machine; -X leaves
# out the owner and the extra time fields, -D the folder entries.
zip_folder() {
    local parent=$1 name=$2 zip=$3
    rm -f "$zip"
    (cd "$parent" && find "$name" -type f | LC_ALL=C sort |
        TZ=UTC env -u ZIPOPT -u ZIP zip -q -X -D -@ "$zip")
}

# make_source_zip ROOT ZIP EPOCH: the source of this version, as the folder
# Trovane-<version>-src/, from which ./build.sh --verify can be run.
make_source_zip() {
    local root=$1 zip=$2 epoch=$3
    local name
    name="Trovane-$(package_version "$root")-src"
    local stage
    stage=$(mktemp -d "${TMPDIR:-/tmp}/trovane-source.XXXXXX")
    source_files "$root" | (cd "$root" && tar -cf - --no-recursion -T -) |
        (mkdir -p "$stage/$name" && tar -C "$stage/$name" -xf -)
    normalise_tree "$stage/$name" "$epoch"
    zip_folder "$stage" "$name" "$zip"
    rm -rf "$stage"
}

# The host reads program files and headers as Windows editors write them:
# every .prg and .h of the package has CR LF line endings, whatever the
# source's are.
with_crlf() {
    sed -e 's/\r$//' -e 's/$/\r/' "$1" >"$2"
}

# lay_out_package ROOT BUILD DIR EPOCH: DIR holds the package: the library,
# fllhost.exe (to try it without the host, and to run the self-test), the
# user documentation, the examples, the source zip, the changelog and the
# licence, with SHA256SUMS of every file.
lay_out_package() {
    local root=$1 build=$2 dir=$3 epoch=$4
    local version
    version=$(package_version "$root")
    rm -rf "$dir"
    mkdir -p "$dir/docs" "$dir/examples"
    cp "$build/Trovane.fll" "$build/fllhost.exe" "$dir/"
    cp "$root/packaging/README.md" "$dir/README.md"
    cp "$root/CHANGELOG.md" "$root/LICENSE" "$dir/"
    cp "$root/docs/functions.md" "$root/docs/component.md" "$root/docs/fllhost.md" "$dir/docs/"
    local example
    for example in component.prg trovane.h selftest.prg demo.prg events.prg; do
        with_crlf "$root/examples/$example" "$dir/examples/$example"
    done
    make_source_zip "$root" "$dir/Trovane-$version-src.zip" "$epoch"
    # Windows gives no meaning to a file's modes: one for every file.
    chmod 644 "$dir"/* "$dir"/*/*
    (cd "$dir" && find . -type f ! -name SHA256SUMS | sed 's|^\./||' | LC_ALL=C sort |
        xargs sha256sum >SHA256SUMS)
    normalise_tree "$dir" "$epoch"
}
