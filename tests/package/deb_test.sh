#!/usr/bin/env bash
# The Debian packages as a user gets them: packs the build tree with CPack, runs Debian's
# checker on both packages, checks the split between the game and the tools, the declared
# dependencies, the manual pages and the software centre's entry, unpacks them into a
# scratch root (dpkg -x) and runs the installed programs from there, so the game must find
# its assets and its window module from its own location. Then `make install` and
# `make uninstall` of the same build into a fresh prefix, which must end empty, and the
# release configuration's hardening flags.
# Usage: tests/package/deb_test.sh BUILD_DIR VERSION SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
source=$(cd "$3" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
tools=(dropshaft-save dropshaft-autopilot dropshaft-soak dropshaft-scenegen dropshaft-assetgen)

# gzip instead of xz: the test needs packages, not small ones.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$(ls "$scratch"/out/dropshaft_"$version"_*.deb) || fail "no dropshaft_${version}_*.deb"
tools_deb=$(ls "$scratch"/out/dropshaft-tools_"$version"_*.deb) || fail "no dropshaft-tools_${version}_*.deb"

# Debian's checker: no error and no warning. The sanitized test build lacks the release
# build's fortified functions (checked on the release configuration below).
suppress=
grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt" || suppress=--suppress-tags=hardening-no-fortify-functions
lintian $suppress "$deb" "$tools_deb" >"$scratch/lintian.log" 2>&1 || true
! grep -E '^[EW]: ' "$scratch/lintian.log" || fail "lintian"
[[ -z $(dpkg-deb -I "$deb" | grep -E '^ +[0-9]+ bytes, +[0-9]+ lines +\* ') ]] || fail "the game's package has maintainer scripts"

# The player's package: the game, its module and its data; the tools in their own.
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libegl1 libgles2 libstdc++6 fonts-dejavu-core; do
  [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
[[ $(dpkg-deb -f "$tools_deb" Depends) == *"dropshaft (= $version)"* ]] || fail "the tools do not depend on this game"
game_files=$(dpkg-deb -c "$deb")
tools_files=$(dpkg-deb -c "$tools_deb")
for tool in "${tools[@]}"; do
  [[ $game_files != *"/$tool"* ]] || fail "$tool in the game's package"
  [[ $tools_files == *"./usr/bin/$tool"$'\n'* ]] || fail "$tool not in the tools package"
done
for path in ./usr/games/dropshaft ./usr/lib/dropshaft/dropshaft-window.so ./usr/share/dropshaft/assets/scenes/catalog.json; do
  [[ $game_files == *" $path"$'\n'* ]] || fail "$path not in the game's package"
done
[[ $tools_files != *"/share/dropshaft/"* && $tools_files != *"/lib/"* ]] || fail "game files in the tools package"

root=$scratch/root
dpkg -x "$deb" "$root"
dpkg -x "$tools_deb" "$root"
usr=$root/usr
[[ $("$usr/games/dropshaft" --version) == "dropshaft $version" ]] || fail "dropshaft --version"
for tool in "${tools[@]}"; do
  [[ $("$usr/bin/$tool" --version) == "$tool $version" ]] || fail "$tool --version"
done

# A manual page for every program, which renders without a complaint from groff; the
# game's tells the controls, the folders and the files kept aside.
page() { LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$1" 2>"$scratch/man.err"; }
pages=("$usr/share/man/man6/dropshaft.6.gz")
for tool in "${tools[@]}"; do pages+=("$usr/share/man/man1/$tool.1.gz"); done
for file in "${pages[@]}"; do
  [[ -f $file ]] || fail "no manual page $file"
  text=$(page "$file")
  [[ ! -s $scratch/man.err ]] || { cat "$scratch/man.err"; fail "$file renders with warnings"; }
  name=$(basename "$file" | cut -d. -f1)
  grep -qE "^NAME" <<<"$text" && grep -qE "^ +$name +- " <<<"$text" && grep -q -- "--help" <<<"$text" || fail "$file: $text"
done
text=$(page "${pages[0]}")
for needed in "W A S D" "Space" "Escape" "F11" "XDG_DATA_HOME/dropshaft" "settings.json" "NAME.bad"; do
  grep -qF "$needed" <<<"$text" || fail "dropshaft(6) does not tell $needed"
done

# The software centre's entry names the installed desktop entry, the version and the
# screenshots of docs/screenshots.
desktop=$usr/share/applications/dropshaft.desktop
desktop-file-validate "$desktop" || fail "desktop entry"
metainfo=$(ls "$usr"/share/metainfo/*.metainfo.xml) || fail "no metainfo"
appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.log" 2>&1 || { cat "$scratch/appstream.log"; fail "appstream"; }
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" || fail "metainfo launchable"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo release"
for shot in $(sed -n 's|.*<image>.*/screenshots/\(.*\)</image>.*|\1|p' "$metainfo"); do
  [[ -f $source/docs/screenshots/$shot ]] || fail "metainfo screenshot $shot is not in docs/screenshots"
done
icon=$(sed -n 's/^Icon=//p' "$desktop")
file "$usr/share/icons/hicolor/128x128/apps/$icon.png" | grep -q "PNG image data, 128 x 128" || fail "icon"
for folder in scenes textures audio; do
  [[ -n $(ls "$usr/share/dropshaft/assets/$folder") ]] || fail "no assets/$folder"
done

# Played from a folder with nothing of the build in it.
cd "$scratch"
export ASAN_OPTIONS=detect_leaks=0
for scene in Menu "Level 1"; do
  "$usr/games/dropshaft" --headless --scene "$scene" --frames 240 --data-dir "$scratch/data" --config-dir "$scratch/config" \
    >"$scratch/run.log" 2>&1 || { cat "$scratch/run.log"; fail "headless $scene"; }
  grep -q "headless run of \"$scene\" ended after 240 frames" "$scratch/run.log" || { cat "$scratch/run.log"; fail "run of $scene"; }
done
# The window (its module under lib/dropshaft) draws the menu's textures and text from the
# installed assets and font.
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$usr/games/dropshaft" --screenshot "$scratch/menu.png" \
  --data-dir "$scratch/data" --config-dir "$scratch/config" >"$scratch/window.log" 2>&1 || { cat "$scratch/window.log"; fail "window run"; }
file "$scratch/menu.png" | grep -q "PNG image data" || fail "no screenshot"
! grep -qi "cannot\|missing" "$scratch/window.log" || { cat "$scratch/window.log"; fail "window run reported a problem"; }

# make install and make uninstall into a fresh prefix leave nothing; a second folder's
# files beside the install stay.
fresh=$scratch/fresh
mkdir -p "$fresh/usr/share/applications"
touch "$fresh/usr/share/applications/other.desktop"
# The build's own record of an install (a developer's make install) is kept aside meanwhile.
for record in install_manifest.txt install_folders.txt; do
  [[ -f $build/$record ]] && mv "$build/$record" "$scratch/$record.kept"
done
restore() { for record in install_manifest.txt install_folders.txt; do
  [[ -f $scratch/$record.kept ]] && mv "$scratch/$record.kept" "$build/$record"; done; rm -rf "$scratch"; }
trap restore EXIT
bash "$source/scripts/install.sh" install "$build" "$fresh/usr" >"$scratch/install.log" 2>&1 || { cat "$scratch/install.log"; fail "install"; }
[[ -x $fresh/usr/games/dropshaft && -f $fresh/usr/share/man/man6/dropshaft.6.gz ]] || fail "install wrote no game"
bash "$source/scripts/install.sh" uninstall "$build" "$fresh/usr" >"$scratch/install.log" 2>&1 || { cat "$scratch/install.log"; fail "uninstall"; }
left=$(cd "$fresh" && find . -mindepth 1 | sort | tr '\n' ' ')
[[ $left == "./usr ./usr/share ./usr/share/applications ./usr/share/applications/other.desktop " ]] || fail "uninstall left: $left"

# The release build's hardening flags, from its configuration alone.
release=$scratch/release
cmake -S "$source" -B "$release" -DCMAKE_BUILD_TYPE=Release >"$scratch/configure.log" 2>&1 || { cat "$scratch/configure.log"; fail "release configuration"; }
for flag in -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Werror=format-security; do
  grep -q -- "$flag" "$release/compile_commands.json" || fail "release build without $flag"
done
grep -q -- "-Wl,-z,relro -Wl,-z,now" "$release/CMakeFiles/dropshaft.dir/link.txt" || fail "release link without relro and bindnow"
echo "packages $(basename "$deb") and $(basename "$tools_deb") pass lintian, install and play"
