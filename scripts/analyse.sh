#!/usr/bin/env bash
# Runs clang-tidy (its bugprone, cert and performance checks, as .clang-tidy
# sets them) over the library's own code in bridge/, events/, functions/ and
# library/, compiled as the compiler sees it: the mingw-w64 i686 target, its
# C++ and Windows headers, the library's own flags. Fails on any finding.
# Installs clang-tidy where it is missing.
#   scripts/analyse.sh [files...]   only those files (default: all of them)
TROVANE_NO_PREFIX=1 source "$(dirname "$0")/setup.sh"
command -v clang-tidy >/dev/null && command -v clang >/dev/null || apt_install clang-tidy clang

analysis="$BUILD/analysis"
log "the library's compile commands in $analysis"
cmake -S "$ROOT" -B "$analysis" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/i686-w64-mingw32.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DTROVANE_TESTS=OFF -DTROVANE_BENCH=OFF \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCMAKE_CXX_USE_RESPONSE_FILE_FOR_INCLUDES=OFF >/dev/null
# A flag of GCC's that clang does not know and would stop at.
sed -i 's/ -fno-tree-loop-distribute-patterns//g' "$analysis/compile_commands.json"

# The headers GCC uses for the target, for clang too: its C++ library, the
# Windows headers, and clang's own built-in headers in place of GCC's.
header_args=(--extra-arg-before=--target=i686-w64-mingw32 --extra-arg=-nostdinc)
while IFS= read -r dir; do
    header_args+=("--extra-arg=-isystem$dir")
done < <(i686-w64-mingw32-g++-posix -v -x c++ -E - </dev/null 2>&1 |
    sed -n '/<...> search starts/,/End of/p' | sed -n 's/^ \(.*include\/c++.*\)$/\1/p')
header_args+=("--extra-arg=-isystem$(clang -print-resource-dir)/include"
    "--extra-arg=-isystem/usr/i686-w64-mingw32/include"
    --extra-arg=-Wno-ignored-optimization-argument
    --extra-arg=-Wno-unused-command-line-argument)

if [ $# -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$analysis/compile_commands.json" |
        grep -E "^$ROOT/(bridge|events|functions|library)/.*\.cpp$" | sort -u)
fi
[ ${#files[@]} -gt 0 ] || { echo "analyse: no source of the library in $analysis" >&2; exit 1; }
log "clang-tidy $(clang-tidy --version | sed -n 's/.*LLVM version //p') over ${#files[@]} files"
report="$analysis/clang-tidy.txt"
status=0
printf '%s\n' "${files[@]}" |
    xargs -P "$(nproc)" -n 1 clang-tidy -p "$analysis" --quiet "${header_args[@]}" >"$report" 2>&1 ||
    status=$?
# clang-tidy counts the warnings it suppressed in system headers on every file.
grep -vE "^[0-9]+ warnings? generated\.$" "$report" || true
findings=$(grep -cE '^/.*: (warning|error): ' "$report" || true)
if [ "$findings" -ne 0 ]; then
    echo "analyse: $findings findings"
    exit 1
elif [ $status -ne 0 ]; then
    # clang-tidy fails on findings, and there are none: it did not run through.
    echo "analyse: clang-tidy failed (status $status) with no finding"
    exit 1
fi
echo "analyse: no findings in ${#files[@]} files"
