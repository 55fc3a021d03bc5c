#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
# Usage: scripts/install-deps.sh [build|bench|test]
#   build: the program; bench: and its benchmark (bench/compare.sh); test: and every test stage.
# The names are the ones both Debian 12 and Debian 13 know: version-free where Debian has one.
set -euo pipefail

# What the program needs to build and open its window, and cpack to make its package
# (dpkg-shlibdeps, file).
build=(cmake g++ make pkg-config libicu-dev qt6-base-dev qt6-base-dev-tools
       fonts-dejavu-core fonts-dejavu-extra fontconfig dpkg-dev file)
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
# The test under a real screen reader: Orca, xdotool to type into the window, and xmodmap to
# give the letters it types keys of their own.
orca=(orca xdotool procps x11-xserver-utils)
# The locale tests: German system messages and the locale sources localedef builds from.
locale=(libc-l10n locales)
# The window-placement tests: a small window manager on the private X server.
windowmanager=(openbox)
# The package stage: the checks a distribution runs on a package.
package=(lintian appstream desktop-file-utils man-db)
# The read-error test: an ext2 file system, made on a loop device.
disk=(e2fsprogs)
# The style stage: the C++ formatter and the shell-script checker.
style=(clang-format shellcheck)

need=("${build[@]}")
case "${1:-build}" in
build) ;;
bench) need+=(libbenchmark-dev) ;;
test)
  need+=("${frameworks[@]}" "${x11[@]}" "${wayland[@]}" "${fuzz[@]}" "${screenreader[@]}" "${orca[@]}" "${locale[@]}" "${windowmanager[@]}" "${package[@]}" "${disk[@]}" "${style[@]}")
  ;;
*)
  echo "usage: scripts/install-deps.sh [build|bench|test]" >&2
  exit 2
  ;;
esac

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
# On a new machine unattended upgrades may hold apt's lock for a while: wait for it.
apt=("${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600)
if ! "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"; then
  "${apt[@]}" update -q || true
  "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}" || {
    echo "error: could not install: ${missing[*]}" >&2
    exit 1
  }
fi
