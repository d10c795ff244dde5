#!/bin/bash
# scripts/setup.sh over stand-ins: cmake records its calls and answers as a
# build with or without work would; dpkg-query says every package is there.
#   SetupTest.sh PATH_TO_SETUP_SH
set -uo pipefail
SETUP="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/bin" "$WORK/build"
touch "$WORK/build/build.ninja"  # a folder configured before

cat >"$WORK/bin/dpkg-query" <<'STUB'
#!/bin/bash
printf 'install ok installed'
STUB
cat >"$WORK/bin/cmake" <<'STUB'
#!/bin/bash
echo "$*" >>"$STUB_LOG"
if [ "$1" = "--build" ]; then
    case "$STUB_BUILD" in
        none) printf '[0/2] Re-checking globbed directories...\nninja: no work to do.\n' ;;
        work) printf '[0/2] Re-checking globbed directories...\n[1/2] Building CXX object x.o\n[2/2] Linking x\n' ;;
        fail) printf '[1/1] Building CXX object x.o\nerror: x.cpp:1: broken\n'; exit 1 ;;
    esac
else
    echo "-- Configuring done"
    [ "$STUB_CONFIGURE" = ok ] || { echo "CMake Error: bad option"; exit 1; }
fi
STUB
chmod +x "$WORK/bin/"*

failures=0
check() {  # check WHAT CONDITION...
    local what="$1"
    shift
    if ! "$@"; then
        echo "FAILED: $what" >&2
        failures=$((failures + 1))
    fi
}

# run BUILD CONFIGURE [options...]: runs setup.sh; sets status, err, calls.
run() {
    export STUB_BUILD="$1" STUB_CONFIGURE="$2" STUB_LOG="$WORK/log"
    shift 2
    : >"$STUB_LOG"
    PATH="$WORK/bin:$PATH" bash "$SETUP" "$WORK/build" "$@" >"$WORK/out" 2>"$WORK/err"
    status=$?
    err="$(cat "$WORK/err")"
    calls="$(cat "$STUB_LOG")"
}

# The options given reach a folder configured before, and nothing to build
# means nothing said.
run none ok -DTAVLO_SANITIZE=ON
check "exit 0 with nothing to build" [ "$status" -eq 0 ]
check "configured again with the options given" \
    grep -q -- "-B $WORK/build -G Ninja -DTAVLO_SANITIZE=ON" <<<"$calls"
check "then built" grep -q -- "--build $WORK/build" <<<"$calls"
check "quiet when nothing needs building (got: $err)" [ -z "$err" ]
check "nothing on standard output" [ ! -s "$WORK/out" ]

# Work to do is shown.
run work ok
check "exit 0 after building" [ "$status" -eq 0 ]
check "build lines shown" grep -q 'Linking x' <<<"$err"
check "glob check line left out" bash -c '! grep -q Re-checking <<<"$1"' _ "$err"

# Failures are reported with what the tool said, and stop the script.
run fail ok
check "build failure gives non-zero" [ "$status" -ne 0 ]
check "build error shown" grep -q 'broken' <<<"$err"
run none bad
check "configure failure gives non-zero" [ "$status" -ne 0 ]
check "configure error shown" grep -q 'CMake Error' <<<"$err"
check "no build after a failed configure" bash -c '! grep -q -- --build <<<"$1"' _ "$calls"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "setup.sh: all checks passed"
