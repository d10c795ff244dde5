#!/bin/bash
# Folder run over many small files: tavlo-cli converting one folder against a
# shell loop of nkf over the same files (both write Shift-JIS with CR LF).
#   bench/folder-run.sh [COUNT]      (default 10000 files)
# Uses build/cli/tavlo-cli (override with TAVLO_CLI=path). Settings and
# temporary files live in a scratch folder, never in the user's store.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
COUNT="${1:-10000}"
CLI="${TAVLO_CLI:-$ROOT/build/cli/tavlo-cli}"
command -v nkf >/dev/null || { echo "folder-run: nkf is needed (apt-get install nkf)" >&2; exit 1; }
[ -x "$CLI" ] || { echo "folder-run: $CLI not built (run ./tavlo-cli --version once)" >&2; exit 1; }

WORK="$(mktemp -d "${TMPDIR:-/tmp}/tavlo-folder-run-XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/in" "$WORK/out-tavlo" "$WORK/out-nkf" "$WORK/config" "$WORK/tmp" "$WORK/program"
export XDG_CONFIG_HOME="$WORK/config" TMP="$WORK/tmp" TMPDIR="$WORK/tmp" TAVLO_PROGRAM_DIR="$WORK/program"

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
BYTES=$(du -sb "$WORK/in" | cut -f1)

now() { date +%s.%N; }
rate() { awk -v n="$COUNT" -v t="$1" 'BEGIN { printf "%.0f", n / t }'; }

start=$(now)
"$CLI" "$WORK/in" -o "$WORK/out-tavlo" 2>"$WORK/tavlo.err" || { cat "$WORK/tavlo.err" >&2; exit 1; }
tavlo=$(awk -v a="$start" -v b="$(now)" 'BEGIN { print b - a }')

start=$(now)
for f in "$WORK"/in/*; do
    nkf -x -s -Lw "$f" >"$WORK/out-nkf/${f##*/}"
done
nkf_time=$(awk -v a="$start" -v b="$(now)" 'BEGIN { print b - a }')

converted=$(find "$WORK/out-tavlo" -type f | wc -l)
same=0
for f in "$WORK"/out-nkf/*; do cmp -s "$f" "$WORK/out-tavlo/${f##*/}" && same=$((same + 1)); done

printf 'files: %d (%d bytes), converted by tavlo-cli: %d, identical to nkf: %d\n' \
    "$COUNT" "$BYTES" "$converted" "$same"
printf 'tavlo-cli folder run: %8.2f s  %6s files/s\n' "$tavlo" "$(rate "$tavlo")"
printf 'nkf shell loop:       %8.2f s  %6s files/s\n' "$nkf_time" "$(rate "$nkf_time")"
