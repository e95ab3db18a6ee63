#!/usr/bin/env bash
# The Debian package as a user gets it: packs the build tree with CPack, checks the declared
# dependencies, unpacks it into a scratch root (dpkg -x) and runs the installed programs
# from there, so the game must find its assets from its own location.
# Usage: tests/package/deb_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# gzip instead of xz: the test needs a package, not a small one.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$(ls "$scratch"/out/dropshaft_"$version"_*.deb) || fail "no dropshaft_${version}_*.deb"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libegl1 libgles2 libstdc++6 fonts-dejavu-core; do
  [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done

root=$scratch/root
dpkg -x "$deb" "$root"
usr=$root/usr
for program in dropshaft dropshaft-save dropshaft-autopilot dropshaft-soak dropshaft-scenegen dropshaft-assetgen; do
  [[ $("$usr/bin/$program" --version) == "$program $version" ]] || fail "$program --version"
done

desktop=$usr/share/applications/dropshaft.desktop
desktop-file-validate "$desktop" || fail "desktop entry"
icon=$(sed -n 's/^Icon=//p' "$desktop")
file "$usr/share/icons/hicolor/128x128/apps/$icon.png" | grep -q "PNG image data, 128 x 128" || fail "icon"
for folder in scenes textures audio; do
  [[ -n $(ls "$usr/share/dropshaft/assets/$folder") ]] || fail "no assets/$folder"
done

# Played from a folder with nothing of the build in it.
cd "$scratch"
export ASAN_OPTIONS=detect_leaks=0
for scene in Menu "Level 1"; do
  "$usr/bin/dropshaft" --headless --scene "$scene" --frames 240 --data-dir "$scratch/data" --config-dir "$scratch/config" \
    >"$scratch/run.log" 2>&1 || { cat "$scratch/run.log"; fail "headless $scene"; }
  grep -q "headless run of \"$scene\" ended after 240 frames" "$scratch/run.log" || { cat "$scratch/run.log"; fail "run of $scene"; }
done
# The window (its module under lib/dropshaft) draws the menu's textures and text from the
# installed assets and font.
[[ -f $usr/lib/dropshaft/dropshaft-window.so ]] || fail "no window module"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$usr/bin/dropshaft" --screenshot "$scratch/menu.png" \
  --data-dir "$scratch/data" --config-dir "$scratch/config" >"$scratch/window.log" 2>&1 || { cat "$scratch/window.log"; fail "window run"; }
file "$scratch/menu.png" | grep -q "PNG image data" || fail "no screenshot"
! grep -qi "cannot\|missing" "$scratch/window.log" || { cat "$scratch/window.log"; fail "window run reported a problem"; }
echo "package $(basename "$deb") installs and plays"
