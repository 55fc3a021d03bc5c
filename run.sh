#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the sample files in examples/.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh build
# Only the program, in a folder of its own (CMakePresets.json): the tests and the benchmark,
# and what they need, come with ./test.sh and bench/compare.sh.
cmake --preset run
cmake --build build-run -j "${STRINGSORT_JOBS:-$(nproc)}" --target stringsort
# The samples are in Windows-1251: for this run only, a Russian character type makes that the
# program's code page. LC_ALL would override it, so its value moves to LANG, which still
# gives every other category (messages, numbers) the user's own language.
if [ -n "${LC_ALL:-}" ]; then
  export LANG="$LC_ALL"
  unset LC_ALL
fi
cd examples
exec env LC_CTYPE=ru_RU.UTF-8 ../build-run/bin/stringsort "$@"
