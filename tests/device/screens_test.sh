#!/usr/bin/env bash
# The game's first window on real X screens of a laptop's and a small monitor's size (Xvfb,
# no window manager, so the work area is the whole screen): the largest 9:16 size within
# 90 % of the height, stored on closing and opened again at that size; --size wins.
# Usage: tests/device/screens_test.sh DROPSHAFT
set -euo pipefail
game=$1
scratch=$(mktemp -d)
server=
cleanup() { [[ -n $server ]] && kill "$server" 2>/dev/null; rm -rf "$scratch"; }
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

# Xvfb with a screen of WIDTHxHEIGHT; sets DISPLAY and server.
start_screen() {
  : >"$scratch/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
  server=$!
  for _ in $(seq 100); do [[ -s $scratch/display ]] && break; sleep 0.1; done
  [[ -s $scratch/display ]] || { cat "$scratch/xvfb.log"; fail "Xvfb did not start"; }
  export DISPLAY=:$(head -n 1 "$scratch/display")
}
stop_screen() { kill "$server"; wait "$server" 2>/dev/null || true; server=; }

# The window's size as the game logs it, after a short run with the settings of $config.
window_size() {
  "$game" --frames 20 --config-dir "$config" --data-dir "$scratch/data" "$@" >"$scratch/run.log" 2>&1 ||
    { cat "$scratch/run.log"; fail "the game in a window"; }
  sed -n 's/.*window \([0-9]*x[0-9]*\) on a work area of .*/\1/p' "$scratch/run.log"
}

for screen in 1366x768:387x688 800x600:297x528; do
  config=$scratch/config-${screen%%:*}
  start_screen "${screen%%:*}"
  [[ $(window_size) == "${screen#*:}" ]] || fail "on ${screen%%:*}: $(cat "$scratch/run.log")"
  grep -Eq '"windowHeight": ?'"${screen##*x}" "$config/settings.json" || fail "size not stored: $(cat "$config/settings.json")"
  [[ $(window_size) == "${screen#*:}" ]] || fail "second launch on ${screen%%:*}: $(cat "$scratch/run.log")"
  [[ $(window_size --size 300x500) == 300x500 ]] || fail "--size on ${screen%%:*}"
  stop_screen
done
echo "the first window fits 1366x768 and 800x600 screens"
