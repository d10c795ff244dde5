#!/bin/bash
# Times tavlo-cli, the program a user runs, against nkf and iconv on 50 MB
# texts: real Japanese text (bench/real-text.sh: the Japanese manual pages
# of manpages-ja, installed when missing) and generated text, as Shift-JIS
# with CR and EUC-JP with LF. tavlo-cli runs with the whole-file survey
# (--set ChkSize=0) and with the default survey size; every program writes
# its output to a file. Reports the best of three runs, the ratios of the
# times within this run and peak memory, and checks the output: on the
# generated text (the JIS X 0208 repertoire) it must equal nkf's; on the
# real text, whose control bytes and extension characters our rules treat
# otherwise than nkf, it must equal that of the run-by-run path
# (TAVLO_ISA=none). Then the UTF-8 output codes on the real text, beside
# the Shift-JIS output, iconv and nkf -w.
#   bench/vs-peers.sh [BUILD_DIR] [MEGABYTES]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${1:-$ROOT/build}"
MB="${2:-50}"
BYTES=$((MB * 1024 * 1024))
CLI="$BUILD/cli/tavlo-cli"
TEXTGEN="$BUILD/bench/engine_textgen"
for tool in "$CLI" "$TEXTGEN"; do
    [ -x "$tool" ] || { echo "missing $tool (build first: cmake --build build)" >&2; exit 1; }
done
for tool in nkf iconv bc python3; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done

WORK="$(mktemp -d "${TMPDIR:-/tmp}/tavlo-peers-XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/config" "$WORK/tmp" "$WORK/program" "$WORK/real"
# tavlo-cli reads and writes its settings and temporary files here only.
export XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/config" TMP="$WORK/tmp"
export TAVLO_PROGRAM_DIR="$WORK/program"

"$ROOT/bench/real-text.sh" "$WORK/real" "$MB"
cp "$WORK/real/sjis-cr.txt" "$WORK/real-sjis-cr.txt"
cp "$WORK/real/euc-lf.txt" "$WORK/real-euc-lf.txt"
rm -rf "$WORK/real"
"$TEXTGEN" sjis-cr "$BYTES" "$WORK/gen-sjis-cr.txt"
"$TEXTGEN" euc-lf "$BYTES" "$WORK/gen-euc-lf.txt"

TIMEV=""
if [ -x /usr/bin/time ] && /usr/bin/time -v true 2>/dev/null; then TIMEV=/usr/bin/time; fi

# run NAME STDOUT RESULT COMMAND... : best wall time of three runs in
# seconds and peak resident memory (KB) of the last, in RUN_SECS / RUN_KB.
# RESULT (the file the command writes) is removed before each run, so no
# run pays for replacing the previous output.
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
    printf '  %-40s %8.3f s  %8.1f MB/s  peak %s KB\n' "$name" "$best" \
        "$(echo "$MB / $best" | bc -l)" "$kb"
}

ratio() { echo "$1 / $2" | bc -l | xargs printf '%.3f'; }

echo "Inputs: $MB MB each; load: $(cut -d' ' -f1-3 /proc/loadavg)"
status=0
for input in real-sjis-cr real-euc-lf gen-sjis-cr gen-euc-lf; do
    echo "== $input =="
    in="$WORK/$input.txt"
    run "tavlo-cli, whole-file survey" /dev/null "$WORK/$input.ours" \
        "$CLI" --set ChkSize=0 "$in" -o "$WORK/$input.ours"
    t_whole="$RUN_SECS"
    kb_ours="$RUN_KB"
    run "tavlo-cli, default survey" /dev/null "$WORK/$input.ours" \
        "$CLI" "$in" -o "$WORK/$input.ours"
    t_default="$RUN_SECS"
    run "nkf -x -s -Lw" "$WORK/$input.nkf" "$WORK/$input.nkf" nkf -x -s -Lw "$in"
    t_nkf="$RUN_SECS"
    echo "  ours/nkf:   whole-file survey $(ratio "$t_whole" "$t_nkf"), default $(ratio "$t_default" "$t_nkf")"
    if [[ "$input" == *euc* ]]; then
        # CP932 rather than SHIFT_JIS: glibc's SHIFT_JIS has no backslash.
        run "iconv -f EUC-JP -t CP932" "$WORK/$input.iconv" "$WORK/$input.iconv" \
            iconv -f EUC-JP -t CP932 "$in"
        echo "  ours/iconv: whole-file survey $(ratio "$t_whole" "$RUN_SECS"), default $(ratio "$t_default" "$RUN_SECS")"
    fi
    if [[ "$input" == gen-* ]]; then
        ref="$WORK/$input.nkf"
        what="nkf's"
    else
        ref="$WORK/$input.ref"
        what="the run-by-run path's"
        TAVLO_ISA=none "$CLI" --set ChkSize=0 "$in" -o "$ref"
        cmp -s "$WORK/$input.ours" "$WORK/$input.nkf" ||
            echo "  (differs from nkf's from $(cmp "$WORK/$input.ours" "$WORK/$input.nkf" 2>/dev/null | sed 's/.*differ: //') on, by our rules)"
    fi
    if cmp -s "$WORK/$input.ours" "$ref"; then
        echo "  output equals $what byte for byte"
    else
        echo "  OUTPUT DIFFERS FROM $what:"
        cmp "$WORK/$input.ours" "$ref" | head -3 || true
        status=1
    fi
    echo "  peak memory of tavlo-cli: $kb_ours KB"
    rm -f "$WORK/$input".{ours,nkf,iconv,ref}
