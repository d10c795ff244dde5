#!/bin/bash
# cmake --install into a temporary prefix: the programs in lib/tavlo with
# links in bin, the manual beside them, the desktop file and the icon; the installed program finds
# its program folder (here: an extension file) beside itself.
set -euo pipefail
build="$1"
sample="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
fail() { echo "install-layout: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
for p in tavlo tavlo-cli; do
    [ -L "$prefix/bin/$p" ] || fail "bin/$p is not a link"
    [ "$(readlink -f "$prefix/bin/$p")" = "$(readlink -f "$prefix/lib/tavlo/$p")" ] ||
        fail "bin/$p does not lead to lib/tavlo/$p"
    [ -x "$prefix/lib/tavlo/$p" ] || fail "lib/tavlo/$p is not a program"
done
desktop="$prefix/share/applications/tavlo.desktop"
[ -f "$desktop" ] || fail "no desktop file"
for line in 'Exec=tavlo %F' 'Icon=tavlo' 'Type=Application'; do
    grep -qx -- "$line" "$desktop" || fail "desktop file lacks '$line'"
done
grep -q '^Name\[ja\]=' "$desktop" || fail "desktop file has no Japanese name"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/tavlo.svg" || fail "no SVG icon"
grep -q 'id="context-1"' "$prefix/lib/tavlo/Tavlo.html" || fail "no manual in the program folder"

# An extension table in the installed program folder names a TEXT file
# ".memo"; the program started through bin/ must read it.
printf '.memo\tTEXT\t*\tmemo\r\n' >"$prefix/lib/tavlo/SfxTbl.txt"
home="$prefix/home"
mkdir -p "$home"
cp "$sample" "$home/in.bin"
out="$(cd "$home" && env -u TAVLO_PROGRAM_DIR XDG_CONFIG_HOME="$home/config" TMP="$home" \
    "$prefix/bin/tavlo-cli" --list in.bin)"
echo "$out" | grep -q '\.memo' || fail "the installed program did not read lib/tavlo/SfxTbl.txt: $out"
echo "ok: installed under $prefix"
