#!/usr/bin/env bash
# Installs the built program into a temporary prefix and checks what a desktop needs to list
# it in its application menu: the binary, the desktop entry, and the icon the entry names.
# Usage: InstallTest.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
[ -x "$prefix/bin/stringsort" ] || fail "bin/stringsort is not an installed executable"

entry="$prefix/share/applications/stringsort.desktop"
[ -f "$entry" ] || fail "no desktop entry at share/applications/stringsort.desktop"
[ "$(head -n 1 "$entry")" = "[Desktop Entry]" ] || fail "the entry does not start with [Desktop Entry]"
for line in Type=Application Exec=stringsort Icon=stringsort Terminal=false; do
  grep -qx "$line" "$entry" || fail "the entry lacks $line"
done
grep -q '^Name=' "$entry" || fail "the entry has no Name"

# A PNG's width and height stand big-endian at bytes 16 to 23.
for size in 32 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/stringsort.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  [ "$(od -An -tx1 -N8 "$icon" | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
  dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4, $7*256+$8}')
  [ "$dims" = "$size $size" ] || fail "$icon is $dims, not ${size}x${size}"
done
echo "installed: bin/stringsort, the desktop entry and its icons"
