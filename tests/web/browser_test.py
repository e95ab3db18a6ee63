#!/usr/bin/python3
"""The web build played in headless Chromium, the way a phone's finger meets it.

usage: browser_test.py --site DIR --route ROUTE.json [--native DROPSHAFT]

Serves DIR on 127.0.0.1 and checks, in one fresh browser profile:
 1. the menu's first frame is a real picture (many colours, not one);
 2. the first touch starts the sound; touches by canvas position pick a ball and press
    PLAY: Level 1 is drawn; two fingers at once steer and jump;
 3. a hidden page pauses the run and runs the quit hooks (the coins are saved);
 4. the route (a finished run of Level 1) writes its saves; a second tab does not start;
    after a reload the saves read back from IndexedDB and the menu's level list shows the
    points; RATE opens the build's store page in a new tab;
 5. the save files are byte for byte those of the native game playing the same route
    (with --native);
 6. with the server stopped, a reload still starts the game (the service worker);
 7. the browser's console holds no error, nor a warning of the game's log.
The last line says "web browser test: passed" or "web browser test: FAILED: why".
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ROOT = Path(__file__).resolve().parents[2]
CANVAS_WIDTH = 1080  # the UI canvas's width in units; its height follows the screen
STORE_PAGE = "https://play.example.com/store/apps/details?id=com.dropshaft.game"  # the build's defaults
SAVE_FILES = ["cg86yTJv27bUqL6H.dat", "pa49YNaux4ZBHapT.save", "EfXsttbF4ywZj98K.save"]



# Where an anchor sits on its parent's rectangle (left, bottom, width, height; y up).
ANCHORS = {"center": (0.5, 0.5), "top": (0.5, 1), "bottom": (0.5, 0), "left": (0, 0.5), "right": (1, 0.5),
           "top-left": (0, 1), "top-right": (1, 1), "bottom-left": (0, 0), "bottom-right": (1, 0)}


def menu_element_centre(name, canvas_height):
    """The canvas point (units, y up) at the centre of the menu scene's element NAME: each
    rectangle is an offset of its centre from its anchor on the parent's rectangle, and an
    object with no rectangle passes its parent's on."""
    scene = json.loads((ROOT / "assets" / "scenes" / "menu.json").read_text())
    objects = {o["id"]: o for o in scene["objects"]}
    target = next(o for o in scene["objects"] if o.get("name") == name)

    def rect(o):
        parent = objects.get(o.get("parent", 0))
        outer = rect(parent) if parent else (0, 0, CANVAS_WIDTH, canvas_height)
        ui = o.get("ui")
        if not ui:
            return outer
        x, y, w, h = ui["rect"]
        fx, fy = ANCHORS[ui.get("anchor", "center")]
        cx, cy = outer[0] + fx * outer[2] + x, outer[1] + fy * outer[3] + y
        return (cx - w / 2, cy - h / 2, w, h)

    left, bottom, w, h = rect(target)
    return left + w / 2, bottom + h / 2


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)
    print("ok:", what, flush=True)


def start_server(site):
    server = subprocess.Popen([sys.executable, str(ROOT / "scripts" / "web-serve.py"), "--dir", str(site),
                               "--port", "0"], stdout=subprocess.PIPE, text=True)
    line = server.stdout.readline()
    if "http://" not in line:
        server.kill()
        raise Failure("the server did not start: " + line.strip())
    return server, line.split("http://", 1)[1].split("/", 1)[0]


def start_browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--no-first-run", "--no-default-browser-check", "--window-size=540,960",
                 "--user-data-dir=" + profile]:
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    return driver


