#!/usr/bin/env bash
# Draws the README's play pictures with the game itself: Level 1, 21 and 50 in play (the
# autopilot's routes), a crash, a landing and the level summary, each from a first launch.
# Usage: docs/screenshots/take.sh BUILD_DIR SUFFIX   (writes docs/screenshots/NAME-SUFFIX.png)
set -euo pipefail
build=${1:?build folder, e.g. build/release}
suffix=${2:?suffix, e.g. after}
out=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

route() {  # LEVEL: the autopilot's route for the level, and its length in frames
    "$build/tools/dropshaft-autopilot" "Level $1" --write-route "$work/route$1.json" >/dev/null
    python3 -c "import json,sys; print(len(json.load(open(sys.argv[1]))['frames']))" "$work/route$1.json"
}

shot() {  # NAME ARGS...: one picture from a fresh data and settings folder
    local name=$1; shift
    rm -rf "$work/data" "$work/config"
    echo "drawing $name"
    "$build/dropshaft" --data-dir "$work/data" --config-dir "$work/config" \
        --screenshot "$out/$name-$suffix.png" "$@"
}

len1=$(route 1); len21=$(route 21); len50=$(route 50)
shot level1 --replay "$work/route1.json" --frames 330
shot level21 --replay "$work/route21.json" --frames 420
shot level50 --replay "$work/route50.json" --frames 420
shot crash --scene "Level 21" --frames 394  # the crash comes at about frame 391
shot landing --replay "$work/route1.json" --frames $((len1 + 10))
shot summary --replay "$work/route1.json" --frames $((len1 + 120))
