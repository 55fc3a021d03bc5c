#!/usr/bin/env bash
# Times sorting a million terms with the program's own "sort terms" against GNU sort -f in
# the same locale, on the same file, in one run, and prints the medians and the ratios.
#   bench/compare.sh [runs]      (STRINGSORT_BUILD=folder: another build folder than build/)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
build=${STRINGSORT_BUILD:-build}
bench=$build/bin/stringsort-bench

if [ ! -x "$bench" ]; then
  scripts/install-deps.sh build
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release
  cmake --build "$build" -j "$(nproc)" --target stringsort-bench
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
terms="$work/term.txt"
"$bench" --write-terms "$terms"

# The terms are in Windows-1251: sort must read them in a locale of that charset.
locale_name=ru_RU.CP1251
if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.cp1251$'; then
  if localedef -f CP1251 -i ru_RU "$locale_name" 2>/dev/null; then
    echo "created the locale $locale_name"
  else
    locale_name=C.UTF-8
    echo "could not create ru_RU.CP1251 (localedef needs root and the locales package); using $locale_name"
  fi
fi
echo "locale: $locale_name, file: $(wc -l < "$terms") lines, $(stat -c %s "$terms") bytes"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

time_command() { # prints the median wall time in milliseconds of `runs` runs of "$@"
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    "$@" > /dev/null
    end=$(date +%s%N)
    echo $(( (end - start) / 1000000 ))
  done | median
}

program=$(LC_ALL=$locale_name "$bench" --terms "$terms" \
  --benchmark_filter='^Button3Click/SortTerms$' --benchmark_repetitions="$runs" \
  --benchmark_report_aggregates_only=true 2>/dev/null \
  | awk '$1 == "Button3Click/SortTerms_median" { print $2 }')
single=$(time_command env LC_ALL=$locale_name sort -f --parallel=1 "$terms")
threads=$(time_command env LC_ALL=$locale_name sort -f "$terms")

printf '%-40s %10s\n' "command" "median ms"
printf '%-40s %10s\n' "Button3Click (load, sort, add)" "$program"
printf '%-40s %10s\n' "sort -f --parallel=1" "$single"
printf '%-40s %10s\n' "sort -f ($(nproc) threads)" "$threads"
awk -v p="$program" -v s="$single" -v t="$threads" 'BEGIN {
  printf "ratio to sort -f --parallel=1: %.2f (target at most 0.5)\n", p / s
  printf "ratio to sort -f, all threads: %.2f (target at most 1.0)\n", p / t }'