done

# The UTF-8 output codes on the real text, beside the Shift-JIS output and
# beside iconv and nkf writing UTF-8. Each output must be the Shift-JIS
# output decoded from code page 932 (Python's cp932, which maps as Windows
# does) with the chosen line ends and byte-order mark.
same_decoded() {
    python3 - "$1" "$2" "$3" <<'PY'
import sys
sjis = open(sys.argv[1], "rb").read().decode("cp932", errors="replace")
code = int(sys.argv[3])
if code == 1:
    sjis = sjis.replace("\r\n", "\n")
want = ("\ufeff" if code == 3 else "") + sjis
sys.exit(0 if open(sys.argv[2], "rb").read() == want.encode("utf-8") else 1)
PY
}
for input in real-sjis-cr real-euc-lf; do
    echo "== $input, UTF-8 output =="
    in="$WORK/$input.txt"
    run "tavlo-cli, Shift-JIS CR LF" /dev/null "$WORK/$input.ours0" \
        "$CLI" --set ChkSize=0 "$in" -o "$WORK/$input.ours0"
    t_sjis="$RUN_SECS"
    for code in 1 2 3; do
        run "tavlo-cli, OutCode=$code" /dev/null "$WORK/$input.ours$code" \
            "$CLI" --set ChkSize=0 --set OutCode=$code "$in" -o "$WORK/$input.ours$code"
        if [ "$code" = 1 ]; then t_utf8="$RUN_SECS"; fi
        echo "  OutCode=$code/Shift-JIS: $(ratio "$RUN_SECS" "$t_sjis")"
        if same_decoded "$WORK/$input.ours0" "$WORK/$input.ours$code" "$code"; then
            echo "  output is the Shift-JIS output decoded"
        else
            echo "  OUTPUT DIFFERS FROM THE SHIFT-JIS OUTPUT DECODED"
            status=1
        fi
    done
    from=CP932
    if [[ "$input" == *euc* ]]; then from=EUC-JP; fi
    run "iconv -f $from -t UTF-8" "$WORK/$input.iconv" "$WORK/$input.iconv" \
        iconv -c -f "$from" -t UTF-8 "$in"
    echo "  OutCode=1/iconv: $(ratio "$t_utf8" "$RUN_SECS")"
    run "nkf -w -Lu" "$WORK/$input.nkf" "$WORK/$input.nkf" nkf -x -w -Lu "$in"
    echo "  OutCode=1/nkf: $(ratio "$t_utf8" "$RUN_SECS")"
    rm -f "$WORK/$input".{ours0,ours1,ours2,ours3,iconv,nkf}
done

# Peak memory must not depend on the input size: a 1 MB run for comparison.
if [ -n "$TIMEV" ]; then
    head -c $((1024 * 1024)) "$WORK/real-euc-lf.txt" >"$WORK/small.txt"
    "$TIMEV" -v -o "$WORK/time.txt" "$CLI" --set ChkSize=0 "$WORK/small.txt" -o "$WORK/small.ours"
    echo "peak memory of tavlo-cli on 1 MB: $(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$WORK/time.txt") KB"
fi
exit $status
