#!/usr/bin/env bash
# Lighthouse's mobile preset (simulated slow 4G, the CPU 4x slower) on the site in build/web,
# served by scripts/web-serve.py: the four category scores and the load's timings beside
# their bars. Measurement only (not part of make test): Lighthouse 12.2.3 comes from npm
# into build/lighthouse/ on the first run.
#   bench/web_lighthouse.sh [RUNS]   (default 3)
set -euo pipefail
if [ "${1:-}" = "-h" ] || [ "${1:-}" = "--help" ]; then
  sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'
  exit 0
fi
cd "$(dirname "$0")/.."
runs=${1:-3}
work=build/lighthouse
if [ ! -x "$work/node_modules/.bin/lighthouse" ]; then
  echo "installing Lighthouse 12.2.3 into $work/"
  mkdir -p "$work"
  (cd "$work" && npm install --no-audit --no-fund --silent lighthouse@12.2.3 >/dev/null)
fi
[ -f build/web/index.html ] || { echo "web_lighthouse: no site in build/web (run make web)"; exit 1; }
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 scripts/web-serve.py --dir build/web --port "$port" >/dev/null &
server=$!
trap 'kill "$server"' EXIT
sleep 1
# Chromium refuses to start as root without its sandbox off; a user's run keeps it.
flags="--headless=new --use-angle=swiftshader --enable-unsafe-swiftshader --disable-background-networking"
flags="$flags --disable-component-update --disable-sync --no-first-run"
[ "$(id -u)" -eq 0 ] && flags="$flags --no-sandbox"
for run in $(seq "$runs"); do
  echo "run $run of $runs"
  CHROME_PATH=/usr/bin/chromium "$work/node_modules/.bin/lighthouse" "http://127.0.0.1:$port/" --quiet \
    --chrome-flags="$flags" \
    --only-categories=performance,accessibility,best-practices,seo --output=json \
    --output-path="$work/report-$run.json"
done
python3 - "$work" "$runs" <<'PY'
import json, sys
work, runs = sys.argv[1], int(sys.argv[2])
reports = [json.load(open(f"{work}/report-{i}.json")) for i in range(1, runs + 1)]
bars = {"accessibility": 95, "best-practices": 95, "seo": 95}
for name in ["performance", "accessibility", "best-practices", "seo"]:
    scores = [round(r["categories"][name]["score"] * 100) for r in reports]
    bar = bars.get(name)
    verdict = "" if bar is None else (" (bar >= %d: %s)" % (bar, "met" if min(scores) >= bar else "NOT met"))
    print(f"{name}: {scores}{verdict}")
tti = [r["audits"]["interactive"]["numericValue"] / 1000 for r in reports]
print("time to interactive, s: %s (bar <= 5 s: %s)" % ([round(t, 1) for t in tti], "met" if max(tti) <= 5 else "NOT met"))
for audit in ["first-contentful-paint", "largest-contentful-paint", "total-blocking-time", "speed-index"]:
    print(f"{audit}: {[r['audits'][audit]['displayValue'] for r in reports]}")
PY
