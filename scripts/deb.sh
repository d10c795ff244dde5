#!/bin/bash
# Makes the Debian package of Tavlo (tavlo_VERSION-1_ARCH.deb) from a build
# folder and prints its path:
#   deb.sh [--no-build] [BUILD_DIR [OUT_DIR]]
# BUILD_DIR is build/ by default, OUT_DIR is BUILD_DIR/deb. The build folder is
# brought up to date first, with the set-up's Debian packages, unless
# --no-build says it already is.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
build_first=1
if [ "${1:-}" = --no-build ]; then
    build_first=0
    shift
fi
build="${1:-$ROOT/build}"
out="${2:-$build/deb}"

if ((build_first)); then
    "$ROOT/scripts/setup.sh" "$build"
fi
[ -f "$build/CPackConfig.cmake" ] || {
    echo "deb.sh: $build holds no configured build with the windows (no CPackConfig.cmake)" >&2
    exit 1
}
mkdir -p "$out"
out="$(cd "$out" && pwd)"
# cpack keeps its staging folder in OUT_DIR, so nothing but its install
# manifest is written into the build folder.
log="$(cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" 2>&1)" || {
    printf '%s\n' "$log" >&2
    exit 1
}
rm -rf "$out/_CPack_Packages"
deb="$(printf '%s\n' "$log" | sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p')"
[ -f "$deb" ] || {
    printf '%s\n' "$log" >&2
    echo "deb.sh: cpack named no package" >&2
    exit 1
}
echo "$deb"
