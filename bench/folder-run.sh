#!/bin/bash
# Folder run over many small files: tavlo-cli converting one folder against a
# shell loop of nkf over the same files (both write Shift-JIS with CR LF),
# then the same tavlo-cli run with a crowded TMP folder and with TMP on
# another file system than the outputs, as ratios to the plain run.
#   bench/folder-run.sh [COUNT]      (default 10000 files)
# Environment:
#   TAVLO_CLI=path        tavlo-cli to measure (default build/cli/tavlo-cli)
#   CROWD=N               entries put into the crowded TMP (default 20000)
#   OTHER_FS=folder       a folder on another file system than the work folder
#                         (default /dev/shm when it is one); the case is left
#                         out when none is found
#   ROUNDS=N              tavlo-cli runs per case, the fastest counts (default 3)
#   NKF=0                 leave out the nkf loop
#   FLOOR=path            the loop of the file calls alone (default
#                         build/bench/folder-floor when built): run beside
#                         tavlo-cli plain and with the checks its jobs add
# Settings and temporary files live in scratch folders, never in the user's
# store.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
COUNT="${1:-10000}"
CLI="${TAVLO_CLI:-$ROOT/build/cli/tavlo-cli}"
CROWD="${CROWD:-20000}"
FLOOR="${FLOOR:-$ROOT/build/bench/folder-floor}"
ROUNDS="${ROUNDS:-3}"
command -v nkf >/dev/null || { echo "folder-run: nkf is needed (apt-get install nkf)" >&2; exit 1; }
[ -x "$CLI" ] || { echo "folder-run: $CLI not built (run ./tavlo-cli --version once)" >&2; exit 1; }

WORK="$(mktemp -d "${TMPDIR:-/tmp}/tavlo-folder-run-XXXXXX")"
OTHER=""
cleanup() { rm -rf "$WORK"; [ -z "$OTHER" ] || rm -rf "$OTHER"; }
trap cleanup EXIT
mkdir -p "$WORK/in" "$WORK/out-nkf" "$WORK/config" "$WORK/tmp" "$WORK/crowded" "$WORK/program"
export XDG_CONFIG_HOME="$WORK/config" TAVLO_PROGRAM_DIR="$WORK/program"

OTHER_FS="${OTHER_FS:-/dev/shm}"
if [ -d "$OTHER_FS" ] && [ -w "$OTHER_FS" ] &&
    [ "$(stat -c %d "$OTHER_FS")" != "$(stat -c %d "$WORK")" ]; then
    OTHER="$(mktemp -d "$OTHER_FS/tavlo-folder-run-XXXXXX")"
fi

# COUNT files of 300-900 bytes: Shift-JIS with CR, EUC with LF, JIS with LF
# and Shift-JIS with CR LF, in turn.
python3 - "$WORK/in" "$COUNT" <<'PY'
import pathlib, sys
folder, count = pathlib.Path(sys.argv[1]), int(sys.argv[2])
line = "変換の速さを測るための日本語のテキスト、行番号 {n:04d} です。"
kinds = [("cp932", "\r"), ("euc_jp", "\n"), ("iso2022_jp", "\n"), ("cp932", "\r\n")]
for i in range(count):
    codec, end = kinds[i % 4]
    lines = 5 + i % 11
    text = "".join(line.format(n=n) + end for n in range(lines))
    (folder / f"f{i:05d}.txt").write_bytes(text.encode(codec))
PY
# Other programs' temporary files, as a shared TMP holds them.
python3 - "$WORK/crowded" "$CROWD" <<'PY'
import pathlib, sys
folder, count = pathlib.Path(sys.argv[1]), int(sys.argv[2])
for i in range(count):
    (folder / f"other{i:05d}.tmp").write_bytes(b"")
PY
BYTES=$(du -sb "$WORK/in" | cut -f1)

now() { date +%s.%N; }
rate() { awk -v n="$COUNT" -v t="$1" 'BEGIN { printf "%.0f", n / t }'; }

