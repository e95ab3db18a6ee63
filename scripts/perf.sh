#!/usr/bin/env bash
# Every figure of docs/PERFORMANCE.md, measured on one core (taskset -c 0), in a Release
# build with the window device. `make perf` installs what it needs, builds and runs this.
# Usage: scripts/perf.sh [BUILD]   (default build/release)
set -euo pipefail

build=${1:-build/release}
one=(taskset -c 0)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
folders=(--data-dir "$scratch/data" --config-dir "$scratch/config")
# The window draws with Mesa's software renderer and no X server; audio goes nowhere.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

section() { printf '\n== %s\n' "$1"; }
bench() { "${one[@]}" "$build/bench/$1" --benchmark_color=false "${@:2}"; }

section "Scene loads and one frame of play, every level (bench_levels)"
bench bench_levels

section "Collision detection beside a general physics library (compare_bullet)"
if [[ -x "$build/bench/compare_bullet" ]]; then
  bench compare_bullet
else
  echo "not built: the library's package (libbullet-dev) is missing; scripts/perf-setup.sh installs it"
fi

section "The engine on a synthetic 500-obstacle level (bench_engine, bench_physics)"
bench bench_engine
bench bench_physics

section "Save records: encode, decode, save and load (bench_save)"
bench bench_save

section "The save-file reader beside a conforming one (bench/nrbf_compare)"
"$(dirname "$0")/../bench/nrbf_compare/run.sh" "$build"

section "Drawing under the software renderer (bench_device)"
bench bench_device

section "Startup to the first drawn menu frame"
window=("$build/dropshaft" "${folders[@]}")
if command -v hyperfine >/dev/null; then
  "${one[@]}" hyperfine --warmup 3 --runs 20 --style basic \
    "${window[*]} --screenshot $scratch/menu.png --frames 1" \
    "${window[*]} --frames 1" \
    "${window[*]} --headless --frames 1"
else
  for i in 1 2 3 4 5 6 7 8 9 10; do
    /usr/bin/time -f "%e s" "${one[@]}" "${window[@]}" --screenshot "$scratch/menu.png" --frames 1 >/dev/null
  done
fi

section "Peak memory (GNU time's maximum resident set size)"
peak() {
  local what=$1
  shift
  /usr/bin/time -f "$what: %M KiB peak resident, %e s" "${one[@]}" "$@" >/dev/null 2>"$scratch/time.log" || true
  tail -n 1 "$scratch/time.log"
}
peak "headless, Level 50 for 3600 frames" "${window[@]}" --headless --scene "Level 50" --frames 3600
peak "headless, the menu for 3600 frames" "${window[@]}" --headless --frames 3600
peak "window, the menu for 600 frames" "${window[@]}" --frames 600
peak "window, Level 50 for 600 frames" "${window[@]}" --scene "Level 50" --frames 600
