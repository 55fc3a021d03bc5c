#!/usr/bin/env bash
# Measures every speed and memory target in one run, on generated term lists of 1M and 10M
# lines (Windows-1251) and the benchmark's own alphabet labels, and prints each figure (least
# and median of the runs), what it is measured against, the ratio and the target.
#   bench/compare.sh [runs]      (STRINGSORT_BUILD=folder: a build folder of your own to measure)
# GNU sort runs in STRINGSORT_SORT_LOCALE if set, else ru_RU.UTF-8 if installed, else C.UTF-8;
# the program runs with LC_ALL=ru_RU.UTF-8 (Russian collation, the Windows-1251 code page).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
# The benchmark's own folder (the preset "bench"), brought up to date before each run; a
# folder of one's own is measured as it was built.
if [ -n "${STRINGSORT_BUILD:-}" ]; then
  bench=$STRINGSORT_BUILD/bin/stringsort-bench
  [ -x "$bench" ] || { echo "compare: $bench is not built" >&2; exit 1; }
else
  scripts/install-deps.sh bench
  cmake --preset bench > /dev/null
  cmake --build build-bench -j "${STRINGSORT_JOBS:-$(nproc)}" --target stringsort-bench
  bench=build-bench/bin/stringsort-bench
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
small="$work/terms-1M.txt"
large="$work/terms-10M.txt"
"$bench" --write-terms "$small" --lines 1000000
"$bench" --write-terms "$large" --lines 10000000
"$bench" --write-terms "$work/terms-10k.txt" --lines 10000
"$bench" --write-terms "$work/terms-100k.txt" --lines 100000

if [ -n "${STRINGSORT_SORT_LOCALE:-}" ]; then
  sort_locale=$STRINGSORT_SORT_LOCALE
elif locale -a 2>/dev/null | grep -qiE '^ru_RU\.utf-?8$'; then
  sort_locale=ru_RU.UTF-8
else
  sort_locale=C.UTF-8
fi
program_locale=ru_RU.UTF-8
# GNU sort also in C.UTF-8 (bytewise, its fastest), where it is not the locale above.
c_locale=
if [ "$sort_locale" != C.UTF-8 ] && locale -a 2>/dev/null | grep -qiE '^C\.utf-?8$'; then
  c_locale=C.UTF-8
fi
cores=$(nproc)
echo "GNU sort in $sort_locale${c_locale:+ and $c_locale}; the program in $program_locale; $cores cores; $runs runs each"
echo "terms: $(wc -l < "$small") lines, $(stat -c %s "$small") bytes; $(wc -l < "$large") lines, $(stat -c %s "$large") bytes"

# "least median" of the numbers on standard input.
# A figure that could not be measured fails the comparison instead of reading as 0.
least_median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) exit 1; m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print v[1], m }'; }

# Wall milliseconds of `runs` runs of "$@", as "least median".
time_command() {
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    "$@" > /dev/null
    end=$(date +%s%N)
    echo $(( (end - start) / 1000000 ))
  done | least_median
}

# "least median" in milliseconds of benchmark $2 (an exact name) run on terms file $1, on
# the cores of "${pin[@]}" (taskset -c LIST) when it is set.
pin=()
bench_times() {
  local filter
  filter="^$(printf '%s' "$2" | sed 's/[][\.*^$]/\\&/g')\$"
  LC_ALL=$program_locale "${pin[@]}" "$bench" --terms "$1" --benchmark_filter="$filter" --benchmark_repetitions="$runs" \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null \
    | awk -F, -v n="\"$2_min\"" -v m="\"$2_median\"" -v one="\"$2\"" '$1 == n { least = $3 } $1 == m { median = $3 }
      # One repetition has no aggregates: its own row is both.
      $1 == one { only = $3 }
      END { if (least == "" && median == "") { least = only; median = only } if (least == "" || median == "") exit 1; print least, median }'
}

# Runs memory benchmark $2 on terms file $1 `runs` times, one process a run (a peak means
# something only in a fresh process), keeping each run's figures as $work/$3.N.csv.
memory_runs() {
  for i in $(seq "$runs"); do
    LC_ALL=$program_locale "$bench" --terms "$1" --benchmark_filter="^$2/" --benchmark_format=csv \
      2>/dev/null > "$work/$3.$i.csv"
  done
}

