#!/bin/bash
# Makes real Japanese text for the benchmarks: the Japanese manual pages of
# Debian's manpages-ja package (installed here when missing), concatenated
# and converted with iconv into each form Tavlo reads, repeated to a size.
#   bench/real-text.sh OUTDIR [MEGABYTES]
# Writes OUTDIR/sjis-cr.txt, sjis-crlf.txt, euc-lf.txt, jis-lf.txt and
# ascii-lf.txt (the ASCII lines of the same pages), each about MEGABYTES
# (default 50) long, and reuses them when they are already there.
set -euo pipefail
OUT="${1:?usage: real-text.sh OUTDIR [MEGABYTES]}"
MB="${2:-50}"
BYTES=$((MB * 1024 * 1024))
mkdir -p "$OUT"
[ -f "$OUT/.done-$MB" ] && exit 0

if ! dpkg-query -W -f='${Status}' manpages-ja 2>/dev/null | grep -q "install ok installed"; then
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo apt-get -o DPkg::Lock::Timeout=300 install -y -qq manpages-ja >&2
fi
pages=(/usr/share/man/ja/*/*.gz)
[ -e "${pages[0]}" ] || { echo "real-text: no pages in /usr/share/man/ja" >&2; exit 1; }

WORK="$(mktemp -d "${TMPDIR:-/tmp}/tavlo-real-text-XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
for f in "${pages[@]}"; do zcat "$f"; done >"$WORK/pages.utf8"

# repeat IN OUT: IN repeated to BYTES, cut after the last line end within
# them, so no character or escape sequence is cut in two.
repeat() {
    python3 - "$1" "$2" "$BYTES" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
size = int(sys.argv[3])
if not data:
    sys.exit("real-text: empty form " + sys.argv[1])
text = (data * (size // len(data) + 1))[:size]
cut = max(text.rfind(b"\n"), text.rfind(b"\r"))
open(sys.argv[2], "wb").write(text[: cut + 1])
PY
}

# Characters outside code page 932 are left out (-c); the line ends are
# those of the form.
iconv -c -f UTF-8 -t CP932 "$WORK/pages.utf8" >"$WORK/sjis-lf" || true
tr '\n' '\r' <"$WORK/sjis-lf" >"$WORK/sjis-cr"
sed 's/$/\r/' "$WORK/sjis-lf" >"$WORK/sjis-crlf"
iconv -c -f CP932 -t EUC-JP "$WORK/sjis-lf" >"$WORK/euc-lf" || true
iconv -c -f CP932 -t ISO-2022-JP "$WORK/sjis-lf" >"$WORK/jis-lf" || true
LC_ALL=C grep -a -v '[^[:print:][:space:]]' "$WORK/pages.utf8" >"$WORK/ascii-lf" || true
for form in sjis-cr sjis-crlf euc-lf jis-lf ascii-lf; do
    repeat "$WORK/$form" "$OUT/$form.txt"
done
touch "$OUT/.done-$MB"
