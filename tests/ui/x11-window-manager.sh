#!/bin/bash
# The window tests where a window manager decides: placement beside the
# opener, fitting the screen, modality, ticks and typing, run on Xvfb under
# openbox, which frames a window only after it is mapped (offscreen knows
# every frame at once). Skipped (status 77) without Xvfb or openbox.
#   x11-window-manager.sh UI_TESTS
set -uo pipefail
for tool in Xvfb openbox; do
    if ! command -v "$tool" >/dev/null; then
        echo "x11-window-manager: skipped, $tool is not installed"
        exit 77
    fi
done
tests="$(realpath "$1")"
xvfb_log_lines=60
. "$(dirname "$0")/../support/xvfb.sh" x11-window-manager

# A free display, kept up between the programs (-noreset).
xvfb_start -noreset -screen 0 1280x800x24
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
mkdir -p "$root/run" && chmod 700 "$root/run"
export XDG_RUNTIME_DIR="$root/run"
# openbox runs its start-up command once it manages the screen.
HOME="$root" openbox --startup "touch $root/wm-ready" >"$root/openbox.log" 2>&1 &
other=$!
for _ in $(seq 100); do [ -e "$root/wm-ready" ] && break; sleep 0.1; done
[ -e "$root/wm-ready" ] || fail "openbox did not start"

"$tests" --gtest_filter='WindowsFitTheScreen.*:BoundMainWindowTest.TicksSetByHandReachTheRun:BoundMainWindowTest.WhatTheUserDidDuringTheTypingPauseStands' \
    >"$root/ui.log" 2>&1 || fail "the window tests failed under openbox"
grep -E '^\[  PASSED  \]' "$root/ui.log"
echo "ok: window tests under openbox on $DISPLAY"
