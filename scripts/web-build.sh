#!/usr/bin/env bash
# Builds the browser version: the game compiled by emscripten (cmake/web) in the build tree
# build/web-tree, and the site, exactly the files to serve, in build/web (the game's files
# under content-hashed names, the page, the manifest, the icons, the service worker).
#   scripts/web-build.sh [HOST_BUILD]
# HOST_BUILD is a native build folder whose icons the site serves and whose asset generator
# says what the font is cut to; it defaults to build/release and is configured and built
# (the assets only) when needed. Unchanged parts are not rebuilt.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
host=${1:-build/release}
tree=build/web-tree
site=build/web
jobs=${JOBS:-$(nproc)}

# Debian's emscripten runs its JavaScript tools with the archive's acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

if [ ! -f "$host/CMakeCache.txt" ]; then
  cmake --preset "$(basename "$host")" >/dev/null
fi
cmake --build "$host" --target assets -j "$jobs" >/dev/null

# An older layout built in the site folder itself: that tree goes.
if [ -f "$site/CMakeCache.txt" ]; then
  rm -rf "$site"
fi
if [ ! -f "$tree/CMakeCache.txt" ] || ! grep -q "^DROPSHAFT_ASSETGEN:" "$tree/CMakeCache.txt"; then
  emcmake cmake -S cmake/web -B "$tree" -DDROPSHAFT_ASSETGEN="$root/$host/tools/dropshaft-assetgen" >/dev/null
fi
cmake --build "$tree" -j "$jobs"
python3 scripts/web-site.py "$tree" "$root/$host/assets" "$site"
echo "web build ready in $site/"
