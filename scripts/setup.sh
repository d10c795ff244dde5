#!/bin/bash
# Shared by ./tavlo and ./test: installs the Debian packages the build needs
# when they are missing, then configures and builds one build folder.
#   setup.sh BUILD_DIR [cmake options...]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"

# The windows need a Japanese font (without one every glyph is a box), Qt's
# Japanese texts, the platform plugins and the SVG plugins for the pictures.
PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libgtest-dev libgmock-dev
          libbenchmark-dev clang libclang-rt-14-dev nkf dpkg-dev appstream shared-mime-info desktop-file-utils libglib2.0-bin
          fonts-ipafont-gothic qt6-translations-l10n qt6-qpa-plugins libqt6svg6 hfsutils unar)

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

tavlo_build() {
    local dir="$1"
    shift
    # Configured every time, so the options given now also reach a folder
    # configured before with others (cmake is quick when nothing changed).
    # Its report is shown only when it fails.
    if [ ! -f "$dir/build.ninja" ]; then echo "Configuring $dir" >&2; fi
    local log
    if ! log="$(cmake -S "$ROOT" -B "$dir" -G Ninja "$@" 2>&1)"; then
        printf '%s\n' "$log" >&2
        return 1
    fi
    # Quiet when there is nothing to build: ninja's check of the globbed
    # folders and its "no work to do" tell the user nothing.
    local status=0
    cmake --build "$dir" 2>&1 |
        { grep -v -e '^\[0/[0-9]*\] Re-checking globbed directories\.\.\.$' \
              -e '^ninja: no work to do\.$' >&2 || true; } || status=$?
    return "$status"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    tavlo_install_packages "${PACKAGES[@]}"
    tavlo_build "$@"
fi
