#!/bin/bash
# scripts/setup.sh over stand-ins, in a source tree of its own in a
# temporary folder: cmake and ninja record their calls and answer as a
# configure or a build with or without work would; dpkg-query records its
# calls and says every package is there.
#   SetupTest.sh PATH_TO_SETUP_SH
set -uo pipefail
SETUP="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/bin" "$WORK/src/scripts" "$WORK/src/sub"
cp "$SETUP" "$WORK/src/scripts/setup.sh"
touch "$WORK/src/CMakeLists.txt" "$WORK/src/sub/CMakeLists.txt"
BUILD="$WORK/src/build"

cat >"$WORK/bin/dpkg-query" <<'STUB'
#!/bin/bash
echo "dpkg-query $*" >>"$STUB_LOG"
printf 'install ok installed'
STUB
cat >"$WORK/bin/cmake" <<'STUB'
#!/bin/bash
echo "cmake $*" >>"$STUB_LOG"
echo "-- Configuring done"
[ "$STUB_CONFIGURE" = ok ] || { echo "CMake Error: bad option"; exit 1; }
while [ $# -gt 0 ]; do
    if [ "$1" = -B ]; then mkdir -p "$2" && touch "$2/build.ninja"; fi
    shift
done
STUB
cat >"$WORK/bin/ninja" <<'STUB'
#!/bin/bash
echo "ninja $*" >>"$STUB_LOG"
echo "ninja: Entering directory \`$2'"
case "$STUB_BUILD" in
    none) echo 'ninja: no work to do.' ;;
    work) printf '[1/2] Building CXX object x.o\n[2/2] Linking x\n' ;;
    fail) printf '[1/2] Building CXX object x.o\nFAILED: x.o\nx.cpp:1: error: broken\nninja: build stopped: subcommand failed.\n'
          exit 1 ;;
esac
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
has() { grep -q -- "$1" <<<"$2"; }
lacks() { ! grep -q -- "$1" <<<"$2"; }

# run BUILD CONFIGURE [options...]: runs setup.sh on the build folder (not
# on a terminal); sets status, err and calls.
run() {
    export STUB_BUILD="$1" STUB_CONFIGURE="$2" STUB_LOG="$WORK/log"
    shift 2
    : >"$STUB_LOG"
    PATH="$WORK/bin:$PATH" bash "$WORK/src/scripts/setup.sh" "$BUILD" "$@" >"$WORK/out" 2>"$WORK/err"
    status=$?
    err="$(cat "$WORK/err")"
    calls="$(cat "$STUB_LOG")"
}

# A fresh folder: the packages are looked at, it is configured with the
# options, then built; all quietly, with the output in the logs.
run work ok -DTAVLO_SANITIZE=ON
check "exit 0 after the first build" [ "$status" -eq 0 ]
check "packages looked at when configuring" has "dpkg-query" "$calls"
check "configured with the options given" has "cmake -S $WORK/src -B $BUILD -G Ninja -DTAVLO_SANITIZE=ON" "$calls"
check "then built by ninja" has "ninja -C $BUILD" "$calls"
check "quiet when all is well (got: $err)" [ -z "$err" ]
check "nothing on standard output" [ ! -s "$WORK/out" ]
check "configure report kept" grep -q 'Configuring done' "$BUILD/logs/configure.log"
check "build lines kept" grep -q 'Linking x' "$BUILD/logs/build.log"

# Again with the same options and nothing changed: neither configured nor
# packages looked at; ninja decides.
run none ok -DTAVLO_SANITIZE=ON
check "exit 0 with nothing to do" [ "$status" -eq 0 ]
check "not configured again" lacks "cmake" "$calls"
check "no packages looked at" lacks "dpkg-query" "$calls"
check "ninja asked" has "ninja -C $BUILD" "$calls"
check "quiet with nothing to do (got: $err)" [ -z "$err" ]
TAVLO_TARGETS="tavlo tavlo_help" run none ok -DTAVLO_SANITIZE=ON
check "a launcher's targets alone built" has "ninja -C $BUILD tavlo tavlo_help" "$calls"

# Other options, or a CMake file newer than the last configuring (a new
# folder's among them): configured again.
run none ok
check "other options configure again" has "cmake -S $WORK/src -B $BUILD -G Ninja" "$calls"
run none ok
check "and only once" lacks "cmake" "$calls"
touch -d '-1 minute' "$BUILD/tavlo-configured"
touch "$WORK/src/sub/CMakeLists.txt"
run none ok
check "a changed CMakeLists.txt configures again" has "cmake -S" "$calls"
touch -d '-1 minute' "$BUILD/tavlo-configured"
mkdir -p "$WORK/src/new" && touch "$WORK/src/new/CMakeLists.txt"
run none ok
check "a new CMakeLists.txt configures again" has "cmake -S" "$calls"
touch -d '+1 minute' "$BUILD/CMakeFiles.cmake"
run none ok
check "the build folder's own CMake files do not count" lacks "cmake" "$calls"
rm -f "$BUILD/build.ninja"
run none ok
check "a missing build.ninja configures again" has "cmake -S" "$calls"

# Failures show what the tool said, point at the log and stop the script.
run fail ok
check "build failure gives non-zero" [ "$status" -ne 0 ]
check "build error shown" has 'error: broken' "$err"
check "failing step shown" has 'FAILED: x.o' "$err"
check "build log named" has "$BUILD/logs/build.log" "$err"
check "progress lines left out" lacks '\[1/2\]' "$err"
run none bad -DX=1
check "configure failure gives non-zero" [ "$status" -ne 0 ]
check "configure error shown" has 'CMake Error' "$err"
check "configure log named" has "$BUILD/logs/configure.log" "$err"
check "no build after a failed configure" lacks "ninja -C" "$calls"
run none ok -DX=1
check "a failed configure is tried again" has "cmake -S" "$calls"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "setup.sh: all checks passed"
