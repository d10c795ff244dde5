#!/bin/bash
# tavlo on a real X server (Xvfb), where the offscreen window tests do not
# go: started with two files while ExecAutoRun and ExecAutoExit are stored,
# it converts both and ends; and, when xdotool is installed, a path typed
# into 入力ﾌｧｲﾙ is converted with Alt+E and Alt+X ends the program with its
# settings saved. The outputs are those of tavlo-cli. Skipped (status 77)
# without Xvfb.
#   x11-smoke.sh TAVLO TAVLO_CLI SAMPLES_DIR
set -uo pipefail
if ! command -v Xvfb >/dev/null; then
    echo "x11-smoke: skipped, Xvfb is not installed"
    exit 77
fi
tavlo="$(realpath "$1")"
cli="$(realpath "$2")"
samples="$(realpath "$3")"
. "$(dirname "$0")/../support/xvfb.sh" x11-smoke

# Xvfb takes a free display and writes its number.
xvfb_start -screen 0 1024x768x24
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
mkdir -p "$root/config/Tavlo" "$root/tmp" "$root/program" "$root/run" "$root/cli"
chmod 700 "$root/run"
export XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" TMP="$root/tmp" TMPDIR="$root/tmp"
export XDG_RUNTIME_DIR="$root/run" TAVLO_PROGRAM_DIR="$root/program"
cp "$samples/mac-text.bin" "$root/cli/a.bin"
cp "$samples/euc-text.txt" "$root/cli/b.txt"
(cd "$root/cli" && "$cli" a.bin b.txt) >"$root/cli.log" 2>&1 || fail "tavlo-cli failed"
same() { cmp -s "$root/$1" "$root/cli/$2" || fail "$1 differs from tavlo-cli's $2"; }

# An automatic run of two files, ending by itself.
mkdir -p "$root/auto"
cp "$samples/mac-text.bin" "$root/auto/a.bin"
cp "$samples/euc-text.txt" "$root/auto/b.txt"
printf '[Setting]\nChkSize=10000\nExecMode=3\nVersion=2.9\n' >"$root/config/Tavlo/Tavlo.ini"
(cd "$root/auto" && timeout 60 "$tavlo" a.bin b.txt) >"$root/auto.log" 2>&1
status=$?
[ "$status" -ne 124 ] || fail "the automatic run did not end by itself"
[ "$status" -eq 0 ] || fail "the automatic run ended with status $status"
same auto/メモ.txt メモ.txt
same auto/b.txt b.txt

if ! command -v xdotool >/dev/null; then
    echo "ok: automatic run on $DISPLAY (typing not tried: xdotool is not installed)"
    exit 0
fi

# Typing. Without a window manager nothing gives the window the keyboard:
# xdotool does.
mkdir -p "$root/typed"
cp "$samples/mac-text.bin" "$root/typed/in.bin"
printf '[Setting]\nChkSize=10000\nExecMode=0\nVersion=2.9\n' >"$root/config/Tavlo/Tavlo.ini"
"$tavlo" >"$root/typed.log" 2>&1 &
other=$!
id="$(timeout 20 xdotool search --sync --onlyvisible --name '^Tavlo$' | head -1)"
[ -n "$id" ] || fail "no window named Tavlo"
xdotool windowfocus --sync "$id" && xdotool key --clearmodifiers alt+i &&
    xdotool type --delay 5 "$root/typed/in.bin" && xdotool key --clearmodifiers alt+e ||
    fail "xdotool could not type"
for _ in $(seq 200); do [ -s "$root/typed/メモ.txt" ] && break; sleep 0.1; done
[ -s "$root/typed/メモ.txt" ] || fail "Alt+E wrote no メモ.txt"
xdotool windowfocus --sync "$id" && xdotool key --clearmodifiers alt+x || fail "xdotool could not press Alt+X"
for _ in $(seq 200); do kill -0 "$other" 2>/dev/null || break; sleep 0.1; done
kill -0 "$other" 2>/dev/null && fail "Alt+X did not end the program"
wait "$other"
status=$?
other=""
[ "$status" -eq 0 ] || fail "the typed session ended with status $status"
same typed/メモ.txt メモ.txt
grep -q '^FileMode=' "$root/config/Tavlo/Tavlo.ini" || fail "settings not saved on Alt+X"
echo "ok: automatic run and typed run on $DISPLAY"
