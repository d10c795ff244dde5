#!/bin/bash
# What the launchers add to a start when nothing needs building: ./tavlo-cli
# and ./tavlo against the programs they start, and the set-up of ./test (its
# build of build/), each the median of RUNS starts in milliseconds.
#   bench/launchers.sh [RUNS]       (default 21)
# ./tavlo is started without a display, where the program says so in one
# line and ends: that start is the program's own quickest.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
RUNS="${1:-21}"
for p in "$ROOT/build/cli/tavlo-cli" "$ROOT/build/app/tavlo"; do
    [ -x "$p" ] || { echo "launchers: $p is not built (run ./tavlo-cli --version once)" >&2; exit 1; }
done
# Brought up to date first, so every measured start finds nothing to build.
"$ROOT/scripts/setup.sh" "$ROOT/build"

# median_ms COMMAND...: the median wall time of RUNS runs, in milliseconds
# (0.1 ms), with the output thrown away; the exit status does not count.
median_ms() {
    local times=() i start end
    for ((i = 0; i < RUNS; i++)); do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1 || true
        end=$(date +%s%N)
        times+=($(((end - start) / 100000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n "$((RUNS / 2 + 1))p" |
        awk '{ printf "%.1f", $1 / 10 }'
}

# row NAME PROGRAM_MS LAUNCHER_MS
row() {
    awk -v n="$1" -v p="$2" -v l="$3" 'BEGIN { printf "%-34s %8.1f %8.1f %8.1f\n", n, p, l, l - p }'
}

cli_alone=$(median_ms "$ROOT/build/cli/tavlo-cli" --version)
cli_launched=$(median_ms "$ROOT/tavlo-cli" --version)
gui_alone=$(median_ms env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$ROOT/build/app/tavlo")
gui_launched=$(median_ms env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$ROOT/tavlo")
nothing=$(median_ms true)
setup=$(median_ms bash -c '. "$1/scripts/setup.sh" && tavlo_build "$1/build"' _ "$ROOT")

echo "median of $RUNS starts, ms      program launcher    added"
row "./tavlo-cli --version" "$cli_alone" "$cli_launched"
row "./tavlo (no display)" "$gui_alone" "$gui_launched"
row "./test's set-up (build/ built)" "$nothing" "$setup"
