# Sourced by build.sh after scripts/setup.sh: checks a Trovane.fll against
# this source and lays out the release package in dist/.

VERSION=$(head -n 1 "$ROOT/VERSION")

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

# dist/Trovane-<version>/ and dist/Trovane-<version>.zip: the library, its
# user documentation, the changelog and the licence, with SHA256SUMS of every
# file. The zip holds the files in one order, with one time and one mode.
make_package() {
    local name="Trovane-$VERSION"
    local dir="$ROOT/dist/$name"
    if ! grep -qx "## $VERSION\( .*\)\?" "$ROOT/CHANGELOG.md"; then
        echo "package: CHANGELOG.md has no entry \"## $VERSION\" for the version in VERSION" >&2
        return 1
    fi
    log "laying out dist/$name and dist/$name.zip"
    rm -rf "$dir" "$ROOT/dist/$name.zip" "$ROOT/dist/$name.zip.sha256"
    mkdir -p "$dir/docs"
    cp "$BUILD/Trovane.fll" "$dir/"
    cp "$ROOT/packaging/README.md" "$dir/README.md"
    cp "$ROOT/CHANGELOG.md" "$ROOT/LICENSE" "$dir/"
    cp "$ROOT/docs/functions.md" "$ROOT/docs/component.md" "$dir/docs/"
    # The component skeleton and its header of constants.
    local example
    for example in component.prg trovane.h; do
        if [ -f "$ROOT/examples/$example" ]; then
            mkdir -p "$dir/examples"
            cp "$ROOT/examples/$example" "$dir/examples/"
        fi
    done
    (cd "$dir" && find . -type f ! -name SHA256SUMS | sed 's|^\./||' | LC_ALL=C sort |
        xargs sha256sum >SHA256SUMS)

    local epoch
    epoch=$(source_date_epoch)
    find "$dir" -type d -exec chmod 755 {} + -exec touch -h -d "@$epoch" {} +
    find "$dir" -type f -exec chmod 644 {} + -exec touch -h -d "@$epoch" {} +
    # zip writes local times: in UTC they are the same on every machine. -X
    # leaves out the owner and the extra time fields, -D the folder entries.
    (cd "$ROOT/dist" && find "$name" -type f | LC_ALL=C sort |
        TZ=UTC env -u ZIPOPT -u ZIP zip -q -X -D -@ "$name.zip")
    touch -d "@$epoch" "$ROOT/dist/$name.zip"
    (cd "$ROOT/dist" && sha256sum "$name.zip" >"$name.zip.sha256")
    (cd "$dir" && sha256sum -c --quiet SHA256SUMS)
    sed 's/^/  /' "$ROOT/dist/$name.zip.sha256" >&2
}
