#!/usr/bin/env bash
# Runs a command with a desktop's accessibility stack around it: a private Xvfb display, a
# session D-Bus on which the AT-SPI bus starts on demand, and Qt on X11 with its AT-SPI bridge
# switched on. Exits 77 (a skip) with the reason when a piece is not installed.
set -euo pipefail

for tool in Xvfb dbus-run-session dbus-send /usr/libexec/at-spi-bus-launcher; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed (scripts/install-deps.sh test installs it)"
    exit 77
  fi
done

# A display of the tests' range (STRINGSORT_TEST_DISPLAYS, "first-last"; 100-999 by default),
# from a place the process id picks: away from the displays desktops and other suites take.
range=${STRINGSORT_TEST_DISPLAYS:-100-999}
first=${range%-*}
last=${range#*-}
count=$((last - first + 1))
displayfd=$(mktemp)
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -f "$displayfd"' EXIT
for tried in $(seq 0 $((count < 50 ? count - 1 : 49))); do
  display=$((first + ($$ + tried) % count))
  Xvfb ":$display" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$displayfd" >/dev/null 2>&1 &
  xvfb=$!
  # Xvfb writes the number once it accepts connections, or ends when the display is taken.
  for _ in $(seq 100); do
    if [ -s "$displayfd" ] || ! kill -0 "$xvfb" 2>/dev/null; then
      break
    fi
    sleep 0.1
  done
  [ -s "$displayfd" ] && break
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  xvfb=
done
if [ ! -s "$displayfd" ]; then
  echo "Xvfb did not start" >&2
  exit 1
fi

DISPLAY=":$(head -n1 "$displayfd")"
export DISPLAY
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
# The bus's own complaints (it cannot raise its file limit as root) are not the test's.
# Qt joins the accessibility bus once it is there, but does not start it: ask for its address,
# which starts it, as a screen reader would.
dbus-run-session -- bash -c '
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
  exec "$@"' run "$@" 2> >(grep -v -e '^dbus-daemon\[' -e 'SpiRegistry daemon' >&2)
