#!/bin/bash
# tavlo started with two files while ExecAutoRun and ExecAutoExit are stored:
# it converts both as the command-line converter does, closes by itself and
# ends with status 0.
#   auto-run.sh TAVLO TAVLO_CLI SAMPLES_DIR
set -uo pipefail
tavlo="$1"
cli="$2"
samples="$3"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
fail() { echo "auto-run: $*" >&2; exit 1; }

for side in window cli; do
    mkdir -p "$root/$side"
    cp "$samples/mac-text.bin" "$root/$side/a.bin"
    cp "$samples/euc-text.txt" "$root/$side/b.txt"
done
mkdir -p "$root/config/Tavlo" "$root/tmp" "$root/program"
printf '[Setting]\nChkSize=10000\nExecMode=3\nVersion=2.9\n' >"$root/config/Tavlo/Tavlo.ini"
export XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" TMP="$root/tmp" TMPDIR="$root/tmp"
export TAVLO_PROGRAM_DIR="$root/program"

# No window is ever closed by hand here: a program that does not end by
# itself is stopped by the timeout and fails.
(cd "$root/window" && QT_QPA_PLATFORM=offscreen timeout 60 "$tavlo" a.bin b.txt) \
    >"$root/out.log" 2>&1
status=$?
[ "$status" -ne 124 ] || fail "tavlo did not end by itself"
[ "$status" -eq 0 ] || { cat "$root/out.log" >&2; fail "exit status $status"; }

(cd "$root/cli" && "$cli" a.bin b.txt) || fail "tavlo-cli failed"
for f in メモ.txt b.txt b.bak; do
    [ -f "$root/window/$f" ] || fail "no $f"
    cmp -s "$root/window/$f" "$root/cli/$f" || fail "$f differs from tavlo-cli's"
done
cmp -s "$root/window/b.bak" "$samples/euc-text.txt" || fail "b.bak is not the original"
! ls "$root/tmp"/TVL*.tmp >/dev/null 2>&1 || fail "a temporary file is left"
# The window saved the settings as it closed, the automatic run included.
grep -q "^FileMode=" "$root/config/Tavlo/Tavlo.ini" || fail "settings not saved"
echo "ok: converted a.bin and b.txt and ended"
