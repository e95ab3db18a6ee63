#!/usr/bin/env bash
# Draws the README's before/after pictures with the game itself: the menu, Level 1, 21 and
# 50 in play (the autopilot's routes), a crash, a landing and the level summary, each from a
# first launch, on a 9:16 phone (540x960) and a 3:4 tablet (600x800).
# Usage: docs/screenshots/take.sh BUILD_DIR SUFFIX
#   writes docs/screenshots/NAME-SHAPE-SUFFIX.png, SHAPE 9x16 or 3x4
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

shot() {  # NAME SHAPE SIZE ARGS...: one picture from a fresh data and settings folder
    local name=$1 shape=$2 size=$3; shift 3
    rm -rf "$work/data" "$work/config"
    mkdir -p "$work/config"
    # The ball is picked already, so the menu shows its home screen, not the first-run picker.
    echo '{"firstsprite": 1}' > "$work/config/settings.json"
    echo "drawing $name at $shape"
    "$build/dropshaft" --data-dir "$work/data" --config-dir "$work/config" --size "$size" \
        --screenshot "$out/$name-$shape-$suffix.png" "$@"
}

len1=$(route 1); route 21 >/dev/null; route 50 >/dev/null
for shape in 9x16:540x960 3x4:600x800; do
    name=${shape%%:*} size=${shape#*:}
    shot menu "$name" "$size" --frames 150
    shot level1 "$name" "$size" --replay "$work/route1.json" --frames 330
    shot level21 "$name" "$size" --replay "$work/route21.json" --frames 420
    shot level50 "$name" "$size" --replay "$work/route50.json" --frames 420
    shot crash "$name" "$size" --scene "Level 21" --frames 394  # the crash comes at about frame 391
    shot landing "$name" "$size" --replay "$work/route1.json" --frames $((len1 + 10))
    shot summary "$name" "$size" --replay "$work/route1.json" --frames $((len1 + 30))
done
