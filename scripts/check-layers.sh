#!/usr/bin/env bash
# The layers' rule: src/engine includes nothing of game/, device/ or app/; src/device nothing
# of game/ or app/; src/game nothing of device/ or app/. Prints each include that breaks it
# and fails. `make test` runs it (the ctest test "layers").
#   scripts/check-layers.sh [ROOT]   (default: this checkout)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
status=0

check() {
  local layer=$1 above=$2 hits
  [ -d "$root/src/$layer" ] || return 0
  if hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($above)/" "$root/src/$layer" \
      --include='*.h' --include='*.cpp' --include='*.in'); then
    while IFS= read -r hit; do
      echo "${hit#"$root"/}: src/$layer may not include ${above//|/, }"
    done <<<"$hits"
    status=1
  fi
}

check engine 'game|device|app'
check device 'game|app'
check game 'device|app'
[ $status -eq 0 ] && echo "layers: no include reaches up"
exit $status
