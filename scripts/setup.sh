#!/bin/bash
# Shared by ./tavlo and ./test: installs the Debian packages the build needs
# when they are missing, then configures and builds one build folder.
#   setup.sh BUILD_DIR [cmake options...]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"

# The windows need a Japanese font (without one every glyph is a box), Qt's
# Japanese texts, the platform plugins and the SVG plugins for the pictures.
PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libgtest-dev libgmock-dev
          libbenchmark-dev clang libclang-rt-14-dev nkf
          fonts-ipafont-gothic qt6-translations-l10n qt6-qpa-plugins libqt6svg6)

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
    # Configured again when the options differ from those it was made with
    # (a build folder left by an older checkout, say).
    local options="$dir/.tavlo-options"
    if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$options" 2>/dev/null)" != "$*" ]; then
        cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >&2
        printf '%s' "$*" >"$options"
    fi
    cmake --build "$dir" >&2
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    tavlo_install_packages "${PACKAGES[@]}"
    tavlo_build "$@"
fi
