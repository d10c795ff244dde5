#!/bin/bash
# The Debian package made by scripts/deb.sh from the build: its file list and
# control fields, its metainfo and desktop file as the validators see them, the
# MIME types the desktop file names, and tavlo-cli run from an unpacked copy.
#   deb-package.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src="$1"
build="$2"
fail() { echo "deb-package: $*" >&2; exit 1; }

# The set-up installs these; only where one is missing is the test skipped.
for tool in cpack dpkg-deb dpkg-shlibdeps appstreamcli desktop-file-validate update-mime-database gio; do
    command -v "$tool" >/dev/null || {
        echo "deb-package: skipped, $tool is not installed (scripts/setup.sh installs it)" >&2
        exit 77
    }
done

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
deb="$("$src/scripts/deb.sh" --no-build "$build" "$tmp/out")"
[ -f "$deb" ] || fail "scripts/deb.sh made no package"

# Every entry but the folders, with link targets, owned by root.
dpkg-deb -c "$deb" >"$tmp/contents"
if awk '$2 != "root/root"' "$tmp/contents" | grep -q .; then
    fail "entries not owned by root: $(awk '$2 != "root/root"' "$tmp/contents")"
fi
awk '$1 !~ /^d/ { sub(/^[^ ]+ +[^ ]+ +[^ ]+ +[^ ]+ +[^ ]+ +/, ""); print }' "$tmp/contents" | sort >"$tmp/files"
sort >"$tmp/expected" <<'LIST'
./usr/bin/tavlo -> ../lib/tavlo/tavlo
./usr/bin/tavlo-cli -> ../lib/tavlo/tavlo-cli
./usr/lib/tavlo/Tavlo.html
./usr/lib/tavlo/tavlo
./usr/lib/tavlo/tavlo-cli
./usr/share/applications/tavlo.desktop
./usr/share/icons/hicolor/scalable/apps/tavlo.svg
./usr/share/metainfo/org.example.tavlo.metainfo.xml
./usr/share/mime/packages/tavlo.xml
LIST
diff -u "$tmp/expected" "$tmp/files" >&2 || fail "the package's file list differs (- expected, + packaged)"
for p in tavlo tavlo-cli; do
    grep -q "^-rwxr-xr-x .* \./usr/lib/tavlo/$p\$" "$tmp/contents" || fail "usr/lib/tavlo/$p is not a program"
done

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tavlo ] || fail "package name $(field Package)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture $(field Architecture)"
depends="$(field Depends)"
# dpkg-shlibdeps' part (the C library and Qt's widgets) and the plugins no
# library names.
for dep in 'libc6 (>=' 'libqt6widgets6 (>=' 'libqt6core6 (>=' qt6-qpa-plugins libqt6svg6; do
    [[ ", $depends," == *", $dep"* ]] || fail "Depends lacks $dep: $depends"
done
version="$(field Version)"

root="$tmp/root"
dpkg-deb -x "$deb" "$root"
home="$tmp/home"
mkdir -p "$home"
run() {
    env -u TAVLO_PROGRAM_DIR HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
        XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home" TMP="$home" TMPDIR="$home" "$@"
}
said="$(cd "$home" && run "$root/usr/bin/tavlo-cli" --version)"
[ "$said" = "tavlo-cli (Tavlo) ${version%-*}" ] ||
    fail "the unpacked tavlo-cli --version said '$said' for package version $version"

metainfo="$root/usr/share/metainfo/org.example.tavlo.metainfo.xml"
desktop="$root/usr/share/applications/tavlo.desktop"
run appstreamcli validate --no-net "$metainfo" >"$tmp/validate" 2>&1 || {
    cat "$tmp/validate" >&2
    fail "appstreamcli rejects the metainfo file"
}
grep -q '<launchable type="desktop-id">tavlo.desktop</launchable>' "$metainfo" ||
    fail "the metainfo file does not launch tavlo.desktop"
run desktop-file-validate "$desktop" >"$tmp/validate" 2>&1 || {
    cat "$tmp/validate" >&2
    fail "desktop-file-validate rejects the desktop file"
}

# The Macintosh formats are in the desktop file, every type it names is
# known to a MIME database of the system's list and the package's own, and
# that database tells the formats' files by their contents.
types="$(sed -n 's/^MimeType=//p' "$desktop")"
for t in application/x-macbinary application/mac-binhex40 application/applefile; do
    [[ ";$types" == *";$t;"* ]] || fail "the desktop file lacks MIME type $t: $types"
done
mkdir -p "$tmp/mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$tmp/mime/packages/"
cp "$root/usr/share/mime/packages/tavlo.xml" "$tmp/mime/packages/"
PKGSYSTEM_ENABLE_FSYNC=0 update-mime-database "$tmp/mime" >"$tmp/mime.log" 2>&1 || {
    cat "$tmp/mime.log" >&2
    fail "update-mime-database rejects the package's MIME file"
}
IFS=';' read -ra named <<<"$types"
for t in "${named[@]}"; do
    grep -qx -- "$t" "$tmp/mime/types" || fail "no MIME database defines $t, named in the desktop file"
done
cp "$src/samples/mac-text.bin" "$tmp/macbinary2.bin"
printf '\0\5\26\0\0\2\0\0%16s\0\0' '' >"$tmp/applesingle.bin"
printf '(This file must be converted with BinHex 4.0)\r:\r' >"$tmp/binhex.bin"
# A MacBinary II header but for the first byte, which is never set.
{ printf '\1'; tail -c +2 "$tmp/macbinary2.bin"; } >"$tmp/near-miss.bin"
while read -r file type; do
    got="$(GIO_USE_VFS=local XDG_DATA_DIRS="$tmp" run \
        gio info -a standard::content-type "$tmp/$file" | sed -n 's/^ *standard::content-type: //p')"
    [ "$got" = "$type" ] || fail "the MIME database takes $file for '$got', not $type"
done <<'CASES'
macbinary2.bin application/x-macbinary
applesingle.bin application/applefile
binhex.bin application/mac-binhex40
near-miss.bin application/octet-stream
CASES
echo "ok: $(basename "$deb") with $(wc -l <"$tmp/files") files"
