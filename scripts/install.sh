#!/usr/bin/env bash
# `make install` and `make uninstall`: cmake --install of a build under $DESTDIR$PREFIX, and
# its exact undoing. The install records, beside cmake's install_manifest.txt (the files),
# the folders it created (install_folders.txt), so that the uninstall removes those files
# and then those folders once empty, and leaves every folder that was there before.
# The menu's desktop and icon caches are refreshed where they exist; none is created, so
# the uninstall has none to remove (without a cache the menu reads the folders themselves).
# Usage: scripts/install.sh install|uninstall BUILD PREFIX (DESTDIR from the environment)
set -euo pipefail
action=$1
build=$2
prefix=$3
destdir=${DESTDIR:-}
manifest=$build/install_manifest.txt
folders=$build/install_folders.txt

refresh_caches() {
  [[ -z $destdir ]] || return 0
  local applications=$prefix/share/applications icons=$prefix/share/icons/hicolor
  if [[ -f $applications/mimeinfo.cache ]] && command -v update-desktop-database >/dev/null; then
    update-desktop-database -q "$applications"
  fi
  if [[ -f $icons/icon-theme.cache ]] && command -v gtk-update-icon-cache >/dev/null; then
    gtk-update-icon-cache -q -t "$icons"
  fi
}

install() {
  # The folders the install will write into, from a trial install into a scratch root.
  local trial
  trial=$(mktemp -d)
  trap 'rm -rf "$trial"' RETURN
  DESTDIR=$trial cmake --install "$build" --prefix "$prefix" >/dev/null
  local created=()
  while IFS= read -r -d '' folder; do
    folder=${folder#"$trial"}
    [[ -n $folder && ! -d $destdir$folder ]] && created+=("$folder")
  done < <(find "$trial" -type d -print0)
  # A second install over the first keeps the first one's record.
  { [[ -f $folders ]] && cat "$folders"; [[ ${#created[@]} -gt 0 ]] && printf '%s\n' "${created[@]}"; } | sort -u >"$folders.new"
  mv "$folders.new" "$folders"
  DESTDIR=$destdir cmake --install "$build" --prefix "$prefix"
  refresh_caches
}

uninstall() {
  [[ -f $manifest ]] || { echo "uninstall: nothing was installed from $build"; exit 1; }
  sed "s|^|$destdir|" "$manifest" | xargs -d '\n' rm -f --
  # The game's own folders go when emptied even if an older install made them; then, the
  # deepest first, every folder this install created.
  local own=("$prefix/lib/dropshaft" "$prefix/share/dropshaft" "$prefix/share/doc/dropshaft" "$prefix/share/doc/dropshaft-tools")
  for folder in "${own[@]}"; do
    [[ -d $destdir$folder ]] && find "$destdir$folder" -depth -type d -empty -delete
  done
  if [[ -f $folders ]]; then
    sort -r "$folders" | while IFS= read -r folder; do
      [[ -d $destdir$folder ]] && rmdir --ignore-fail-on-non-empty -- "$destdir$folder"
    done
  fi
  refresh_caches
  echo "uninstall: removed $(grep -c '' "$manifest") files from $destdir$prefix"
  rm -f "$manifest" "$folders"
}

"$action"
