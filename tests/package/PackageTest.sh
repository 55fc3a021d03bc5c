#!/usr/bin/env bash
# Makes the Debian package from a release build and checks it as a distribution would: its
# file list, name and dependencies, the stripped program and its version, the compressed
# documents, the desktop entry and metainfo validators, the manual page, and lintian (errors fail).
# Usage: tests/package/PackageTest.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
id=io.github.stringsort.stringsort

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
have() { command -v "$1" >/dev/null 2>&1 || { echo "skipped: $2 ($1 is not installed)"; return 1; }; }

root=$(mktemp -d)
trap 'rm -rf "$root" "$root.log"' EXIT
rm -f "$build"/stringsort_*.deb
(cd "$build" && cpack -G DEB) >"$root.log" 2>&1 || { cat "$root.log" >&2; echo "FAIL: cpack" >&2; exit 1; }
debs=("$build"/stringsort_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then echo "FAIL: cpack made no single stringsort_*.deb" >&2; exit 1; fi
deb=${debs[0]}
dpkg-deb -x "$deb" "$root"

version=$(dpkg-deb -f "$deb" Version)
upstream=${version%-*}
arch=$(dpkg --print-architecture)
echo "package: $(basename "$deb")"
[ "$(basename "$deb")" = "stringsort_${version}_${arch}.deb" ] || fail "file name is not stringsort_${version}_${arch}.deb"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "Architecture is not $arch"

# Only what users need, nothing more: no tests, no benchmark, no build leftovers.
if ! diff -u "$here/files.txt" <(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||' | grep -v '/$' | sort); then
  fail "the file list differs from tests/package/files.txt (- expected, + in the package)"
fi
if dpkg-deb -c "$deb" | awk '{print $2}' | grep -qv '^root/root$'; then
  fail "files not owned by root/root"
fi

# Every library the program links is the package of some Depends entry, and the captions' font is there.
depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
depends_names=" $(echo "$depends" | sed 's/([^)]*)//g; s/|/,/g' | tr ',' '\n' | tr -d ' ' | tr '\n' ' ')"
for soname in $(readelf -d "$root/usr/bin/stringsort" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
  path=$(ldconfig -p | awk -v s="$soname" '$1 == s && !found {print $NF; found = 1}')
  [ -n "$path" ] || { fail "$soname is not found by ldconfig"; continue; }
  # The package that holds the library file itself, or (merged /usr) the name it is linked by.
  owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | sed -n '1s/:.*//p') || true
  [ -n "$owner" ] || owner=$(dpkg -S "$path" 2>/dev/null | sed -n '1s/:.*//p') || true
  [ -n "$owner" ] || { fail "no package owns $path"; continue; }
  [[ "$depends_names" == *" $owner "* ]] || fail "$soname (from $owner) is not in Depends"
done
[[ "$depends_names" == *" fonts-dejavu-extra "* ]] || fail "Depends lacks the captions' font, fonts-dejavu-extra"

# The program is stripped of symbols and of the compiler's notes.
sections=$(readelf -S -W "$root/usr/bin/stringsort")
for section in .symtab .debug_info .comment; do
  if grep -qF " $section " <<<"$sections"; then fail "usr/bin/stringsort keeps its $section section"; fi
done

# Hardened as Debian's own packages: bound at start-up behind a read-only relocation table,
# position-independent, with the stack protector and fortified libc calls.
program=$root/usr/bin/stringsort
dynamic=$(readelf -d -W "$program")
grep -qE '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<<"$dynamic" || fail "usr/bin/stringsort is not linked with -z now (no BIND_NOW)"
grep -qE '\(FLAGS_1\).*PIE' <<<"$dynamic" || fail "usr/bin/stringsort is not a position-independent executable"
readelf -l -W "$program" | grep -q GNU_RELRO || fail "usr/bin/stringsort has no read-only relocations (-z relro)"
imports=$(nm -D --undefined-only "$program")
grep -q ' __stack_chk_fail' <<<"$imports" || fail "usr/bin/stringsort is built without the stack protector"
grep -qE ' __[a-z]+_chk(@|$)' <<<"$imports" || fail "usr/bin/stringsort calls no fortified libc function"
echo "hardening: BIND_NOW, PIE, RELRO, $(grep -cE ' __[a-z]+_chk(@|$)' <<<"$imports") fortified calls, stack protector"

# A package built for one Debian release names it in its version (1.0-1~deb12u1).
os_release() { sed -n "s/^$1=//p" /etc/os-release | tr -d '"'; }
os_id=$(os_release ID)
os_version=$(os_release VERSION_ID)
if [ "$os_id" = debian ] && [[ $os_version =~ ^[0-9]+$ ]]; then
  [[ $version == *"~deb${os_version}u"[0-9]* ]] || fail "version $version does not name Debian $os_version (~deb${os_version}u1)"
fi

# The packaged program runs, and its version is the package's (no display needed to ask).
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/stringsort" --version 2>&1) || fail "stringsort --version failed: $answer"
[ "$answer" = "stringsort $upstream" ] || fail "stringsort --version says \"$answer\", not \"stringsort $upstream\""
echo "stringsort --version: $answer"

# Compressed documents carry no time stamp (gzip -n), and the changelog names this version.
for gz in usr/share/man/man1/stringsort.1.gz usr/share/doc/stringsort/changelog.Debian.gz; do
  [ -f "$root/$gz" ] || continue
  [ "$(od -An -tx1 -j4 -N4 "$root/$gz" | tr -d ' \n')" = 00000000 ] || fail "$gz has a time stamp in its gzip header"
done
head=$(zcat "$root/usr/share/doc/stringsort/changelog.Debian.gz" | head -n 1)
[[ "$head" == "stringsort ($version) "* ]] || fail "the changelog's newest entry is not $version: $head"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
  "$root/usr/share/doc/stringsort/copyright" || fail "the copyright file is not in the machine-readable format"

# The metainfo's newest release is this version, and the validators accept both files.
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
entry=$root/usr/share/applications/$id.desktop
release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
[ "$release" = "$upstream" ] || fail "the metainfo's newest release is $release, the package's $upstream"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metainfo does not launch $id.desktop"
if have desktop-file-validate "desktop entry validation"; then
  out=$(desktop-file-validate "$entry" 2>&1) || true
  [ -z "$out" ] || fail "desktop-file-validate: $out"
  echo "desktop-file-validate: nothing to say"
fi
if have appstreamcli "metainfo validation"; then
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli does not pass the metainfo"
fi
if have man "manual page check"; then
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$root/usr/share/man/man1/stringsort.1.gz" 2>&1 >/dev/null) || true
  [ -z "$warnings" ] || fail "man reports: $warnings"
  echo "man -l: no warnings"
fi

if have lintian "lintian"; then
  echo "lintian:"
  report=$(lintian --display-info --pedantic --tag-display-limit 0 "$deb" 2>&1 | grep -v '^running with root privileges' || true)
  if [ -z "$report" ]; then echo "  (nothing)"; else while IFS= read -r line; do echo "  $line"; done <<<"$report"; fi
  if grep -q '^E: ' <<<"$report"; then fail "lintian reports errors"; fi
  if grep -q ' hardening-' <<<"$report"; then fail "lintian finds the program not hardened"; fi
fi

if [ $failures -gt 0 ]; then
  echo "package: $failures failed" >&2
  exit 1
fi
echo "package: every check passed"
