#!/bin/bash
# Without a display tavlo says so in one line, names ./tavlo-cli and fails,
# instead of aborting inside Qt.
set -uo pipefail
program="$1"
err="$(mktemp)"
trap 'rm -f "$err"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" some.bin 2>"$err" >/dev/null
status=$?
fail() { echo "no-display: $*" >&2; cat "$err" >&2; exit 1; }
[ "$status" -ne 0 ] || fail "exit status 0"
[ "$status" -lt 128 ] || fail "killed by a signal ($status)"
[ "$(wc -l <"$err")" -eq 1 ] || fail "not one line"
grep -q -- './tavlo-cli' "$err" || fail "./tavlo-cli not named"
echo "ok: $(cat "$err")"
