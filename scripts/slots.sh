# Sourced by test.sh after scripts/setup.sh: the slots the suite runs in.
# Tests that type keys, take the foreground or change what the whole
# display shares cannot run side by side in one Wine server and on one X
# display; each slot has a prefix of its own (and so a Wine server of its
# own) and an Xvfb display of its own, and CTest hands every test one slot
# for its whole run (the resource "slot", tests/CMakeLists.txt), so that as
# many tests run at once as there are slots.
#
# A slot's prefix is made again from the project's prefix at every run, so
# that no run inherits what an earlier one left in it: its registry and
# every other file Wine or a test may write are copied; the programs and
# libraries Wine installed (hundreds of megabytes) are hard links to the
# project's prefix, which nothing writes but Wine's own update of a prefix.

# The number of slots: as many as CTest runs tests at once, its -j N (or
# -jN, --parallel N) among the arguments, or else the processors this run
# may use.
slot_count() {
    local count
    count=$(nproc)
    while [ $# -gt 0 ]; do
        case $1 in
        -j | --parallel) [ $# -gt 1 ] && count=$2 && shift ;;
        -j[0-9]*) count=${1#-j} ;;
        --parallel=*) count=${1#--parallel=} ;;
        esac
        shift
    done
    [ "$count" -ge 1 ] 2>/dev/null || count=1
    echo "$count"
}

# Files of these kinds are what Wine installs into a prefix and never
# writes again but when it updates the prefix to a new Wine.
SLOT_LINKED_FILES='\.(dll|exe|drv|sys|ocx|cpl|acm|ax|tlb|msstyles|ds|nls|ttf|fon|com|vxd|mui)$'

# make_slots <project prefix> <slots folder> <count> <Wine's wine.inf>
# Makes <slots folder>/0 ... /<count - 1>, each with a copy of the
# project's prefix in prefix/.
make_slots() {
    local master=$1 slots=$2 count=$3 wine_inf=$4
    # A prefix older than its Wine is updated at its next start, and the
    # update writes the installed files in place: through the hard links it
    # would write the project's prefix and every slot at once, while other
    # slots run. So the project's prefix is brought up to date first, here,
    # while nothing else runs in it (this run holds its lock).
    # Wine notes the time of its wine.inf there (a line ended by CR LF).
    local stamp
    stamp=$(tr -d '\r\n' <"$master/.update-timestamp" 2>/dev/null || true)
    if [ -f "$wine_inf" ] && [ "$stamp" != "$(stat -c %Y "$wine_inf")" ]; then
        log "updating $master to this Wine before making slots of it"
        update_prefix "$master"
    fi
    rm -rf "$slots"
    mkdir -p "$slots"
    local slot
    for ((slot = 0; slot < count; slot++)); do
        make_slot_prefix "$master" "$slots/$slot/prefix" &
    done
    wait
    # The project's settings (scripts/setup.sh) come with the copied
    # registry; a slot without them would wait on a crash dialog.
    for ((slot = 0; slot < count; slot++)); do
        prefix_has_settings "$slots/$slot/prefix" ||
            { echo "the slot prefix $slots/$slot/prefix lacks the project's settings" >&2; return 1; }
    done
}

# The project's prefix updated to the Wine that runs it (Wine 8 here; the
# Wine 10 run replaces this with its own).
update_prefix() {
    WINEPREFIX=$1 wineboot -u >/dev/null 2>&1 || true
    WINEPREFIX=$1 wineserver -w || true
}

# Everything hard-linked first, then every file but the installed ones
# copied over its link.
make_slot_prefix() {
    local master=$1 prefix=$2
    mkdir -p "$(dirname "$prefix")"
    cp -al "$master" "$prefix"
    (cd "$master" && find . -type f -regextype posix-extended ! -iregex ".*$SLOT_LINKED_FILES" -print0 |
        xargs -0 -r cp -a --parents --remove-destination -t "$prefix")
}
