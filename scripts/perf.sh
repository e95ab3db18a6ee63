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

# The window's figures beside the bare SDL2 + GLES 3 program bench/bare_peer, with verdicts.
# The software renderer's thread count matters here, so these run on four cores
# (taskset -c 0-3) at 1 and 2 render threads and llvmpipe's default.
four=(taskset -c 0-3)
peer="$build/bench/bare_peer"
verdict() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a <= b) }' && echo met || echo "NOT met"; }

section "Drawing: one frame with the GPU finished, beside the bare program (bench_device)"
for threads in 1 2 default; do
  echo "-- LP_NUM_THREADS=$threads"
  if [[ $threads == default ]]; then
    "${four[@]}" "$build/bench/bench_device" --benchmark_color=false
  else
    LP_NUM_THREADS=$threads "${four[@]}" "$build/bench/bench_device" --benchmark_color=false
  fi
done

# A run of one frame opens no audio (the window opens it after its first frame): the run of
# two frames shows what that costs.
section "Startup to the first drawn menu frame, beside the bare program's first frame (paired runs)"
window=("$build/dropshaft" "${folders[@]}")
if command -v hyperfine >/dev/null; then
  "${one[@]}" hyperfine -N --warmup 3 --runs 20 --style basic --export-csv "$scratch/start.csv" \
    "${window[*]} --frames 1" \
    "$peer --frames 1" \
    "${window[*]} --screenshot $scratch/menu.png --frames 1" \
    "${window[*]} --headless --frames 1" \
    "${window[*]} --frames 2"
  game_s=$(awk -F, 'NR == 2 { print $2 }' "$scratch/start.csv")
  peer_s=$(awk -F, 'NR == 3 { print $2 }' "$scratch/start.csv")
  ratio=$(awk -v a="$game_s" -v b="$peer_s" 'BEGIN { printf "%.2f", a / b }')
  printf 'bar: the first drawn menu frame at most 0.8x the bare program'"'"'s start-up: %.0f ms vs %.0f ms = %sx: %s\n' \
    "$(awk -v a="$game_s" 'BEGIN { print a * 1000 }')" "$(awk -v a="$peer_s" 'BEGIN { print a * 1000 }')" \
    "$ratio" "$(verdict "$ratio" 0.8)"
else
  echo "hyperfine is missing: scripts/perf-setup.sh installs it"
fi

section "Peak memory (GNU time's maximum resident set size)"
peak_kib() {
  /usr/bin/time -f "%M" "$@" >/dev/null 2>"$scratch/time.log" || true
  tail -n 1 "$scratch/time.log"
}
peak() {
  local what=$1
  shift
  printf '%s: %s KiB peak resident\n' "$what" "$(peak_kib "${one[@]}" "$@")"
}
peak "headless, Level 50 for 3600 frames" "${window[@]}" --headless --scene "Level 50" --frames 3600
peak "headless, the menu for 3600 frames" "${window[@]}" --headless --frames 3600
# The window unpaced (--dt): frames go to the renderer as fast as it takes them.
level=("${window[@]}" --scene "Level 50" --dt 0.0166667)
short=$(peak_kib "${one[@]}" "${level[@]}" --frames 1000)
long=$(peak_kib "${one[@]}" "${level[@]}" --frames 10000)
bare=$(peak_kib "${one[@]}" "$peer" --frames 10000)
echo "window, Level 50: $short KiB peak after 1000 frames, $long KiB after 10000; the bare program: $bare KiB after 10000"
growth=$(awk -v a="$long" -v b="$short" 'BEGIN { printf "%.2f", a / b }')
ratio=$(awk -v a="$long" -v b="$bare" 'BEGIN { printf "%.2f", a / b }')
echo "bar: resident memory flat over 10000 frames (at most 1.1x the peak after 1000): ${growth}x: $(verdict "$growth" 1.1)"
echo "bar: peak at most 1.3x the bare program's: ${ratio}x: $(verdict "$ratio" 1.3)"
