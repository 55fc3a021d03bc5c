#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
#   release   the optimised build and its tests (ctest)
#   package   the Debian package of the program, checked as a distribution would
#   sanitize  the same tests built with AddressSanitizer, LeakSanitizer and UBSan
#   thread    the layers that need no window and their tests under ThreadSanitizer
#   fuzz      a short run of each fuzz target (clang, libFuzzer), and the layers' build tests
#   style     the layout of the C++ files (clang-format) and the shell scripts (shellcheck)
# ./test.sh runs them all in that order; ./test.sh release (or another stage's name) runs one.
# STRINGSORT_JOBS caps the parallel build and test jobs (all cores by default).
# Each stage builds in a folder of its own, from a preset of CMakePresets.json of the same name
# (release in build/), so that no stage changes another's options.
set -euo pipefail
cd "$(dirname "$0")"
read -r -a stages <<< "${*:-release package sanitize thread fuzz style}"
jobs=${STRINGSORT_JOBS:-$(nproc)}
fuzz_seconds=${STRINGSORT_FUZZ_SECONDS:-15}

scripts/install-deps.sh test

for stage in "${stages[@]}"; do
  case "$stage" in
  release)
    echo "== release build and tests"
    cmake --preset release
    cmake --build build -j "$jobs"
    ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600
    ;;
  sanitize)
    echo "== tests under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer"
    cmake --preset sanitize
    cmake --build build-sanitize -j "$jobs"
    # Whole allocation stacks, so that a suppression can name the library below the program that
    # keeps the memory rather than only the allocator it called.
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:fast_unwind_on_malloc=0:suppressions=$PWD/tests/sanitizers/asan.supp \
    LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --test-dir build-sanitize --output-on-failure -j "$jobs" --timeout 1200
    ;;
  thread)
    echo "== the layers with no window and their tests under ThreadSanitizer"
    cmake --preset thread
    cmake --build build-thread -j "$jobs"
    # The ThreadSanitizer of GCC 12 and clang 14 expects at most 28 bits of mmap randomisation and
    # aborts at start ("unexpected memory mapping") under a kernel set to more (some set 32); there
    # the tests run with address randomisation off, which their processes inherit.
    no_aslr=()
    if [[ $(cat /proc/sys/vm/mmap_rnd_bits 2> /dev/null || echo 0) -gt 28 ]]; then
      no_aslr=(setarch "$(uname -m)" -R)
    fi
    TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
      "${no_aslr[@]}" ctest --test-dir build-thread --output-on-failure -j "$jobs" --timeout 1200
    ;;
  fuzz)
    echo "== fuzz targets, ${fuzz_seconds} s each"
    cmake --preset fuzz
    cmake --build build-fuzz -j "$jobs"
    # The layers' build tests, the only tests in this build, compiled here by clang.
    ctest --test-dir build-fuzz --output-on-failure -j "$jobs"
    for target in textfile_fuzz stringlist_fuzz collation_fuzz; do
      corpus=$(mktemp -d)
      log="$corpus.log"
      # New inputs go to the first folder; the seeds stay as they are.
      if ! build-fuzz/fuzz/$target -max_total_time="$fuzz_seconds" -max_len=4096 -print_final_stats=1 -artifact_prefix="build-fuzz/$target-" \
          "$corpus" "$PWD/tests/fuzz/corpus/lines" > "$log" 2>&1; then
        tail -n 60 "$log" >&2
        echo "$target found a fault (the input that shows it is named above)" >&2
        exit 1
      fi
      grep -E '^(Done|stat::number_of_executed_units)' "$log" | sed "s/^/$target: /"
      rm -rf "$corpus" "$log"
    done
    ;;
  package)
    echo "== the Debian package"
    cmake --preset package
    cmake --build build-package -j "$jobs"
    tests/package/PackageTest.sh build-package
    ;;
  style)
    echo "== layout of the C++ files (clang-format) and the shell scripts (shellcheck)"
    scripts/check-style.sh
    ;;
  *)
    echo "unknown stage: $stage (release, package, sanitize, thread, fuzz or style)" >&2
    exit 2
    ;;
  esac
done
