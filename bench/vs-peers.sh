#!/bin/bash
# Times the engine (tavlo-convert-one: whole-file survey, then conversion to
# Shift-JIS with CR LF) against nkf and iconv on generated 50 MB Japanese
# texts, checks that our output equals nkf's, and reports peak memory.
#   bench/vs-peers.sh [BUILD_DIR] [MEGABYTES]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${1:-$ROOT/build}"
MB="${2:-50}"
BYTES=$((MB * 1024 * 1024))
CONVERT="$BUILD/bench/tavlo-convert-one"
TEXTGEN="$BUILD/bench/engine_textgen"
for tool in "$CONVERT" "$TEXTGEN"; do
    [ -x "$tool" ] || { echo "missing $tool (build the bench targets first)" >&2; exit 1; }
done
for tool in nkf iconv; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done

WORK="$(mktemp -d "${TMPDIR:-/tmp}/tavlo-peers-XXXXXX")"
trap 'rm -rf "$WORK"' EXIT

"$TEXTGEN" sjis-cr "$BYTES" "$WORK/sjis-cr.txt"
"$TEXTGEN" euc-lf "$BYTES" "$WORK/euc-lf.txt"

TIMEV=""
if [ -x /usr/bin/time ] && /usr/bin/time -v true 2>/dev/null; then TIMEV=/usr/bin/time; fi

# run NAME STDOUT RESULT COMMAND... : best wall time of three runs in
# seconds, peak resident memory (KB) of the last, stored in RUN_SECS /
# RUN_KB. RESULT (the file the command writes) is removed before each run,
# so no run pays for truncating the previous output.
run() {
    local name="$1" out="$2" result="$3"
    shift 3
    local best="" kb="?"
    for _ in 1 2 3; do
        rm -f "$result"
        local start end secs
        start=$(date +%s.%N)
        if [ -n "$TIMEV" ]; then
            "$TIMEV" -v -o "$WORK/time.txt" "$@" >"$out"
            kb=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$WORK/time.txt")
        else
            "$@" >"$out"
        fi
        end=$(date +%s.%N)
        secs=$(echo "$end - $start" | bc -l)
        if [ -z "$best" ] || (($(echo "$secs < $best" | bc -l))); then best="$secs"; fi
    done
    RUN_SECS="$best"
    RUN_KB="$kb"
    printf '  %-34s %8.3f s  %8.1f MB/s  peak %s KB\n' "$name" "$best" \
        "$(echo "$MB / $best" | bc -l)" "$kb"
}

ratio() { echo "$1 / $2" | bc -l | xargs printf '%.3f'; }

echo "Inputs: $MB MB Shift-JIS CR, $MB MB EUC-JP LF"
status=0
for input in sjis-cr euc-lf; do
    echo "== $input =="
    run "tavlo-convert-one" /dev/null "$WORK/$input.ours" "$CONVERT" "$WORK/$input.txt" "$WORK/$input.ours"
    t_ours="$RUN_SECS"
    kb_ours="$RUN_KB"
    run "nkf -x -s -Lw" "$WORK/$input.nkf" "$WORK/$input.nkf" nkf -x -s -Lw "$WORK/$input.txt"
    t_nkf="$RUN_SECS"
    echo "  ratio ours/nkf:   $(ratio "$t_ours" "$t_nkf")"
    if [ "$input" = euc-lf ]; then
        run "iconv -f EUC-JP -t SHIFT_JIS" "$WORK/$input.iconv" "$WORK/$input.iconv" iconv -f EUC-JP -t SHIFT_JIS "$WORK/$input.txt"
        echo "  ratio ours/iconv: $(ratio "$t_ours" "$RUN_SECS")"
    fi
    if cmp -s "$WORK/$input.ours" "$WORK/$input.nkf"; then
        echo "  output equals nkf's byte for byte"
    else
        echo "  OUTPUT DIFFERS FROM NKF'S:"
        cmp "$WORK/$input.ours" "$WORK/$input.nkf" | head -3 || true
        status=1
    fi
    if [ "$kb_ours" = "?" ]; then
        # No /usr/bin/time: the driver reports its own peak (getrusage).
        echo "  ours: $("$CONVERT" -v "$WORK/$input.txt" "$WORK/$input.ours" 2>&1)"
    else
        echo "  peak memory of ours: $kb_ours KB"
    fi
done

# Peak memory must not depend on the input size: a 1 MB run for comparison.
"$TEXTGEN" euc-lf $((1024 * 1024)) "$WORK/small.txt"
if [ -n "$TIMEV" ]; then
    "$TIMEV" -v -o "$WORK/time.txt" "$CONVERT" "$WORK/small.txt" "$WORK/small.ours"
    echo "peak memory on 1 MB: $(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$WORK/time.txt") KB"
else
    "$CONVERT" -v "$WORK/small.txt" "$WORK/small.ours"
fi
exit $status
