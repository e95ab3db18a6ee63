#!/usr/bin/env bash
# Our save-file reader beside a conforming one, on one core (taskset -c 0): bench_save's
# decode benchmarks, then the runtime's BinaryFormatter (Reader.cs, compiled with mcs into
# a temporary folder) on the reference vectors. Needs mono-mcs and mono-runtime
# (scripts/perf-setup.sh installs them).
# Usage: bench/nrbf_compare/run.sh [BUILD] [DECODES]   (default build/release, 20000)
set -euo pipefail

if [[ ${1:-} == --help ]]; then
  sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'
  exit 0
fi
build=${1:-build/release}
decodes=${2:-20000}
here=$(dirname "$0")
vectors=${NRBF_VECTORS:-$here/../../tests/fixtures/nrbf}
one=(taskset -c 0)

if ! command -v mcs >/dev/null || ! command -v mono >/dev/null; then
  echo "not run: mcs or mono is missing; scripts/perf-setup.sh installs mono-mcs and mono-runtime"
  exit 0
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

echo "-- ours: bench_save, decode of one record from memory, five runs"
"${one[@]}" "$build/bench/bench_save" --benchmark_color=false --benchmark_filter='^decode<' \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

echo
echo "-- the runtime's BinaryFormatter, $decodes decodes per file after a warm-up"
mono --version | head -n 1
mcs -nologo -optimize+ -out:"$scratch/Reader.exe" "$here/Reader.cs"
"${one[@]}" mono "$scratch/Reader.exe" "$vectors" "$decodes"