class Page:
    def __init__(self, driver):
        self.driver = driver
        self.console = []

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def state(self):
        text = self.js("return window.Module && Module._dropshaft_state ? "
                       "UTF8ToString(Module._dropshaft_state()) : 'null'")
        return json.loads(text)

    def text(self, name):
        return json.loads(self.js("return UTF8ToString(Module.ccall('dropshaft_text', 'number', ['string'], "
                                  "[arguments[0]]))", name))

    def wait(self, what, condition, seconds=30):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            try:
                value = condition()
            except Exception:  # the page may still be loading
                value = None
            if value:
                return value
            time.sleep(0.1)
        raise Failure("timed out waiting for " + what)

    def picture(self):
        """The 16 x 16 sample of the next drawn frame."""
        before = self.state()["frames"]
        self.js("Module._dropshaft_sample()")
        return self.wait("a sampled frame", lambda: (lambda p: p if p and p["frame"] > before else None)(
            self.state()["picture"]))

    def point(self, x_units, y_units, finger=1):
        """A finger at a point of the UI canvas (units, y up from the bottom edge). The test's
        window is phone-shaped, so the play area fills the canvas."""
        left, top, width, height = self.js("var r = document.getElementById('canvas').getBoundingClientRect();"
                                           "return [r.left, r.top, r.width, r.height];")
        canvas_height = CANVAS_WIDTH * height / width
        return {"x": left + x_units / CANVAS_WIDTH * width, "y": top + (1 - y_units / canvas_height) * height,
                "id": finger, "radiusX": 4, "radiusY": 4, "force": 1}

    def touch(self, kind, fingers):
        """A touch event: for a start or a move, every finger down; for an end, the fingers
        that lift (none: all of them)."""
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": fingers})
        time.sleep(0.15)

    def tap(self, x_units, y_units):
        self.touch("touchStart", [self.point(x_units, y_units)])
        self.touch("touchEnd", [])

    def tap_named(self, name):
        """A tap at the centre of the menu element of that name, placed as the layout places it."""
        width, height = self.js("var r = document.getElementById('canvas').getBoundingClientRect();"
                                "return [r.width, r.height];")
        self.tap(*menu_element_centre(name, CANVAS_WIDTH * height / width))

    def set_hidden(self, hidden):
        """The page as the browser has it when the tab is switched away, and back."""
        self.js("Object.defineProperty(document, 'visibilityState', {value: arguments[0] ? 'hidden' : 'visible',"
                " configurable: true}); document.dispatchEvent(new Event('visibilitychange'));", hidden)
        time.sleep(0.3)

    def collect_console(self):
        self.console += self.driver.get_log("browser")

    def scene_is(self, name):
        state = self.state()
        return state and state["scene"] == name and state["frames"] > 2


def differing_cells(a, b):
    return sum(1 for x, y in zip(a["grid"], b["grid"]) if x != y)


def read_saves(page):
    files = {}
    for name in SAVE_FILES:
        data = page.js("try { return Array.from(FS.readFile('/persist/data/' + arguments[0])); }"
                       " catch (e) { return null; }", name)
        if data is not None:
            files[name] = bytes(data)
    return files


