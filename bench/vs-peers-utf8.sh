#!/bin/bash
# Times the UTF-8 output codes against the Shift-JIS one and against iconv
# and nkf writing UTF-8, on 50 MB of real Japanese text (bench/real-text.sh)
# as Shift-JIS with CR and EUC-JP with LF. tavlo-cli runs with the
# whole-file survey (--set ChkSize=0); every program writes its output to a
# file. Reports the best of three runs and the ratios, and checks that each
# UTF-8 output is the Shift-JIS output decoded from code page 932 (Python's
# cp932, which maps as Windows does) with the chosen line ends and mark.
#   bench/vs-peers-utf8.sh [BUILD_DIR] [MEGABYTES]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${1:-$ROOT/build}"
MB="${2:-50}"
CLI="$BUILD/cli/tavlo-cli"
[ -x "$CLI" ] || { echo "missing $CLI (build first: cmake --build build)" >&2; exit 1; }
for tool in nkf iconv bc python3; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done

WORK="$(mktemp -d "${TMPDIR:-/tmp}/tavlo-utf8-XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/config" "$WORK/tmp" "$WORK/program" "$WORK/real"
export XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/config" TMP="$WORK/tmp"
export TAVLO_PROGRAM_DIR="$WORK/program"

"$ROOT/bench/real-text.sh" "$WORK/real" "$MB"
cp "$WORK/real/sjis-cr.txt" "$WORK/real-sjis-cr.txt"
cp "$WORK/real/euc-lf.txt" "$WORK/real-euc-lf.txt"
rm -rf "$WORK/real"

# run NAME RESULT COMMAND... : best wall time of three runs in RUN_SECS;
# RESULT is removed before each run. A command's standard output goes to
# RESULT.
run() {
    local name="$1" result="$2"
    shift 2
    local best=""
    for _ in 1 2 3; do
        rm -f "$result"
        local start end secs
        start=$(date +%s.%N)
        "$@" >"$result.stdout"
        end=$(date +%s.%N)
        [ -s "$result.stdout" ] && mv "$result.stdout" "$result" || rm -f "$result.stdout"
        secs=$(echo "$end - $start" | bc -l)
        if [ -z "$best" ] || (($(echo "$secs < $best" | bc -l))); then best="$secs"; fi
    done
    RUN_SECS="$best"
    printf '  %-40s %8.3f s  %8.1f MB/s\n' "$name" "$best" "$(echo "$MB / $best" | bc -l)"
}

ratio() { echo "$1 / $2" | bc -l | xargs printf '%.3f'; }

# same SJIS UTF8 CODE: whether UTF8 is SJIS decoded as the code says.
same() {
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

echo "Inputs: $MB MB each; load: $(cut -d' ' -f1-3 /proc/loadavg)"
status=0
for input in real-sjis-cr real-euc-lf; do
    echo "== $input =="
    in="$WORK/$input.txt"
    run "tavlo-cli, Shift-JIS CR LF" "$WORK/out0" "$CLI" --set ChkSize=0 "$in" -o "$WORK/out0"
    t0="$RUN_SECS"
    for code in 1 2 3; do
        run "tavlo-cli, OutCode=$code" "$WORK/out$code" \
            "$CLI" --set ChkSize=0 --set OutCode=$code "$in" -o "$WORK/out$code"
        echo "    /Shift-JIS: $(ratio "$RUN_SECS" "$t0")"
        if same "$WORK/out0" "$WORK/out$code" "$code"; then
            echo "    output is the Shift-JIS output decoded"
        else
            echo "    OUTPUT DIFFERS FROM THE SHIFT-JIS OUTPUT DECODED"
            status=1
        fi
    done
    run "tavlo-cli, OutCode=1 (again)" "$WORK/out1" \
        "$CLI" --set ChkSize=0 --set OutCode=1 "$in" -o "$WORK/out1"
    t1="$RUN_SECS"
    from=CP932
    if [[ "$input" == *euc* ]]; then from=EUC-JP; fi
    run "iconv -f $from -t UTF-8" "$WORK/iconv" iconv -c -f "$from" -t UTF-8 "$in"
    echo "    OutCode=1/iconv: $(ratio "$t1" "$RUN_SECS")"
    run "nkf -w -Lu" "$WORK/nkf" nkf -x -w -Lu "$in"
    echo "    OutCode=1/nkf: $(ratio "$t1" "$RUN_SECS")"
    rm -f "$WORK"/out? "$WORK/iconv" "$WORK/nkf"
done
exit $status