# One tavlo-cli folder run with TMP at $1 into a fresh output folder; prints
# the seconds.
tavlo_run() {
    local tmp="$1" out="$WORK/out-tavlo"
    rm -rf "$out"
    mkdir -p "$out"
    local start
    start=$(now)
    TMP="$tmp" TMPDIR="$tmp" "$CLI" "$WORK/in" -o "$out" 2>"$WORK/tavlo.err" ||
        { cat "$WORK/tavlo.err" >&2; exit 1; }
    awk -v a="$start" -v b="$(now)" 'BEGIN { print b - a }'
}

# The floor loop with CHECKS ($1) into a fresh output folder; prints the
# seconds.
floor_run() {
    local out="$WORK/out-floor"
    rm -rf "$out"
    mkdir -p "$out"
    local start
    start=$(now)
    "$FLOOR" "$WORK/in" "$WORK/tmp" "$out" "$1" || exit 1
    awk -v a="$start" -v b="$(now)" 'BEGIN { print b - a }'
}

# The fastest of ROUNDS runs of one case; the cases take turns, so a busy
# moment on the machine hits them alike.
declare -A best
cases=(plain crowded)
[ -n "$OTHER" ] && cases+=(otherfs)
[ -x "$FLOOR" ] && cases+=(floor floorchecks)
for ((r = 0; r < ROUNDS; r++)); do
    for c in "${cases[@]}"; do
        case $c in
            plain) t=$(tavlo_run "$WORK/tmp") ;;
            crowded) t=$(tavlo_run "$WORK/crowded") ;;
            otherfs) t=$(tavlo_run "$OTHER") ;;
            floor) t=$(floor_run 0) ;;
            floorchecks) t=$(floor_run 63) ;;
        esac
        if [ -z "${best[$c]:-}" ] || awk -v a="$t" -v b="${best[$c]}" 'BEGIN { exit !(a < b) }'; then
            best[$c]=$t
        fi
    done
done

# The outputs of the last run against nkf.
if [ "${NKF:-1}" != 0 ]; then
    start=$(now)
    for f in "$WORK"/in/*; do
        nkf -x -s -Lw "$f" >"$WORK/out-nkf/${f##*/}"
    done
    nkf_time=$(awk -v a="$start" -v b="$(now)" 'BEGIN { print b - a }')
fi
converted=$(find "$WORK/out-tavlo" -type f | wc -l)
leftover=$(find "$WORK/tmp" "$WORK/crowded" ${OTHER:+"$OTHER"} -name 'TVL*' | wc -l)

printf 'files: %d (%d bytes), converted by tavlo-cli: %d, temporary files left: %d\n' \
    "$COUNT" "$BYTES" "$converted" "$leftover"
if [ "${NKF:-1}" != 0 ]; then
    same=0
    for f in "$WORK"/out-nkf/*; do cmp -s "$f" "$WORK/out-tavlo/${f##*/}" && same=$((same + 1)); done
    printf 'identical to nkf: %d\n' "$same"
fi
ratio() { awk -v a="$1" -v b="${best[plain]}" 'BEGIN { printf "%.2f", a / b }'; }
printf 'tavlo-cli folder run:          %8.2f s  %6s files/s\n' "${best[plain]}" "$(rate "${best[plain]}")"
printf 'TMP with %d entries:       %8.2f s  %6s files/s  %sx the plain run\n' "$CROWD" \
    "${best[crowded]}" "$(rate "${best[crowded]}")" "$(ratio "${best[crowded]}")"
if [ -n "$OTHER" ]; then
    printf 'TMP on another file system:    %8.2f s  %6s files/s  %sx the plain run\n' \
        "${best[otherfs]}" "$(rate "${best[otherfs]}")" "$(ratio "${best[otherfs]}")"
else
    echo 'TMP on another file system: no folder on another file system (set OTHER_FS)'
fi
if [ -x "$FLOOR" ]; then
    printf 'file calls alone (C loop):     %8.2f s  %6s files/s\n' "${best[floor]}" \
        "$(rate "${best[floor]}")"
    printf '  with the checks of the jobs: %8.2f s  %6s files/s\n' "${best[floorchecks]}" \
        "$(rate "${best[floorchecks]}")"
fi
if [ "${NKF:-1}" != 0 ]; then
    printf 'nkf shell loop:                %8.2f s  %6s files/s\n' "$nkf_time" "$(rate "$nkf_time")"
fi
