#!/bin/sh
# Compiles the save reader's fuzz target with clang++-14 and runs it.
#   fuzz/run.sh [SECONDS] [more libFuzzer flags...]     (default 60 s)
# Seeds: fuzz/corpus/save (the reference streams); new inputs go to build/fuzz/corpus,
# crashes to build/fuzz/ (override the folder with FUZZ_OUT). FUZZ_JOBS=N runs N processes
# in parallel, each logging to fuzz-K.log in the current folder.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
[ $# -gt 0 ] && shift
out=${FUZZ_OUT:-$root/build/fuzz}
jobs=${FUZZ_JOBS:-1}
parallel=""
[ "$jobs" -gt 1 ] && parallel="-jobs=$jobs -workers=$jobs"
mkdir -p "$out/corpus"

echo "compiling $out/save_reader"
clang++-14 -std=c++20 -g -O1 -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/src" \
  -I"$root/fuzz" "$root/fuzz/save_reader.cpp" \
  "$root/src/engine/services/Files.cpp" \
  "$root/src/game/progress/NrbfReader.cpp" \
  "$root/src/game/progress/NrbfWriter.cpp" \
  -o "$out/save_reader"

echo "fuzzing the save reader for $seconds s"
exec "$out/save_reader" \
  -max_total_time="$seconds" -max_len=70000 -print_final_stats=1 \
  -dict="$root/fuzz/save.dict" -artifact_prefix="$out/" $parallel \
  "$out/corpus" "$root/fuzz/corpus/save" "$@"