# "least median" of counter $2 over the memory runs kept as $1.
bench_counter() {
  for i in $(seq "$runs"); do
    awk -F, -v c="\"$2\"" 'NR == 1 { for (i = 1; i <= NF; ++i) if ($i == c) col = i }
      NR == 2 && col { print $col; found = 1 } END { exit !found }' "$work/$1.$i.csv" || exit 1
  done | least_median
}

# Each figure goes through `pair=`, so that one that cannot be measured stops the run.
pair=$(bench_times "$small" Button3Click/SortTerms); read -r press1_min press1_med <<<"$pair"
pair=$(bench_times "$large" Button3Click/SortTerms); read -r press10_min press10_med <<<"$pair"
pair=$(time_command env LC_ALL="$sort_locale" sort -f "$small"); read -r sort1_min sort1_med <<<"$pair"
pair=$(time_command env LC_ALL="$sort_locale" sort -f --parallel=1 "$small"); read -r sort1p_min sort1p_med <<<"$pair"
pair=$(time_command env LC_ALL="$sort_locale" sort -f "$large"); read -r sort10_min sort10_med <<<"$pair"
memory_runs "$small" Memory/ReadAndSortTerms press
memory_runs "$small" Memory/ReadAndSortTermsLaidOut laid
pair=$(bench_counter press sort_press_times_file); read -r mem_press_min mem_press_med <<<"$pair"
pair=$(bench_counter press both_lists_times_file); read -r mem_both_min mem_both_med <<<"$pair"
pair=$(bench_counter laid both_lists_times_file); read -r mem_laid_min mem_laid_med <<<"$pair"
alphabet() { bench_times "$small" "Button6Click/SortAlphabet/bytes:$1/all255:$2"; }
pair=$(alphabet 65536 0); read -r a64_min a64_med <<<"$pair"
pair=$(alphabet 1000000 0); read -r a1_min a1_med <<<"$pair"
pair=$(alphabet 10000000 0); read -r a10_min a10_med <<<"$pair"
pair=$(alphabet 10000000 1); read -r a255_min a255_med <<<"$pair"
pair=$(bench_times "$small" Button2Click/ReadTerms); read -r read_min read_med <<<"$pair"
pair=$(bench_times "$small" Reference/MemchrSplitTerms); read -r split_min split_med <<<"$pair"
pair=$(bench_times "$small" Button1Click/ReadAlphabet/times:1); read -r ra1_min ra1_med <<<"$pair"
pair=$(bench_times "$small" Button1Click/ReadAlphabet/times:2); read -r ra2_min ra2_med <<<"$pair"
pair=$(bench_times "$small" Window/Paint); read -r paint_min paint_med <<<"$pair"
pair=$(bench_times "$small" Window/ScrollListByPage); read -r scroll_min scroll_med <<<"$pair"
# The press on one core, on two and on all; GNU sort on as many.
pin=(taskset -c 0); pair=$(bench_times "$small" Button3Click/SortTerms); read -r pc1_min pc1_med <<<"$pair"
pin=(taskset -c 0-1); pair=$(bench_times "$small" Button3Click/SortTerms); read -r pc2_min pc2_med <<<"$pair"
pin=()
pair=$(time_command env LC_ALL="$sort_locale" sort -f --parallel=2 "$small"); read -r sort2p_min sort2p_med <<<"$pair"
c_sort="- -"; c_sort1="- -"; c_sort2="- -"
if [ -n "$c_locale" ]; then
  c_sort=$(time_command env LC_ALL="$c_locale" sort -f "$small")
  c_sort1=$(time_command env LC_ALL="$c_locale" sort -f --parallel=1 "$small")
  c_sort2=$(time_command env LC_ALL="$c_locale" sort -f --parallel=2 "$small")
fi
# The same parts of terms in two shapes, the sample once and a hundred times over.
pair=$(bench_times "$small" Button3Click/SortAddresses/shared_start:1); read -r start_min start_med <<<"$pair"
pair=$(bench_times "$small" Button3Click/SortAddresses/shared_start:0); read -r end_min end_med <<<"$pair"
pair=$(bench_times "$small" Button3Click/SortSample/times:1); read -r one_min one_med <<<"$pair"
pair=$(bench_times "$small" Button3Click/SortSample/times:100); read -r hundred_min hundred_med <<<"$pair"
# The floors: a counting sort of the alphabet's bytes.
pair=$(bench_times "$small" Reference/CountingSort/bytes:1000000); read -r count_min count_med <<<"$pair"
# The press's peak memory on small lists.
memory_runs "$work/terms-10k.txt" Memory/ReadAndSortTerms press10k
memory_runs "$work/terms-100k.txt" Memory/ReadAndSortTerms press100k
pair=$(bench_counter press10k sort_press_times_file); read -r mem10k_min mem10k_med <<<"$pair"
pair=$(bench_counter press100k sort_press_times_file); read -r mem100k_min mem100k_med <<<"$pair"

