#!/usr/bin/python3
"""The web build's figures in headless Chromium, beside the native window's on the same machine.

usage: web_bench.py [--site build/web] [--native build/release/dropshaft]
                    [--autopilot build/release/tools/dropshaft-autopilot]
                    [--assets build/release/assets] [--runs 5] [--phone-runs 3]
                    [--level "Level 50"] [--no-play]

Prints, with each figure's peer and bar:
 - the bytes a first visit downloads: what the page's requests transferred (gzip, from the
   browser's resource timing), and the gzip size of every file the service worker keeps;
 - the time from navigation to the first drawn menu frame, in fresh profiles (the first
   visit) and on a reload (from the service worker's cache);
 - the same first visit on a phone's network: the browser's own throttling set to the slow
   4G of the common page audits (1.6 Mbit/s down, 150 ms round trip) with the processor
   4x slower, and how many bytes the page had then received;
 - the frame time of the level (default Level 50, the device benchmark's level) in play,
   along the route the native autopilot finds through it: in Chromium with SwiftShader,
   route frames 300 to 600 (the countdown is over, the ball falls) back to back and the last
   one waited for until drawn, beside the native window's (SDL's offscreen driver on Mesa's
   llvmpipe, the same assets, the same route frames, the last one read back) in turns in the
   same run, both 540 x 960 pixels. Both sides are measured as they play: neither waits for
   a frame's pixels before making the next (the window keeps at most one frame in flight, the
   browser's animation frames do not read pixels back), so each figure is the frame rate the
   renderer sustains.
"""
import argparse
import gzip
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "web"))
import browser_test as web  # noqa: E402  (the test's server, browser and page helpers)

BAR_BYTES = 1_000_000
BAR_FIRST_FRAME_MS = 1500
BAR_PHONE_FIRST_FRAME_MS = 5000
# The slow 4G of the page audits: bytes a second down and up, and the round trip.
PHONE_DOWN = 1_600_000 // 8
PHONE_UP = 750_000 // 8
PHONE_RTT_MS = 150
PHONE_CPU_SLOWDOWN = 4
BAR_FRAME_RATIO = 2.0


def verdict(met):
    return "met" if met else "NOT met"


def phone_screen(driver):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 540, "height": 960, "deviceScaleFactor": 1, "mobile": True})


def first_visit(address):
    """One fresh profile: the first frame's time, the page's transfer, then a reload's time."""
    driver = web.start_browser(tempfile.mkdtemp(prefix="dropshaft-bench-"))
    page = web.Page(driver)
    try:
        driver.get(f"http://{address}/")
        first = page.wait("the first menu frame", lambda: (lambda s: s and s["firstFrameMs"] > 0 and s)(page.state()),
                          60)["firstFrameMs"]
        page.wait("the service worker", lambda: page.js("return !!navigator.serviceWorker.controller"), 30)
        transferred = page.js("var n = performance.getEntriesByType('navigation')[0].transferSize;"
                              "performance.getEntriesByType('resource').forEach(function (r) { n += r.transferSize; });"
                              "return n;")
        driver.refresh()
        again = page.wait("the first menu frame after a reload",
                          lambda: (lambda s: s and s["firstFrameMs"] > 0 and s)(page.state()), 60)["firstFrameMs"]
        return first, transferred, again
    finally:
        driver.quit()


def phone_visit(address):
    """One fresh profile on the throttled network and processor: the first menu frame's time
    and the bytes received by then (the page's requests, from resource timing)."""
    driver = web.start_browser(tempfile.mkdtemp(prefix="dropshaft-bench-"))
    page = web.Page(driver)
    try:
        phone_screen(driver)
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.emulateNetworkConditions",
                               {"offline": False, "latency": PHONE_RTT_MS, "downloadThroughput": PHONE_DOWN,
                                "uploadThroughput": PHONE_UP})
        driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": PHONE_CPU_SLOWDOWN})
        driver.get(f"http://{address}/")
        first = page.wait("the first menu frame on the phone's network",
                          lambda: (lambda s: s and s["firstFrameMs"] > 0 and s)(page.state()), 120)["firstFrameMs"]
        received = page.js("var by = arguments[0], n = performance.getEntriesByType('navigation')[0].transferSize;"
                           "performance.getEntriesByType('resource').forEach(function (r) {"
                           "  if (r.responseEnd <= by) n += r.transferSize; });"
                           "return n;", first)
        return first, received
    finally:
        driver.quit()


# Route frames [PLAY_FROM, PLAY_FROM + PLAY_FRAMES) are timed: the 4 s countdown is over by
# frame 240, and the routes of the heavy levels last over 1,000 frames.
PLAY_FROM = 300
PLAY_FRAMES = 300


