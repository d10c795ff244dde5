#!/bin/bash
# Renders every window scene offscreen into BUILD_DIR/screenshots/*.png
# (build/ by default); ./test runs it after the tests.
#   screenshots.sh [BUILD_DIR] [SCENE...]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${1:-$ROOT/build}"
shift || true
tool="$BUILD/ui/screenshots/tavlo-screenshots"
if [ ! -x "$tool" ]; then
    echo "screenshots.sh: $tool is not built (a build without windows?)" >&2
    exit 1
fi
out="$BUILD/screenshots"
mkdir -p "$out"
# Pictures of scenes that no longer exist must not linger.
if [ $# -eq 0 ]; then rm -f "$out"/*.png; fi
QT_QPA_PLATFORM=offscreen "$tool" "$out" "$@"
