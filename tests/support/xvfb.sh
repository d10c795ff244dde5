# Shared by the tests that run on a real X server. Sourced as
#   . xvfb.sh NAME
# it gives a temporary folder $root, removed at exit together with the X
# server and the process in $other (a window manager or the program), and
# fail MESSAGE, which names NAME, shows the logs in $root (the last
# $xvfb_log_lines lines of each, every line when unset) and exits 1.
# xvfb_start OPTIONS... starts Xvfb on a free display and exports DISPLAY.
xvfb_name="$1"
root="$(mktemp -d)"
xvfb=""
other=""
xvfb_log_lines="${xvfb_log_lines:-+1}"
xvfb_cleanup() {
    [ -z "$other" ] || kill "$other" 2>/dev/null
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$root"
}
trap xvfb_cleanup EXIT
fail() {
    echo "$xvfb_name: $*" >&2
    for log in "$root"/*.log; do
        [ -s "$log" ] && { echo "-- $(basename "$log")" >&2; tail -n "$xvfb_log_lines" "$log" >&2; }
    done
    exit 1
}
xvfb_start() {
    Xvfb -displayfd 3 "$@" -nolisten tcp 3>"$root/display" 2>"$root/xvfb.log" &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$root/display" ] && break; sleep 0.1; done
    [ -s "$root/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(tr -d '\n' <"$root/display")"
}