def route_through(autopilot, level, assets, folder):
    """The autopilot's route through the level, as JSON text."""
    path = os.path.join(folder, "route.json")
    subprocess.run([autopilot, level, "--write-route", path, "--assets-dir", assets], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    route = Path(path).read_text()
    if len(json.loads(route)["frames"]) < PLAY_FROM + PLAY_FRAMES:
        raise SystemExit(f"the route through {level} is shorter than {PLAY_FROM + PLAY_FRAMES} frames")
    return route


def web_frame_ms(address, level, route):
    driver = web.start_browser(tempfile.mkdtemp(prefix="dropshaft-bench-"))
    page = web.Page(driver)
    try:
        phone_screen(driver)
        driver.get(f"http://{address}/")
        page.wait("the menu", lambda: page.scene_is("Menu"), 60)
        page.js("Module.ccall('dropshaft_replay', 'number', ['string', 'number'], [arguments[0], 1])", route)
        page.wait(level, lambda: page.scene_is(level), 30)
        # The page's animation frames play the route up to the timed stretch.
        page.wait("the run in play", lambda: page.state()["frames"] >= PLAY_FROM, 120)
        size = (page.state()["width"], page.state()["height"])
        # The second argument 0: no frame but the last is read back (see the module's text).
        measure = "return Module.ccall('dropshaft_measure_frames', 'number', ['number', 'number'], [arguments[0], 0])"
        ms = page.js(measure, PLAY_FRAMES)
        if not page.state()["replaying"]:
            raise SystemExit(f"the route through {level} ended within the timed frames")
        return ms, size
    finally:
        driver.quit()


def native_frame_ms(game, route, assets):
    """The window's frame: runs of the route up to the end of the timed stretch and up to its
    start, unpaced (as a screenshot run is), the difference over the frames between; startup,
    the scene load and the countdown cancel out."""
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")

    def run(frames):
        with tempfile.TemporaryDirectory() as folder:
            route_file = os.path.join(folder, "route.json")
            Path(route_file).write_text(route)
            start = time.monotonic()
            subprocess.run([game, "--assets-dir", assets, "--data-dir", folder, "--config-dir", folder,
                            "--replay", route_file, "--frames", str(frames), "--size", "540x960",
                            "--screenshot", os.path.join(folder, "frame.png")],
                           env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            return time.monotonic() - start

    return (run(PLAY_FROM + PLAY_FRAMES) - run(PLAY_FROM)) * 1000 / PLAY_FRAMES


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", default="build/web")
    parser.add_argument("--native", default="build/release/dropshaft", help="the native game (window device)")
    parser.add_argument("--autopilot", default="build/release/tools/dropshaft-autopilot",
                        help="the native autopilot, which finds the route the level is played along")
    parser.add_argument("--assets", default="build/release/assets", help="the assets the web build packed")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--phone-runs", type=int, default=3, help="first visits on the phone's network")
    parser.add_argument("--level", default="Level 50")
    parser.add_argument("--no-play", action="store_true", help="only the sizes and the first frames")
    options = parser.parse_args()
    site = Path(options.site)

    # Every file of the site folder (it holds exactly what is served).
    served = {p.relative_to(site).as_posix(): len(gzip.compress(p.read_bytes(), 9))
              for p in sorted(site.rglob("*")) if p.is_file()}
    total = sum(served.values())
    print("gzip bytes of each file the service worker keeps:")
    for name, size in served.items():
        print(f"  {name:28s} {size:>10,d}")
    print(f"  {'all':28s} {total:>10,d}   bar {BAR_BYTES:,d}: {verdict(total <= BAR_BYTES)}")

    server, address = web.start_server(site)
    try:
        visits = []
        for i in range(options.runs):
            visits.append(first_visit(address))
            print(f"  first visit {i + 1}: menu frame at {visits[-1][0]:.0f} ms, {visits[-1][1]:,d} bytes "
                  f"transferred; after a reload at {visits[-1][2]:.0f} ms", flush=True)
        firsts = [v[0] for v in visits]
        print(f"first visit, bytes the page's requests transferred: median {statistics.median(v[1] for v in visits):,.0f}"
              f"   bar {BAR_BYTES:,d}: {verdict(max(v[1] for v in visits) <= BAR_BYTES)}")
        print(f"navigation to the first drawn menu frame, first visit: median {statistics.median(firsts):.0f} ms "
              f"(min {min(firsts):.0f}, max {max(firsts):.0f})   bar {BAR_FIRST_FRAME_MS} ms: "
              f"{verdict(statistics.median(firsts) <= BAR_FIRST_FRAME_MS)}")
        agains = [v[2] for v in visits]
        print(f"navigation to the first drawn menu frame, reload (service worker): median {statistics.median(agains):.0f} ms")

        phones = []
        for i in range(options.phone_runs):
            phones.append(phone_visit(address))
            print(f"  phone visit {i + 1}: menu frame at {phones[-1][0]:.0f} ms, {phones[-1][1]:,d} bytes received by then",
                  flush=True)
        if phones:
            times = [p[0] for p in phones]
            print(f"first visit on slow 4G ({PHONE_DOWN * 8 / 1e6:.1f} Mbit/s, {PHONE_RTT_MS} ms) with the processor "
                  f"{PHONE_CPU_SLOWDOWN}x slower, navigation to the first drawn menu frame: median "
                  f"{statistics.median(times):.0f} ms (min {min(times):.0f}, max {max(times):.0f})   "
                  f"bar {BAR_PHONE_FIRST_FRAME_MS} ms: {verdict(statistics.median(times) <= BAR_PHONE_FIRST_FRAME_MS)}")
        if options.no_play:
            return 0

        # Taken in turns, so a change in the machine's load falls on both alike.
        with tempfile.TemporaryDirectory() as folder:
            route = route_through(options.autopilot, options.level, options.assets, folder)
        web_runs, native_runs = [], []
        for _ in range(options.runs):
            ms, size = web_frame_ms(address, options.level, route)
            web_runs.append(ms)
            native_runs.append(native_frame_ms(options.native, route, options.assets))
    finally:
        server.terminate()
        server.wait(10)
    web_ms, native_ms = statistics.median(web_runs), statistics.median(native_runs)
    ratio = web_ms / native_ms
    print(f"{options.level} in play, one frame at {size[0]} x {size[1]}: Chromium (SwiftShader) median {web_ms:.2f} ms "
          f"(runs {', '.join(f'{r:.2f}' for r in web_runs)}); native window (llvmpipe) median {native_ms:.2f} ms "
          f"(runs {', '.join(f'{r:.2f}' for r in native_runs)}); ratio {ratio:.2f}   bar {BAR_FRAME_RATIO}x: "
          f"{verdict(ratio <= BAR_FRAME_RATIO)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
