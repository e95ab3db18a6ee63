#!/usr/bin/env bash
# The browser test of make test: builds the web version (reusing what is unchanged), finds
# a route through Level 1 with the native autopilot, and plays the page in headless
# Chromium (tests/web/browser_test.py). Its last line is the result.
#   scripts/web-test.sh [NATIVE_BUILD]   (default build/debug, built by make test)
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build/debug}
work=build/web-test
mkdir -p "$work"

if ! bash scripts/web-build.sh >"$work/build.log" 2>&1; then
  tail -n 40 "$work/build.log"
  echo "web browser test: FAILED: the web build failed (see $work/build.log)"
  exit 1
fi
cmake --build "$native" --target dropshaft dropshaft-autopilot dropshaft-save >/dev/null
if ! "$native/tools/dropshaft-autopilot" "Level 1" --write-route "$work/level1.json" \
    --assets-dir build/release/assets >"$work/autopilot.log" 2>&1; then
  tail -n 20 "$work/autopilot.log"
  echo "web browser test: FAILED: no route through Level 1 (see $work/autopilot.log)"
  exit 1
fi
exec /usr/bin/python3 tests/web/browser_test.py --site build/web --route "$work/level1.json" \
  --tree build/web-tree --assets build/release/assets \
  --native "$native/dropshaft" --save-tool "$native/tools/dropshaft-save"
