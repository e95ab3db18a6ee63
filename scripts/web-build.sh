#!/usr/bin/env bash
# Builds the browser version into build/web: the game compiled by emscripten (cmake/web),
# the page, the manifest, the icons and the service worker of web/.
#   scripts/web-build.sh [HOST_BUILD]
# HOST_BUILD is a native build folder whose icons the site serves and whose asset generator
# says what the font is cut to; it defaults to build/release and is configured and built
# (the assets only) when needed. Unchanged parts are not rebuilt.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
host=${1:-build/release}
out=build/web
jobs=${JOBS:-$(nproc)}

# Debian's emscripten runs its JavaScript tools with the archive's acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

if [ ! -f "$host/CMakeCache.txt" ]; then
  cmake --preset "$(basename "$host")" >/dev/null
fi
cmake --build "$host" --target assets -j "$jobs" >/dev/null

if [ ! -f "$out/CMakeCache.txt" ] || ! grep -q "^DROPSHAFT_ASSETGEN:" "$out/CMakeCache.txt"; then
  emcmake cmake -S cmake/web -B "$out" -DDROPSHAFT_ASSETGEN="$root/$host/tools/dropshaft-assetgen" >/dev/null
fi
cmake --build "$out" -j "$jobs"
python3 scripts/web-site.py "$out" "$root/$host/assets"
echo "web build ready in $out/"
