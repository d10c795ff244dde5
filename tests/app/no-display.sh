#!/bin/bash
# Without a display, or with one that cannot be opened, tavlo says so in one
# line, names ./tavlo-cli and fails, instead of aborting inside Qt.
set -uo pipefail
program="$1"
err="$(mktemp)"
trap 'rm -f "$err"' EXIT
fail() { echo "no-display: $*" >&2; cat "$err" >&2; exit 1; }

# Each row: the one display setting given (none at all first); the others
# are unset. ":abc" is no display name an X server can have.
for setting in "" "DISPLAY=:abc" "WAYLAND_DISPLAY=tavlo-no-such-display" \
               "QT_QPA_PLATFORM=tavlo-no-such-platform"; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM $setting "$program" some.bin \
        2>"$err" >/dev/null
    status=$?
    row="${setting:-nothing set}"
    [ "$status" -ne 0 ] || fail "$row: exit status 0"
    [ "$status" -lt 128 ] || fail "$row: killed by a signal ($status)"
    [ "$(wc -l <"$err")" -eq 1 ] || fail "$row: not one line"
    grep -q -- './tavlo-cli' "$err" || fail "$row: ./tavlo-cli not named"
    [ -z "$setting" ] || grep -qF -- "$setting" "$err" || fail "$row: the setting not named"
    echo "ok ($row): $(cat "$err")"
done
