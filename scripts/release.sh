# Sourced by build.sh after scripts/setup.sh: checks a Trovane.fll against
# this source and lays out the release package in dist/.

source "$ROOT/scripts/package.sh"
VERSION=$(package_version "$ROOT")

# The time written into the package: the commit's, so that two packagings of
# one commit give the same zip (SOURCE_DATE_EPOCH, when set, wins).
source_date_epoch() {
    if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
        echo "$SOURCE_DATE_EPOCH"
    # safe.directory: a clone owned by another user is still this source.
    elif git -c safe.directory="$ROOT" -C "$ROOT" rev-parse --git-dir >/dev/null 2>&1; then
        git -c safe.directory="$ROOT" -C "$ROOT" log -1 --format=%ct
    else
        # A copy without git's data: the same time for every such copy, but
        # not the commit's, so its zip differs from one made in a clone.
        log "no commit time here and no SOURCE_DATE_EPOCH: the package carries 1980-01-01"
        echo 315532800 # 1980-01-01, the earliest time a zip can hold
    fi
}

# Copies this source tree (without build/, dist/ and git's data) to DIR.
copy_source() {
    local to=$1
    mkdir -p "$to"
    tar -C "$ROOT" --exclude=./build --exclude=./dist --exclude=./.git -cf - . | tar -C "$to" -xf -
}

# Builds Trovane.fll again from a copy of this source in a temporary folder
# (other source and build paths, another time) and compares it with FILE.
verify_library() {
    local file=$1
    if [ ! -f "$file" ]; then
        echo "verify: $file does not exist" >&2
        return 2
    fi
    file=$(cd "$(dirname "$file")" && pwd)/$(basename "$file")
    local work
    work=$(mktemp -d "${TMPDIR:-/tmp}/trovane-verify.XXXXXX")
    log "rebuilding Trovane.fll from this source in $work"
    copy_source "$work/source"
    cmake -S "$work/source" -B "$work/build" \
        -DCMAKE_TOOLCHAIN_FILE="$work/source/cmake/i686-w64-mingw32.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DTROVANE_TESTS=OFF -DTROVANE_BENCH=OFF >/dev/null
    cmake --build "$work/build" --target trovane -j "${TROVANE_JOBS:-$(nproc)}" >/dev/null
    local rebuilt="$work/build/Trovane.fll" status=0
    sha256sum "$file" "$rebuilt" | sed 's/^/  /' >&2
    if cmp -s "$file" "$rebuilt"; then
        echo "verify: $file is the Trovane.fll $VERSION that this source builds, bit for bit"
    else
        echo "verify: $file differs from the Trovane.fll that this source builds" \
            "($(cmp -l "$file" "$rebuilt" | wc -l) bytes differ; the rebuild is kept in $rebuilt)"
        status=1
    fi
    [ $status -eq 0 ] && rm -rf "$work"
    return $status
}

# dist/Trovane-<version>/ and dist/Trovane-<version>.zip: the package as
# scripts/package.sh lays it out, zipped with one order, one time and one
# mode for every file.
make_package() {
    local name="Trovane-$VERSION"
    local dir="$ROOT/dist/$name"
    if ! grep -qx "## $VERSION\( .*\)\?" "$ROOT/CHANGELOG.md"; then
        echo "package: CHANGELOG.md has no entry \"## $VERSION\" for the version in VERSION" >&2
        return 1
    fi
    log "laying out dist/$name and dist/$name.zip"
    rm -rf "$dir" "$ROOT/dist/$name.zip" "$ROOT/dist/$name.zip.sha256"
    local epoch
    epoch=$(source_date_epoch)
    lay_out_package "$ROOT" "$BUILD" "$dir" "$epoch"
    zip_folder "$ROOT/dist" "$name" "$ROOT/dist/$name.zip"
    touch -d "@$epoch" "$ROOT/dist/$name.zip"
    (cd "$ROOT/dist" && sha256sum "$name.zip" >"$name.zip.sha256")
    (cd "$dir" && sha256sum -c --quiet SHA256SUMS)
    sed 's/^/  /' "$ROOT/dist/$name.zip.sha256" >&2
}
