#!/bin/bash
# Converts real Japanese manual pages, one file each, in every form a person
# has them: UTF-8 as Debian ships them, and Shift-JIS, EUC and JIS made with
# iconv from it. Counts per form the outputs that hold the page's characters
# as Shift-JIS with CR LF (converted), those left byte for byte as they were,
# and the garbled rest, which must be 0.
#   bench/real-pages.sh [BUILD_DIR] [COUNT]
# Uses the manpages-ja package (installed when missing, as bench/real-text.sh
# does) and BUILD_DIR/cli/tavlo-cli (default build/); COUNT pages (300).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${1:-$ROOT/build}"
COUNT="${2:-300}"
CLI="$BUILD/cli/tavlo-cli"
[ -x "$CLI" ] || { echo "real-pages: $CLI is missing; build first" >&2; exit 1; }

if ! dpkg-query -W -f='${Status}' manpages-ja 2>/dev/null | grep -q "install ok installed"; then
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo apt-get -o DPkg::Lock::Timeout=300 install -y -qq manpages-ja >&2
fi
mapfile -t pages < <(printf '%s\n' /usr/share/man/ja/*/*.gz | LC_ALL=C sort | head -n "$COUNT")
[ -e "${pages[0]}" ] || { echo "real-pages: no pages in /usr/share/man/ja" >&2; exit 1; }

WORK="$(mktemp -d "${TMPDIR:-/tmp}/tavlo-real-pages-XXXXXX")"
# TAVLO_KEEP_PAGES=1 keeps the folder for a look at the outputs.
if [ -z "${TAVLO_KEEP_PAGES:-}" ]; then trap 'rm -rf "$WORK"' EXIT; else echo "real-pages: $WORK" >&2; fi
mkdir -p "$WORK"/{utf8,sjis,euc,jis}
for f in "${pages[@]}"; do
    name="$(basename "$(dirname "$f")")-$(basename "$f" .gz)"
    zcat "$f" >"$WORK/utf8/$name"
    # Characters a form has no code for are left out (-c).
    iconv -c -f UTF-8 -t CP932 "$WORK/utf8/$name" >"$WORK/sjis/$name" || true
    iconv -c -f UTF-8 -t EUC-JP "$WORK/utf8/$name" >"$WORK/euc/$name" || true
    iconv -c -f UTF-8 -t ISO-2022-JP "$WORK/utf8/$name" >"$WORK/jis/$name" || true
done

# Settings of their own: the defaults, in a fresh folder.
export XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data"
for form in utf8 sjis euc jis; do
    mkdir -p "$WORK/out-$form"
    "$CLI" "$WORK/$form" -o "$WORK/out-$form" 2>"$WORK/told-$form" >/dev/null || {
        cat "$WORK/told-$form" >&2
        echo "real-pages: the $form run failed" >&2
        exit 1
    }
done

python3 - "$WORK" <<'PY'
import os, re, sys
work = sys.argv[1]

def seen(text):
    # The characters a person sees: line ends as LF, no 0x1A, no mark.
    text = text.replace("\r\n", "\n").replace("\r", "\n").replace("\x1a", "")
    return text[1:] if text.startswith("\ufeff") else text

# Where the JIS tables and code page 932 name one code differently.
CP932_NAMES = str.maketrans("\u301c\u2016\u2212\u00a2\u00a3\u00ac\u2014",
                            "\uff5e\u2225\uff0d\uffe0\uffe1\uffe2\u2015")
# Control bytes the Shift-JIS pass drops (TAB, LF, CR and FF stay).
CONTROLS = re.compile("[\x00-\x08\x0b\x0e-\x1f\x7f]")

def expected(form, data):
    if form == "utf8":
        return data.decode("utf-8").translate(CP932_NAMES)
    if form == "sjis":
        text = data.decode("cp932")
    elif form == "euc":
        # A supplementary (JIS X 0212) character becomes the geta mark.
        text = re.sub(rb"\x8f[\xa1-\xfe][\xa1-\xfe]", b"\xa2\xae", data).decode("euc_jp")
    else:
        text = data.decode("iso2022_jp")
    # JIS X 0201's yen sign and overline are 0x5C and 0x7E in Shift-JIS.
    return CONTROLS.sub("", text.translate(CP932_NAMES)).replace("\u00a5", "\\").replace("\u203e", "~")

bad = 0
for form in ("utf8", "sjis", "euc", "jis"):
    counts = {"converted": 0, "left": 0, "garbled": 0}
    for name in sorted(os.listdir(os.path.join(work, form))):
        data = open(os.path.join(work, form, name), "rb").read()
        out = open(os.path.join(work, "out-" + form, name), "rb").read()
        if out == data:
            counts["left"] += 1
            continue
        try:
            same = seen(out.decode("cp932")) == seen(expected(form, data))
        except UnicodeDecodeError:
            same = False
        crlf = b"\n" not in out.replace(b"\r\n", b"")
        counts["converted" if same and crlf else "garbled"] += 1
        if not (same and crlf):
            print(f"{form}: garbled: {name}")
    told = open(os.path.join(work, "told-" + form), encoding="utf-8", errors="replace").read()
    left_told = len([l for l in told.splitlines() if l.startswith("/")])
    left_told += sum(int(n) for n in re.findall(r"ほか (\d+) 件", told))
    print(f"{form}: {counts['converted']} converted, {counts['left']} left, "
          f"{counts['garbled']} garbled; {left_told} named as left")
    bad += counts["garbled"]
    if form != "utf8" and "UTF-8" in told:
        print(f"{form}: taken for UTF-8:\n{told}")
        bad += 1
sys.exit(1 if bad else 0)
PY
