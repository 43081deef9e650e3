#!/usr/bin/env bash
# Builds build/Trovane.fll (and the host stand-in, tests and benchmarks),
# lays out the release package in dist/ and shows the library answering in
# the host stand-in.
#   ./build.sh --verify PATH/Trovane.fll   builds the library again from this
#       source in a temporary folder and says whether PATH/Trovane.fll is
#       bit for bit the same (exit 0) or not (exit 1).
[ "${1:-}" = "--verify" ] && TROVANE_NO_PREFIX=1
source "$(dirname "$0")/scripts/setup.sh"
source "$ROOT/scripts/release.sh"

if [ "${1:-}" = "--verify" ]; then
    [ $# -eq 2 ] || { echo "usage: ./build.sh --verify PATH/Trovane.fll" >&2; exit 2; }
    verify_library "$2"
    exit
fi

build_all
make_package

log "exports and imports of build/Trovane.fll"
i686-w64-mingw32-objdump -p "$BUILD/Trovane.fll" | sed -n -e '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' -e '/DLL Name/p'

log "entry point and TLS directory of build/Trovane.fll (no C runtime start-up)"
headers=$(i686-w64-mingw32-objdump -p "$BUILD/Trovane.fll")
sed -n -e 's/^Entry 9 \([0-9a-f]*\) \([0-9a-f]*\) Thread Storage Directory.*/TLS directory: address \1, size \2/p' <<<"$headers"
base=$((0x$(sed -n 's/^ImageBase\s*//p' <<<"$headers")))
entry=$((base + 0x$(sed -n 's/^AddressOfEntryPoint\s*//p' <<<"$headers")))
printf 'entry point 0x%x, as far as its end:\n' "$entry"
# Each import's slot in the address table, so that calls through it read by name.
declare -A import_at
slot=0
while IFS= read -r line; do
    if [[ $line =~ ^\ [0-9a-f]+$'\t'[0-9a-f]+\ [0-9a-f]+\ [0-9a-f]+\ [0-9a-f]+\ ([0-9a-f]+)$ ]]; then
        slot=$((base + 0x${BASH_REMATCH[1]}))
    elif [[ $line =~ ^$'\t'[0-9a-f]+$'\t'\ *[0-9]+\ +([A-Za-z_0-9]+) ]] && ((slot)); then
        import_at[$(printf '0x%x' "$slot")]=${BASH_REMATCH[1]}
        slot=$((slot + 4))
    fi
done <<<"$headers"
i686-w64-mingw32-objdump -d --no-show-raw-insn --start-address="$entry" \
    --stop-address=$((entry + 0x80)) "$BUILD/Trovane.fll" |
    while IFS= read -r line; do
        [[ $line =~ ^\ *[0-9a-f]+:$'\t'(nop|int3) ]] && break
        [[ $line =~ ^\ *[0-9a-f]+: ]] || continue
        if [[ $line =~ call\ +\*(0x[0-9a-f]+) ]] && [[ -n ${import_at[${BASH_REMATCH[1]}]:-} ]]; then
            line="$line   (${import_at[${BASH_REMATCH[1]}]})"
        fi
        printf '%s\n' "$line"
    done

log "the demo, run by fllhost in the host stand-in"
# From the build folder, which holds Trovane.fll as an application's folder
# does: SET LIBRARY TO Trovane.fll looks in the current folder.
(cd "$BUILD" && with_display "$ROOT/fllhost" "$ROOT/examples/demo.prg")
