#!/bin/bash
# Shared by ./tavlo, ./tavlo-cli and ./test: configures and builds one build
# folder. Quiet when all is well; the full output is kept in BUILD_DIR/logs/
# (configure.log, build.log), and a failure shows its errors and points there.
#   setup.sh BUILD_DIR [cmake options...]
# TAVLO_TARGETS="a b" builds only those targets (what a launcher starts);
# without it, everything.
# The folder is configured only when it never was, when the options differ
# from last time or when a CMake file changed since (ninja re-runs CMake for
# the files it knows, but not for the CMakeLists.txt of a new folder); the
# Debian packages the build needs are looked at only then. Everything else is
# ninja's to decide.
set -euo pipefail
_here="${BASH_SOURCE[0]%/*}"
[ "$_here" != "${BASH_SOURCE[0]}" ] || _here=.
ROOT="$(cd "$_here/.." && pwd)"

# The windows need a Japanese font (without one every glyph is a box), Qt's
# Japanese texts, the platform plugins and the SVG plugins for the pictures.
# The Debian package is made and checked with dpkg-dev, appstream,
# shared-mime-info, desktop-file-utils and gio (libglib2.0-bin); hfsutils and
# unar are the peers the wrapper-format tests compare with.
PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libgtest-dev libgmock-dev
          libbenchmark-dev clang libclang-rt-14-dev nkf
          dpkg-dev appstream shared-mime-info desktop-file-utils libglib2.0-bin
          fonts-ipafont-gothic qt6-translations-l10n qt6-qpa-plugins libqt6svg6
          hfsutils unar)

tavlo_install_packages() {
    local missing=()
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    if ((${#missing[@]})); then
        echo "Installing Debian packages: ${missing[*]}" >&2
        local sudo=""
        if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >&2
    fi
}

# tavlo_configure_needed DIR OPTIONS: whether DIR must be configured.
tavlo_configure_needed() {
    local dir="$1" options="$2" stamp="$1/tavlo-configured"
    [ -f "$dir/build.ninja" ] && [ -f "$stamp" ] || return 0
    local saved=""
    IFS= read -r -d '' saved <"$stamp" || true
    [ "$saved" = "$options" ] || return 0
    local changed
    changed="$(find "$ROOT" \( -path "$ROOT/build" -o -path "$ROOT/.git" -o -path "$dir" \) -prune \
        -o \( -name CMakeLists.txt -o -name '*.cmake' \) -newer "$stamp" -print -quit)"
    [ -n "$changed" ]
}

# tavlo_progress LABEL: passes nothing on; it shows ninja's step counter on
# one line while the build runs.
tavlo_progress() {
    local label="$1" line shown=""
    while IFS= read -r line; do
        if [[ "$line" =~ ^\[([0-9]+)/([0-9]+)\] ]] && [ "${BASH_REMATCH[1]}" != 0 ]; then
            printf '\r%s %s/%s ' "$label" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" >&2
            shown=1
        fi
    done
    if [ -n "$shown" ]; then printf '\r\033[K' >&2; fi
}

# tavlo_build_errors LOG: what a failed build said about its failure.
tavlo_build_errors() {
    if grep -q '^FAILED: ' "$1"; then
        awk '/^FAILED: /{on=1} on && !/^\[[0-9]+\/[0-9]+\]/{print} /^ninja: build stopped/{on=0}' "$1" |
            head -n 80 >&2
    else
        tail -n 40 "$1" >&2
    fi
}

tavlo_build() {
    local dir="$1"
    shift
    if [[ "$dir" != /* ]]; then dir="$PWD/$dir"; fi
    local logs="$dir/logs" options
    printf -v options '%s\n' "$@"
    if tavlo_configure_needed "$dir" "$options"; then
        tavlo_install_packages "${PACKAGES[@]}"
        mkdir -p "$logs"
        if [ ! -f "$dir/build.ninja" ] && [ -t 2 ]; then echo "Configuring $dir" >&2; fi
        rm -f "$dir/tavlo-configured"
        if ! cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >"$logs/configure.log" 2>&1; then
            grep -v '^-- ' "$logs/configure.log" | head -n 80 >&2
            echo "Configuring $dir failed; the full report is in $logs/configure.log" >&2
            return 1
        fi
        printf '%s' "$options" >"$dir/tavlo-configured"
    fi
    [ -d "$logs" ] || mkdir -p "$logs"
    # Progress only for a person watching; a start with nothing to build
    # costs ninja's check alone.
    local status=0 targets=()
    # shellcheck disable=SC2206 # target names hold no spaces or patterns
    if [ -n "${TAVLO_TARGETS:-}" ]; then targets=($TAVLO_TARGETS); fi
    if [ -t 2 ]; then
        ninja -C "$dir" "${targets[@]}" 2>&1 | tee "$logs/build.log" |
            tavlo_progress "Building $dir" || status=$?
    else
        ninja -C "$dir" "${targets[@]}" >"$logs/build.log" 2>&1 || status=$?
    fi
    if [ "$status" -ne 0 ]; then
        tavlo_build_errors "$logs/build.log"
        echo "Building $dir failed; the full log is in $logs/build.log" >&2
        return "$status"
    fi
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    tavlo_build "$@"
fi
