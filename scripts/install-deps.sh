#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
# Usage: scripts/install-deps.sh [build|test]   (test adds what the tests need on top)
# The names are the ones both Debian 12 and Debian 13 know: version-free where Debian has one.
set -euo pipefail

# What the program needs to build and open its window.
build=(cmake g++ make pkg-config libicu-dev qt6-base-dev qt6-base-dev-tools
       fonts-dejavu-core fonts-dejavu-extra fontconfig)
# The test and benchmark frameworks.
frameworks=(libgtest-dev libbenchmark-dev)
# The end-to-end tests: a private X server, and Xlib for the test driver that talks to it.
x11=(xvfb xauth x11-utils libx11-dev)
# The Wayland test: a headless compositor and Qt's Wayland platform.
wayland=(weston qt6-wayland)
# The fuzz stage: clang with its libFuzzer and sanitizer run-times.
fuzz=(clang libclang-rt-dev)
# The screen-reader tests: a session bus, the AT-SPI bus and its Python client.
screenreader=(at-spi2-core dbus python3-pyatspi)
# The package stage: what cpack needs for a .deb (dpkg-shlibdeps, file), and the checks a
# distribution runs on a package.
package=(dpkg-dev file lintian appstream desktop-file-utils man-db)
# The read-error test: an ext2 file system, made on a loop device.
disk=(e2fsprogs)
# The style stage: the C++ formatter and the shell-script checker.
style=(clang-format shellcheck)

need=("${build[@]}")
if [ "${1:-build}" = test ]; then
  need+=("${frameworks[@]}" "${x11[@]}" "${wayland[@]}" "${fuzz[@]}" "${screenreader[@]}" "${package[@]}" "${disk[@]}" "${style[@]}")
fi

missing=()
for pkg in "${need[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "error: these packages are missing and there is neither root nor sudo to install them:" >&2
  echo "  ${missing[*]}" >&2
  exit 1
fi
if ! command -v apt-get >/dev/null 2>&1; then
  echo "error: apt-get not found; install these packages by hand: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if ! "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"; then
  "${as_root[@]}" apt-get update -q || true
  "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" || {
    echo "error: could not install: ${missing[*]}" >&2
    exit 1
  }
fi
