# Sourced by test.sh --wine10 after scripts/setup.sh: runs programs under
# Wine 10 (the Wine of Debian's next release, trixie) from a root of Debian's
# packages kept in build/wine10/root, made with debootstrap when missing and
# entered with bubblewrap, so that nothing of it is installed on this machine
# and nothing stays mounted.
#
# Inside, the same paths hold the same files: the source tree (with build/)
# is bound at its own path, so CTest's files, the test executables and the
# emulator path /usr/bin/wine written in them all stay as they are, and
# /usr/bin/wine there is Wine 10. build/wine10/prefix is bound over
# build/wineprefix, so that everything which uses the project's prefix (the
# tests and ./fllhost alike) gets a Wine 10 prefix and never touches the
# Wine 8 one. In the same way build/wine10/slots, the Wine 10 prefixes of
# the suite's slots (scripts/slots.sh), is bound over build/slots.

WINE10_DIR="$BUILD/wine10"
WINE10_ROOT="$WINE10_DIR/root"
WINE10_PREFIX="$WINE10_DIR/prefix"
WINE10_SLOTS="$WINE10_DIR/slots"
WINE10_MIRROR="${WINE10_MIRROR:-http://deb.debian.org/debian}"

install_root_tools() {
    local missing=()
    command -v debootstrap >/dev/null || missing+=(debootstrap)
    command -v bwrap >/dev/null || missing+=(bubblewrap)
    [ ${#missing[@]} -eq 0 ] && return 0
    log "installing ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get -o Acquire::Retries=5 update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o Acquire::Retries=5 install -y -qq \
        "${missing[@]}" >/dev/null
}

# The root is complete once its marker exists; a root left half made by an
# interrupted run is made again from nothing.
make_wine10_root() {
    [ -f "$WINE10_ROOT/.trovane-complete" ] && return 0
    log "making the Wine 10 root $WINE10_ROOT (debootstrap trixie, then wine wine32:i386 xvfb xauth cmake)"
    # --one-file-system: an interrupted debootstrap may leave /proc mounted inside.
    rm -rf --one-file-system "$WINE10_ROOT" "$WINE10_PREFIX"
    mkdir -p "$WINE10_DIR"
    # A mirror that fails for a moment is asked again, from nothing.
    local try
    for try in 1 2 3; do
        debootstrap --variant=minbase --arch=amd64 trixie "$WINE10_ROOT" "$WINE10_MIRROR" \
            >"$WINE10_DIR/debootstrap.log" 2>&1 && break
        [ "$try" -eq 3 ] && { tail -n 20 "$WINE10_DIR/debootstrap.log" >&2; return 1; }
        log "debootstrap failed; trying again"
        rm -rf --one-file-system "$WINE10_ROOT"
    done
    cp /etc/resolv.conf "$WINE10_ROOT/etc/resolv.conf"
    chroot "$WINE10_ROOT" dpkg --add-architecture i386
    chroot "$WINE10_ROOT" apt-get -o Acquire::Retries=5 update -qq
    # The recommended packages (extra fonts, sound, desktop integration) are
    # not needed by the tests and only make the root larger and slower to make.
    DEBIAN_FRONTEND=noninteractive chroot "$WINE10_ROOT" apt-get -o Acquire::Retries=5 install -y -qq \
        --no-install-recommends wine wine32:i386 xvfb xauth cmake >"$WINE10_DIR/apt.log" 2>&1 ||
        { tail -n 20 "$WINE10_DIR/apt.log" >&2; return 1; }
    chroot "$WINE10_ROOT" apt-get clean
    touch "$WINE10_ROOT/.trovane-complete"
}

# Runs a command inside the root. Its own process, network and IPC
# namespaces keep its Wine server, its Xvfb display (an abstract socket,
# which only a network namespace of its own keeps apart) and its shared
# memory apart from any Wine 8 run on this machine; all of them end with it.
in_wine10() {
    mkdir -p "$WINE10_PREFIX" "$BUILD/wineprefix" "$WINE10_SLOTS" "$BUILD/slots"
    # Only the source tree is there inside: elsewhere, start at its top.
    local here=$PWD
    case $here in "$ROOT" | "$ROOT"/*) ;; *) here=$ROOT ;; esac
    bwrap --bind "$WINE10_ROOT" / --proc /proc --dev /dev --tmpfs /tmp \
        --bind "$ROOT" "$ROOT" --bind "$WINE10_PREFIX" "$BUILD/wineprefix" \
        --bind "$WINE10_SLOTS" "$BUILD/slots" \
        --unshare-pid --unshare-net --unshare-ipc --unshare-uts --die-with-parent \
        --unsetenv DISPLAY --unsetenv XAUTHORITY --setenv HOME /root \
        --setenv PATH /usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        --setenv WINEPREFIX "$BUILD/wineprefix" --chdir "$here" "$@"
}

# The prefix is made once: it is ready once its marker exists. The settings
# of write_prefix_settings (scripts/setup.sh; the same as in the Wine 8
# prefix) are checked on every run and written into a prefix that lacks any
# of them, one made before a setting was added included.
make_wine10_prefix() {
    if [ ! -f "$WINE10_PREFIX/.trovane-ready" ]; then
        log "creating the Wine 10 prefix $WINE10_PREFIX"
        rm -rf "$WINE10_PREFIX"
        in_wine10 sh -c 'wineboot -i >/dev/null 2>&1; wineserver -w'
    fi
    if ! prefix_has_settings "$WINE10_PREFIX"; then
        log "no crash dialog, and frames drawn by Wine for fllhost.exe, in $WINE10_PREFIX"
        write_prefix_settings "$WINE10_DIR/prefix_settings.reg"
        in_wine10 sh -c 'wine regedit /S "$1" >/dev/null 2>&1; wineserver -w' sh \
            "$WINE10_DIR/prefix_settings.reg"
        prefix_has_settings "$WINE10_PREFIX" ||
            { echo "the Wine 10 prefix did not take $WINE10_DIR/prefix_settings.reg" >&2; return 1; }
    fi
    touch "$WINE10_PREFIX/.trovane-ready"
}

prepare_wine10() {
    # Also for a root kept from before: entering it needs bwrap here.
    install_root_tools
    make_wine10_root
    make_wine10_prefix
}
