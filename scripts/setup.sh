# Sourced by build.sh, test.sh and bench.sh: installs what a fresh Debian
# machine lacks (as root), prepares the project's own Wine prefix and
# configures and builds everything in build/.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$ROOT/build"
export WINEPREFIX="$BUILD/wineprefix"
export WINEDEBUG=-all
# No Mono or Gecko installer dialog may wait for a click under Xvfb.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win32

log() { printf '== %s\n' "$*" >&2; }

install_missing() {
    local missing=()
    command -v i686-w64-mingw32-g++-posix >/dev/null || missing+=(g++-mingw-w64-i686)
    command -v wine >/dev/null || missing+=(wine)
    dpkg -s wine32:i386 >/dev/null 2>&1 || missing+=(wine32:i386)
    command -v xvfb-run >/dev/null || missing+=(xvfb)
    command -v xauth >/dev/null || missing+=(xauth)
    command -v cmake >/dev/null || missing+=(cmake)
    command -v make >/dev/null || missing+=(make)
    command -v zip >/dev/null || missing+=(zip)
    command -v unzip >/dev/null || missing+=(unzip)
    [ -f /usr/src/googletest/CMakeLists.txt ] || missing+=(googletest)
    [ ${#missing[@]} -eq 0 ] && return 0
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        as_root dpkg --add-architecture i386
    fi
    apt_install "${missing[@]}"
}

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs Debian packages by name.
apt_install() {
    log "installing $*"
    # A mirror that fails for a moment is asked again.
    as_root apt-get -o Acquire::Retries=5 update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o Acquire::Retries=5 install -y -qq \
        "$@" >/dev/null
}

prepare_prefix() {
    mkdir -p "$BUILD"
    # One run at a time uses the prefix: runs that share it share one Wine
    # server, one foreground window and one input queue, and lose each
    # other's keys and activations. ./fllhost takes the same lock; it is
    # held until this script ends (FLLHOST_LOCK_HELD tells ./fllhost runs
    # started from here that they already have it).
    exec {PREFIX_LOCK_FD}>"$WINEPREFIX.lock"
    if ! flock -n "$PREFIX_LOCK_FD"; then
        log "waiting for the other run that uses $WINEPREFIX (./fllhost or a build, test or bench run)"
        flock "$PREFIX_LOCK_FD"
    fi
    export FLLHOST_LOCK_HELD="$WINEPREFIX.lock"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        log "creating the Wine prefix $WINEPREFIX"
        wineboot -i >/dev/null 2>&1 || true
        wineserver -w || true
    fi
    if ! prefix_has_settings "$WINEPREFIX"; then
        log "no crash dialog, and frames drawn by Wine for fllhost.exe, in $WINEPREFIX"
        write_prefix_settings "$BUILD/prefix_settings.reg"
        wine regedit /S "$BUILD/prefix_settings.reg" >/dev/null 2>&1 || true
        wineserver -w || true
        prefix_has_settings "$WINEPREFIX" ||
            { echo "the prefix $WINEPREFIX did not take $BUILD/prefix_settings.reg" >&2; return 1; }
    fi
}

# The settings every prefix of this project has, the Wine 8 one and the
# Wine 10 one alike. A crash must end the process at once: Wine's crash
# dialog would wait for ever on the hidden display. And fllhost.exe's
# windows get frames that Wine draws itself, so that a real click on a frame
# reaches the window even with no window manager (a decorated frame is left
# to a window manager, and without one the click goes to the desktop).
write_prefix_settings() {
    printf '%s\r\n' 'REGEDIT4' '' \
        '[HKEY_CURRENT_USER\Software\Wine\WineDbg]' '"ShowCrashDialog"=dword:00000000' '' \
        '[HKEY_CURRENT_USER\Software\Wine\AppDefaults\fllhost.exe\X11 Driver]' '"Decorated"="N"' \
        >"$1"
}

# Whether the prefix in $1 has every setting of write_prefix_settings, each
# under its own key of user.reg (where a key's backslashes are doubled); a
# prefix made before a setting was added lacks it and gets it then.
prefix_has_settings() {
    awk '
        /^\[/ { key = $0; sub(/\] [0-9]+$/, "]", key) }
        key == "[Software\\\\Wine\\\\WineDbg]" && $0 == "\"ShowCrashDialog\"=dword:00000000" { crash = 1 }
        key == "[Software\\\\Wine\\\\AppDefaults\\\\fllhost.exe\\\\X11 Driver]" && $0 == "\"Decorated\"=\"N\"" { frame = 1 }
        END { exit !(crash && frame) }
    ' "$1/user.reg" 2>/dev/null
}

build_all() {
    log "building in $BUILD"
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/i686-w64-mingw32.cmake" \
        -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$BUILD" -j "${TROVANE_JOBS:-$(nproc)}"
}

# Runs a command under a private X display, with this prefix's own server
# ended afterwards so that no hook of an earlier run lingers.
# What Wine's X11 driver says when Xvfb goes away at the end; it is no error.
X_DISPLAY_GONE='^(X connection to .* broken|XIO: +fatal IO error|[[:space:]]+after [0-9]+ requests \()'

with_display() {
    local status=0
    xvfb-run -a -s "-screen 0 1280x1024x24" "$@" 2> >(grep -v -E "$X_DISPLAY_GONE" >&2) ||
        status=$?
    wineserver -k 2>/dev/null || true
    return $status
}

install_missing
# ./build.sh --verify and scripts/analyse.sh build alone and run nothing
# under Wine: they need no prefix.
[ -n "${TROVANE_NO_PREFIX:-}" ] || prepare_prefix