awk -v runs="$runs" -v sl="$sort_locale" -v cores="$cores" \
  -v p1="$press1_min $press1_med" -v p10="$press10_min $press10_med" \
  -v s1="$sort1_min $sort1_med" -v s1p="$sort1p_min $sort1p_med" -v s10="$sort10_min $sort10_med" \
  -v mp="$mem_press_min $mem_press_med" -v mb="$mem_both_min $mem_both_med" -v ml="$mem_laid_min $mem_laid_med" \
  -v a64="$a64_min $a64_med" -v a1="$a1_min $a1_med" -v a10="$a10_min $a10_med" -v a255="$a255_min $a255_med" \
  -v rd="$read_min $read_med" -v sp="$split_min $split_med" -v ra1="$ra1_min $ra1_med" -v ra2="$ra2_min $ra2_med" \
  -v pa="$paint_min $paint_med" -v sc="$scroll_min $scroll_med" \
  -v pc1="$pc1_min $pc1_med" -v pc2="$pc2_min $pc2_med" -v s2p="$sort2p_min $sort2p_med" -v cl="$c_locale" \
  -v cs="$c_sort" -v cs1="$c_sort1" -v cs2="$c_sort2" -v ss="$start_min $start_med" -v se="$end_min $end_med" \
  -v one="$one_min $one_med" -v hundred="$hundred_min $hundred_med" -v cnt="$count_min $count_med" \
  -v m10k="$mem10k_min $mem10k_med" -v m100k="$mem100k_min $mem100k_med" '
