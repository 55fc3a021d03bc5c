#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the sample files in examples/.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh build
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)" --target stringsort
if [ ! -x build/bin/stringsort ]; then
  echo "stringsort has not been built: the window is not there yet." >&2
  exit 1
fi
# The samples are in Windows-1251: a Russian character type makes that the program's code page.
cd examples
exec env LC_CTYPE=ru_RU.UTF-8 ../build/bin/stringsort "$@"