def native_saves(native, route):
    with tempfile.TemporaryDirectory() as data, tempfile.TemporaryDirectory() as config:
        subprocess.run([native, "--headless", "--replay", route, "--data-dir", data, "--config-dir", config],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return {name: (Path(data) / name).read_bytes() for name in SAVE_FILES if (Path(data) / name).exists()}


def run(options):
    route = Path(options.route).read_text()
    server, address = start_server(options.site)
    profile = tempfile.mkdtemp(prefix="dropshaft-chromium-")
    driver = start_browser(profile)
    page = Page(driver)
    try:
        driver.get(f"http://{address}/")
        page.wait("the menu", lambda: page.scene_is("Menu"), 60)
        menu = page.picture()
        check(menu["colours"] >= 8, f"the menu's first frame is a picture ({menu['colours']} colours in 256 samples)")

        check(page.wait("the first-run picker", lambda: page.text("FirstPicker")["shown"]), "the first-run picker shows")
        check(page.js("return Module.audio.context === null"), "no sound starts before the first touch")
        page.tap_named("FirstChoice 01")
        page.wait("the picker to go", lambda: not page.text("FirstPicker")["shown"], 10)
        music = page.wait("the music", lambda: page.js(
            "var a = Module.audio; return a.context && a.context.state === 'running' && "
            "Object.values(a.voices).some(function (v) { return v.loop && v.node; });"), 10)
        check(music, "the first touch starts the sound, and the music plays")
        page.tap_named("PlayButton")
        page.wait("Level 1", lambda: page.scene_is("Level 1"), 30)
        level = page.picture()
        changed = differing_cells(menu, level)
        check(changed > 64, f"tapping PLAY draws Level 1 ({changed} of 256 samples changed)")

        page.wait("the pause button", lambda: page.text("PauseButton")["shown"], 15)
        stick = page.point(250, 300, finger=1)  # the joystick's centre, bottom left
        steered = dict(stick, x=stick["x"] + 0.12 * page.js("return innerWidth"))
        jump = page.point(CANVAS_WIDTH - 230, 280, finger=2)  # the jump button, bottom right
        page.touch("touchStart", [stick])
        page.touch("touchMove", [steered])
        page.touch("touchStart", [steered, jump])
        page.touch("touchEnd", [jump])  # the driver's touchEnd names the fingers that lift
        steering = page.state()["joystick"]
        jumped = not page.text("Jump")["shown"]
        page.touch("touchEnd", [])
        check(steering[0] > 0.5 and jumped and page.state()["joystick"][0] == 0,
              f"two fingers at once: one steers (joystick {steering}), the other jumps")
        page.set_hidden(True)
        check(read_saves(page).keys() == {SAVE_FILES[0]}, "leaving the page runs the quit hooks: the coins are saved")
        page.set_hidden(False)
        page.wait("the pause panel", lambda: page.text("PausedPanel")["shown"], 10)
        check(True, "leaving the page during a run pauses it")

        check(page.js("return Module.ccall('dropshaft_replay', 'number', ['string', 'number'], "
                      "[arguments[0], 8])", route) == 1, "the route's replay starts")
        page.wait("the level-complete panel", lambda: page.text("LevelCompletePanel")["shown"], 120)
        page.wait("the points summary", lambda: page.text("PointsLine0")["text"] != "", 10)
        time.sleep(1.5)  # the coins are paid at the next physics step; then IndexedDB's write
        before_reload = read_saves(page)
        check(set(before_reload) == set(SAVE_FILES), "the level's coins, levels and points files are written")

        first = driver.current_window_handle
        driver.switch_to.new_window("tab")
        driver.get(f"http://{address}/")
        waiting = page.wait("the second tab's notice", lambda: "another tab" in page.js(
            "return document.getElementById('status').textContent") and page.js("return document.getElementById('status').textContent"), 10)
        check(page.state() is None, f"a second tab does not start the game: \"{waiting}\"")
        page.collect_console()
        driver.close()
        driver.switch_to.window(first)

        driver.refresh()
        page.wait("the menu after a reload", lambda: page.scene_is("Menu"), 60)
        check(read_saves(page) == before_reload, "after a reload the save files read back from IndexedDB unchanged")
        check(not page.text("FirstPicker")["shown"], "after a reload the first-run picker stays away")
        page.tap_named("RateButton")
        tabs = page.wait("the store page's tab", lambda: (lambda h: h if len(h) == 2 else None)(driver.window_handles), 10)
        driver.switch_to.window(tabs[1] if tabs[0] == first else tabs[0])
        store = driver.current_url
        driver.close()
        driver.switch_to.window(first)
        check(store == STORE_PAGE, f"RATE opens the store page in a new tab ({store})")
        page.tap_named("LevelsButton")
        points = page.wait("the level list", lambda: page.text("BeginnerPoints")["text"], 10)
        check("All Points: 0 /" not in points, f"the menu shows the progress: \"{points}\"")

        if options.native:
            native = native_saves(options.native, options.route)
            same = {name: before_reload.get(name) == native.get(name) for name in SAVE_FILES}
            check(all(same.values()), f"the saves are the native game's bytes for the same route ({same})")

        page.wait("the service worker to control the page",
                  lambda: page.js("return !!navigator.serviceWorker.controller"), 30)
        page.collect_console()
        server.terminate()
        server.wait(10)
        driver.refresh()
        page.wait("the menu with the server stopped", lambda: page.scene_is("Menu"), 60)
        offline = page.picture()
        check(offline["colours"] >= 8, "with the server stopped a reload starts the game from the service worker")

        page.collect_console()
        # The game's own warnings (its log) count too: a missing clip or texture is a fault.
        errors = [entry["message"] for entry in page.console
                  if entry["level"] == "SEVERE" or (entry["level"] == "WARNING" and entry["source"] == "console-api")]
        check(not errors, "the browser's console holds no error or warning of the game's" +
              ("" if not errors else ": " + "; ".join(errors)))
    finally:
        driver.quit()
        if server.poll() is None:
            server.terminate()
            server.wait(10)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", required=True, help="the web build folder")
    parser.add_argument("--route", required=True, help="a route that finishes Level 1")
    parser.add_argument("--native", help="the native dropshaft, to compare the save files with")
    options = parser.parse_args()
    try:
        run(options)
    except Failure as failure:
        print(f"web browser test: FAILED: {failure}")
        return 1
    except Exception as error:  # the browser or its driver broke: still one plain last line
        print(f"web browser test: FAILED: {type(error).__name__}: {error}")
        return 1
    print("web browser test: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