function least(pair,  f) { split(pair, f, " "); return f[1] }
function median(pair,  f) { split(pair, f, " "); return f[2] }
function num(x) { return x < 10 ? sprintf("%.2f", x) : sprintf("%.0f", x) }
# met: 1 or 0 for a target with a bound; -1 for a figure to compare with the earlier one.
function row(what, pair, unit, against, ratio, target, met) {
  printf "| %s | %s / %s %s | %s | %s | %s | %s |\n", what, num(least(pair)), num(median(pair)), unit, against, ratio, target,
    met < 0 ? "compare" : met ? "met" : "NOT met"
}
BEGIN {
  print "| Target | Figure (least / median of " runs ") | Against | Ratio (median) | Target | |"
  print "|---|---|---|---|---|---|"
  r1 = median(p1) / median(s1); r10 = median(p10) / median(s10)
  row("Sort terms, 1M lines (load, sort, add to ListBox2)", p1, "ms", sprintf("`sort -f` %d threads, %s: %.0f ms (--parallel=1: %.0f ms)", cores, sl, median(s1), median(s1p)), sprintf("%.2f ×", r1), "≤ 0.30 ×", r1 <= 0.30)
  row("Sort terms, 10M lines", p10, "ms", sprintf("`sort -f` all threads: %.0f ms", median(s10)), sprintf("%.2f ×", r10), "≤ 0.35 ×", r10 <= 0.35)
  g = median(p10) / median(p1); nlogn = 10 * log(1e7) / log(1e6)
  row("Growth 1M → 10M lines", p10, "ms", sprintf("n log n: %.1f ×", nlogn), sprintf("%.1f ×", g), "no worse than n log n", g <= nlogn)
  row("Peak memory of the sort press, 1M lines", mp, "× file", "the file", sprintf("%.2f ×", median(mp)), "≤ 2.0 ×", median(mp) <= 2.0)
  row("Both lists full (memory), 1M lines", mb, "× file", sprintf("laid out and drawn: %.2f ×", median(ml)), sprintf("%.2f ×", median(mb)), "≤ 3.0 ×", median(mb) <= 3.0 && median(ml) <= 3.0)
  row("Sort alphabet, 64 KB", a64, "ms", "", "", "(no target)", -1)
  row("Sort alphabet, 1 MB", a1, "ms", "", "", "≤ 40 ms", median(a1) <= 40)
  row("Sort alphabet, 1 MB, against its floor", a1, "ms", sprintf("counting sort of the same bytes: %.2f ms", median(cnt)), sprintf("%.2f ×", median(a1) / median(cnt)), "≤ 2 ×", median(a1) / median(cnt) <= 2)
  row("Sort alphabet, 10 MB", a10, "ms", "", "", "≤ 400 ms", median(a10) <= 400)
  row("Sort alphabet, 10 MB of all 255 byte values", a255, "ms", "", "", "≤ 1000 ms", median(a255) <= 1000)
  row("Read terms, 1M lines", rd, "ms", sprintf("`memchr` split in memory: %.1f ms", median(sp)), sprintf("%.1f ×", median(rd) / median(sp)), "≤ 2.5 ×", median(rd) / median(sp) <= 2.5)
  row("Read alphabet, 1 MB / 2 MB", ra1, "ms", sprintf("2 MB: %.1f ms", median(ra2)), sprintf("%.2f ×", median(ra2) / median(ra1)), "stays where it is", -1)
  # The press on few cores and on all. Its serial part is estimated by Amdahl from the press on
  # one core and on all: s = (T_all - T_1 / n) / (1 - 1 / n), as a share of T_all.
  up = median(pc1) / median(p1); up2 = median(pc1) / median(pc2)
  want = cores >= 15 ? 8 : 0.55 * cores
  row("Sort terms, 1M lines, on 1 core", pc1, "ms", sprintf("`sort -f --parallel=1`, %s: %.0f ms", sl, median(s1p)), sprintf("%.2f ×", median(pc1) / median(s1p)), "(compare)", -1)
  if (cl != "")
    row("Sort terms, 1M lines, on 1 core, against C.UTF-8", pc1, "ms", sprintf("`sort -f --parallel=1`, %s: %.0f ms", cl, median(cs1)), sprintf("%.2f ×", median(pc1) / median(cs1)), "(compare)", -1)
  row("Sort terms, 1M lines, on 2 cores", pc2, "ms", sprintf("`sort -f --parallel=2`, %s: %.0f ms%s", sl, median(s2p), cl != "" ? sprintf("; %s: %.0f ms", cl, median(cs2)) : ""), sprintf("%.2f ×", median(pc2) / median(s2p)), "(compare)", -1)
  if (cl != "")
    row("Sort terms, 1M lines, all cores, against C.UTF-8", p1, "ms", sprintf("`sort -f` %d threads, %s: %.0f ms", cores, cl, median(cs)), sprintf("%.2f ×", median(p1) / median(cs)), "(compare)", -1)
  row("Speed-up of the press, 1 core → 2", pc2, "ms", sprintf("1 core: %.0f ms", median(pc1)), sprintf("%.2f ×", up2), "≥ 1.1 ×", up2 >= 1.1)
  row(sprintf("Speed-up of the press, 1 core → %d", cores), p1, "ms", sprintf("1 core: %.0f ms", median(pc1)), sprintf("%.2f ×", up), sprintf("≥ %.1f ×", want), up >= want)
  serial = cores > 1 ? (median(p1) - median(pc1) / cores) / (1 - 1 / cores) / median(p1) : 1
  row(sprintf("Serial part of the press on %d cores (Amdahl)", cores), p1, "ms", sprintf("1 core: %.0f ms", median(pc1)), sprintf("%.0f %%", 100 * serial), "< 15 %", serial < 0.15)
  shape = median(ss) > median(se) ? median(ss) / median(se) : median(se) / median(ss)
  row("Sort 1M addresses that share their start", ss, "ms", sprintf("the same parts sharing their end: %.0f ms", median(se)), sprintf("%.2f ×", shape), "≤ 1.3 × either way", shape <= 1.3)
  small = median(hundred) / median(one)
  row("Sort the sample 100 times over", hundred, "ms", sprintf("the sample once: %.3f ms", median(one)), sprintf("%.1f ×", small), "≥ 10 ×", small >= 10)
  row("Peak memory of the sort press, 10k lines", m10k, "× file", "the file", sprintf("%.2f ×", median(m10k)), "≤ 2.0 ×", median(m10k) <= 2.0)
  row("Peak memory of the sort press, 100k lines", m100k, "× file", "the file", sprintf("%.2f ×", median(m100k)), "≤ 2.0 ×", median(m100k) <= 2.0)
  row("Paint, 1M rows in each list and a 1 MB label", pa, "ms", "one frame: 16 ms", "", "< 16 ms", median(pa) < 16)
  row("Scroll a list by a page, same window", sc, "ms", "one frame: 16 ms", "", "< 16 ms", median(sc) < 16)
}'
