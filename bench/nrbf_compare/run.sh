#!/usr/bin/env bash
# Our save codec beside a conforming one, on one core (taskset -c 0), on the reference
# vectors (tests/fixtures/nrbf/*.bin): bench_save's decode/FILE and encode/FILE (five runs,
# the median), then the runtime's BinaryFormatter (Reader.cs, compiled with mcs into a
# temporary folder) on the same files, then each file's figures side by side with the bar
# (the peer's time / ours at least 50) and a verdict. Needs mono-mcs and mono-runtime
# (scripts/perf-setup.sh installs them).
# Usage: bench/nrbf_compare/run.sh [BUILD] [DECODES]   (default build/release, 20000)
set -euo pipefail

if [[ ${1:-} == --help ]]; then
  sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'
  exit 0
fi
build=${1:-build/release}
decodes=${2:-20000}
here=$(dirname "$0")
vectors=${NRBF_VECTORS:-$here/../../tests/fixtures/nrbf}
bar=50
one=(taskset -c 0)

if ! command -v mcs >/dev/null || ! command -v mono >/dev/null; then
  echo "not run: mcs or mono is missing; scripts/perf-setup.sh installs mono-mcs and mono-runtime"
  exit 0
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

echo "-- ours: bench_save, decode and encode of each reference stream in memory, five runs"
"${one[@]}" "$build/bench/bench_save" --benchmark_color=false --benchmark_filter='^(decode|encode)/' \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_out="$scratch/ours.csv" --benchmark_out_format=csv

echo
echo "-- the runtime's BinaryFormatter, $decodes decodes and encodes per file after a warm-up"
mono --version | head -n 1
mcs -nologo -optimize+ -out:"$scratch/Reader.exe" "$here/Reader.cs"
"${one[@]}" mono "$scratch/Reader.exe" "$vectors" "$decodes" | tee "$scratch/peer.txt"

echo
echo "-- side by side (µs per operation; bar: the runtime's time at least ${bar}x ours)"
# ours.csv: "decode/FILE_median",iterations,real_time,cpu_time,ns,...
awk -F, -v bar="$bar" '
  FNR == NR {
    gsub(/"/, "", $1)
    if ($1 ~ /_median$/ && $5 == "ns") { name = $1; sub(/_median$/, "", name); ours[name] = $4 / 1000 }
    next
  }
  FNR > 1 { split($0, f, " "); peer["decode/" f[1]] = f[3]; peer["encode/" f[1]] = f[4]; files[++n] = f[1] }
  END {
    printf "%-20s %-6s %10s %10s %8s %6s  %s\n", "file", "op", "ours", "runtime", "ratio", "bar", "verdict"
    missed = 0
    for (i = 1; i <= n; ++i) for (k = 1; k <= 2; ++k) {
      op = k == 1 ? "decode" : "encode"; key = op "/" files[i]
      if (!(key in ours)) { printf "%s: no figure of ours\n", key; missed = 1; continue }
      ratio = peer[key] / ours[key]
      verdict = ratio >= bar ? "met" : "NOT MET"
      if (ratio < bar) missed = 1
      printf "%-20s %-6s %10.4f %10.3f %8.1f %6s  %s\n", files[i], op, ours[key], peer[key], ratio, bar "x", verdict
    }
    print missed ? "some figures miss the bar" : "every figure meets the bar"
  }' "$scratch/ours.csv" FS=' ' "$scratch/peer.txt"
