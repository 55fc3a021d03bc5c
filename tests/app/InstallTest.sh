#!/usr/bin/env bash
# Installs the built program into a temporary prefix and checks what a desktop needs to list
# it in its application menu and a software centre to show it: the binary, the desktop entry,
# the icons the entry names, the metainfo and the manual page.
# Usage: InstallTest.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
[ -x "$prefix/bin/stringsort" ] || fail "bin/stringsort is not an installed executable"

id=io.github.stringsort.stringsort
entry="$prefix/share/applications/$id.desktop"
[ -f "$entry" ] || fail "no desktop entry at share/applications/$id.desktop"
[ "$(head -n 1 "$entry")" = "[Desktop Entry]" ] || fail "the entry does not start with [Desktop Entry]"
for line in Type=Application Exec=stringsort Icon=$id Terminal=false; do
  grep -qx "$line" "$entry" || fail "the entry lacks $line"
done
for key in 'Name' 'Name\[ru\]' 'Comment' 'Comment\[ru\]' 'Keywords' 'Keywords\[ru\]'; do
  grep -q "^$key=." "$entry" || fail "the entry has no $key"
done
grep -qF "<id>$id</id>" "$prefix/share/metainfo/$id.metainfo.xml" || fail "no metainfo for $id"
gzip -dc "$prefix/share/man/man1/stringsort.1.gz" | grep -q '^\.TH STRINGSORT 1 ' || fail "no manual page stringsort(1)"

# A PNG's width and height stand big-endian at bytes 16 to 23.
# Colour type 6 (byte 25) is full colour with alpha, at 8 bits a channel (byte 24).
for size in 16 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  [ "$(od -An -tx1 -N8 "$icon" | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
  dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4, $7*256+$8}')
  [ "$dims" = "$size $size" ] || fail "$icon is $dims, not ${size}x${size}"
  [ "$(od -An -tu1 -j24 -N2 "$icon" | tr -s ' ')" = " 8 6" ] || fail "$icon is not 8-bit RGBA"
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/$id.svg" || fail "no scalable icon"
echo "installed: bin/stringsort, the desktop entry, its icons, the metainfo and the manual page"
