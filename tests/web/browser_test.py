#!/usr/bin/python3
"""The web build played in headless Chromium, the way a phone's finger meets it.

usage: browser_test.py --site DIR --route ROUTE.json [--native DROPSHAFT --save-tool DROPSHAFT_SAVE]
                       [--tree DIR --assets DIR]

Checks the server (scripts/web-serve.py) on its own, then serves DIR on 127.0.0.1 and
checks, in one fresh browser profile:
 1. the menu's first frame is a real picture (many colours, not one);
 2. the first touch starts the sound; touches by canvas position pick a ball and press
    PLAY: Level 1 is drawn; two fingers at once steer and jump;
 3. a hidden page pauses the run and runs the quit hooks (the coins are saved);
 4. the route (a finished run of Level 1) writes its saves; a second tab does not start;
    after a reload the saves read back from IndexedDB and the menu's level list shows the
    points; RATE opens the build's store page in a new tab;
 5. the save files are byte for byte those of the native game playing the same route
    (with --native); the progress exported by the page's link imports into a fresh desktop
    folder with the same records, a desktop export imported through the page's picker is
    what the game plays after the reload, and a foreign, damaged, newer or undecodable file
    is refused in one line and changes nothing (with --save-tool too);
 6. with the server stopped, a reload still starts the game (the service worker);
 7. the browser's console holds no error, nor a warning of the game's log;
 8. with failures injected by a script that runs before the page's own: IndexedDB failing
    to open (for a while, or for good), missing or throwing; no WebGL 2; a sideways phone;
    a notched phone's safe area; pinch and double tap zoom nothing;
then, each in a fresh profile: a gamepad put in before the page's own script walks the
first-run picker and the menu to the shop and back, starts Level 1, steers, jumps, pauses
and resumes, and is pulled out and plugged in again with the pause kept (and where the
Gamepad API refuses, the game plays on); two tabs opened together without Web Locks (one
plays); a download that fails or arrives mixed (each says so in words); a second build deployed over
the first on a host with Cache-Control max-age=600 and its sw.js uploaded first (it runs
within two reloads, never mixing the files of two builds).
The last line says "web browser test: passed" or "web browser test: FAILED: why".
"""
import argparse
import http.client
import json
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time
import zlib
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


def start_server(site, *extra):
    server = subprocess.Popen([sys.executable, str(ROOT / "scripts" / "web-serve.py"), "--dir", str(site),
                               "--port", "0", *extra], stdout=subprocess.PIPE, text=True)
    line = server.stdout.readline()
    if "http://" not in line:
        server.kill()
        raise Failure("the server did not start: " + line.strip())
    return server, line.split("http://", 1)[1].split("/", 1)[0]


def start_browser(profile, before_page=None, flags=()):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--no-first-run", "--no-default-browser-check", "--window-size=540,960",
                 "--user-data-dir=" + profile, *flags]:
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    if before_page:
        inject(driver, before_page)
    return driver


def inject(driver, source):
    """A script every page of this browser runs before its own; returns its identifier."""
    return driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": source})["identifier"]


def uninject(driver, identifier):
    driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": identifier})


# Every batch of saves written to IndexedDB: its keys (written or removed) and durability.
RECORD_SAVE_BATCHES = """
window.saveBatches = [];
['put', 'delete'].forEach(function (name) {
  var original = IDBObjectStore.prototype[name];
  IDBObjectStore.prototype[name] = function (a, b) {
    if (this.name === 'FILE_DATA') {
      var tx = this.transaction;
      if (!tx.batch) { tx.batch = []; window.saveBatches.push({keys: tx.batch, durability: tx.durability}); }
      tx.batch.push(name + ' ' + String(name === 'put' ? b : a));
    }
    return original.apply(this, arguments);
  };
});
"""

# IndexedDB's open failing the first N times (a damaged or busy profile).
OPEN_FAILS = """
(function (times) {
  var open = IDBFactory.prototype.open;
  var failed = 0;
  IDBFactory.prototype.open = function (name) {
    if (name === '/persist' && (times < 0 || failed < times)) {
      failed++;
      var request = {};
      setTimeout(function () {
        request.error = new DOMException('Internal error opening backing store', 'UnknownError');
        if (request.onerror) request.onerror({preventDefault: function () {}, target: request});
      }, 5);
      return request;
    }
    return open.apply(this, arguments);
  };
})(%d);
"""
STORAGE_FAILURES = [
    ("IndexedDB failing to open twice, then opening", OPEN_FAILS % 2, True),
    ("IndexedDB never opening", OPEN_FAILS % -1, False),
    ("no IndexedDB", "Object.defineProperty(window, 'indexedDB', {get: function () { return undefined; }});", False),
    ("IndexedDB throwing", "Object.defineProperty(window, 'indexedDB', {get: function () { throw new DOMException('denied', 'SecurityError'); }});", False),
]
NO_WEBGL2 = """
(function () {
  var get = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind) { return kind === 'webgl2' ? null : get.apply(this, arguments); };
  delete window.WebGL2RenderingContext;
})();
"""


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

    def discard_console(self):
        """The console of a failure made on purpose: its warnings are expected."""
        self.driver.get_log("browser")

    def status(self):
        return self.js("return document.getElementById('status').textContent")

    def notice(self):
        return self.js("var n = document.getElementById('notice'); return n.hidden ? '' : n.textContent")

    def build(self):
        return self.js("return document.documentElement.dataset.build || null")

    def loaded_files(self):
        """The game's and page's files this page fetched (resource timing names)."""
        return sorted({e.split("/")[-1] for e in self.js(
            "return performance.getEntriesByType('resource').map(function (e) { return e.name; })")
            if e.split("/")[-1].startswith(("dropshaft.", "page."))})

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

def dump(save_tool, folder):
    """dropshaft-save's records of a data folder, its path taken off every line."""
    out = subprocess.run([save_tool, "dump", "--data-dir", str(folder)], check=True, capture_output=True, text=True).stdout
    return out.replace(str(folder), "DIR")


def page_tap(page, element_id):
    """A finger's tap on an element of the page around the canvas."""
    x, y = page.js("var r = document.getElementById(arguments[0]).getBoundingClientRect();"
                   "return [r.left + r.width / 2, r.top + r.height / 2];", element_id)
    point = {"x": x, "y": y, "id": 9, "radiusX": 4, "radiusY": 4, "force": 1}
    page.touch("touchStart", [point])
    page.touch("touchEnd", [])


def export_in_page(page, folder):
    """The file the page's Export link downloads."""
    before = set(folder.iterdir())
    page_tap(page, "export")
    return page.wait("the exported file", lambda: next(
        (p for p in folder.iterdir() if p not in before and p.suffix == ".dropshaft"), None), 20)


def import_in_page(page, path):
    """The page's Import link, then the file chosen in its picker."""
    page.driver.execute_cdp_cmd("Page.setInterceptFileChooserDialog", {"enabled": True})
    page_tap(page, "import")
    root = page.driver.execute_cdp_cmd("DOM.getDocument", {})["root"]["nodeId"]
    node = page.driver.execute_cdp_cmd("DOM.querySelector", {"nodeId": root, "selector": "#import-file"})["nodeId"]
    page.driver.execute_cdp_cmd("DOM.setFileInputFiles", {"nodeId": node, "files": [str(path)]})


def carry_line(page):
    return page.js("var l = document.getElementById('carry-line'); return l.hidden ? '' : l.textContent")


def progress_file(saves, version=1):
    """A progress file made here: SAVES maps file names to bytes."""
    def text(t):
        return bytes([len(t)]) + t.encode()
    body = b"Dropshaft progress\n" + struct.pack("<I", version) + text("2027-01-01T00:00:00Z") + bytes([len(saves)])
    for name, data in saves.items():
        body += text("/" + name) + struct.pack("<I", len(data)) + data
    body += bytes([0])
    return body + struct.pack("<I", zlib.crc32(body))


def carry_progress(page, native, save_tool, saves):
    """Level 1's progress exported in the page imports into a fresh desktop folder with the
    same records; a desktop export imported in the page is what it plays after the reload;
    foreign and broken files are refused in words and change nothing. The page ends with
    its own progress imported back."""
    with tempfile.TemporaryDirectory() as folder:
        folder = Path(folder)
        downloads = folder / "downloads"
        downloads.mkdir()
        page.driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": str(downloads)})
        shown = page.js("var c = document.getElementById('carry'); return !c.hidden && c.textContent.trim()")
        check(shown and "Export progress" in shown and "Import progress" in shown,
              f"the playing tab offers its progress links under the canvas (\"{' '.join(str(shown).split())}\")")
        exported = export_in_page(page, downloads)
        mine = folder / "page"
        mine.mkdir()
        for name in page.js("return FS.readdir('/persist/data').filter(function (n) { return n[0] !== '.'; })"):
            (mine / name).write_bytes(bytes(page.js("return Array.from(FS.readFile('/persist/data/' + arguments[0]))", name)))
        desktop, config = folder / "desktop", folder / "config"
        subprocess.run([native, "--import-progress", str(exported), "--data-dir", str(desktop), "--config-dir", str(config)],
                       check=True, stdout=subprocess.DEVNULL)
        records = dump(save_tool, desktop)
        check(records == dump(save_tool, mine) and "DataCoins" in records,
              f"the page's export ({exported.name}) imports into a fresh desktop folder: the same records")

        # The desktop's progress: more coins, Level 1's levels, and no points file.
        coins = json.loads(subprocess.run([save_tool, "dump", str(desktop / SAVE_FILES[0])], check=True,
                                          capture_output=True, text=True).stdout)
        coins["members"]["playerCoins"] += 777
        (folder / "coins.json").write_text(json.dumps(coins))
        subprocess.run([save_tool, "write", str(folder / "coins.json"), str(desktop / SAVE_FILES[0])], check=True,
                       stdout=subprocess.DEVNULL)
        (desktop / SAVE_FILES[2]).unlink()
        carried = folder / "desktop.dropshaft"
        subprocess.run([native, "--export-progress", str(carried), "--data-dir", str(desktop), "--config-dir", str(config)],
                       check=True, stdout=subprocess.DEVNULL)

        damaged = bytearray(carried.read_bytes())
        damaged[len(damaged) // 2] ^= 0x20
        cases = [("a foreign file (a style sheet)", (ROOT / "web" / "page.css").read_bytes(), "not a progress file of this game"),
                 ("a damaged file", bytes(damaged), "damaged"),
                 ("a newer game's file", progress_file({}, version=2), "newer version"),
                 ("a file whose coins save does not decode", progress_file({SAVE_FILES[0]: b"\x00not a save"}), "does not load")]
        for what, data, words in cases:
            path = folder / "chosen.dropshaft"
            path.write_bytes(data)
            batches = page.js("return window.saveBatches.length")
            import_in_page(page, path)
            line = page.wait(f"the line refusing {what}", lambda: carry_line(page), 10)
            time.sleep(0.3)
            check(words in line and "Nothing was changed" in line and read_saves(page) == saves and
                  page.js("return window.saveBatches.length") == batches and page.scene_is("Menu"),
                  f"{what} is refused: \"{line}\"")

        before = page.js("return performance.timeOrigin")
        import_in_page(page, carried)
        page.wait("the reload after the import", lambda: page.js("return performance.timeOrigin") != before, 20)
        page.wait("the menu after the import", lambda: page.scene_is("Menu"), 60)
        wanted = {name: (desktop / name).read_bytes() for name in SAVE_FILES if (desktop / name).exists()}
        kept = page.js("return FS.readdir('/persist/data').filter(function (n) { return /\\.bad$/.test(n); })")
        wallet = page.wait("the wallet", lambda: page.text("WalletText")["text"], 10)
        check(read_saves(page) == wanted and str(coins["members"]["playerCoins"]) in wallet and
              sorted(kept) == sorted([SAVE_FILES[0] + ".bad", SAVE_FILES[2] + ".bad"]),
              f"a desktop export imported in the page is played after the reload (wallet \"{wallet}\"; "
              f"the points file it lacks is gone; kept aside {sorted(kept)})")
        line = carry_line(page)
        check("imported" in line, f"after the reload the page says: \"{line}\"")

        before = page.js("return performance.timeOrigin")
        import_in_page(page, exported)
        page.wait("the reload after the import", lambda: page.js("return performance.timeOrigin") != before, 20)
        page.wait("the menu after the import", lambda: page.scene_is("Menu"), 60)
        check(read_saves(page) == saves, "the page's own export imported back gives Level 1's saves again")


def storage_failures(page, address, saves):
    """Each storage failure: the game still plays and says progress is not saved; the saves in
    IndexedDB are never written over in that visit; the next visit reads them back."""
    for what, script, readable in STORAGE_FAILURES:
        failure = inject(page.driver, script)
        page.driver.get(f"http://{address}/")
        page.wait(f"the menu with {what}", lambda: page.scene_is("Menu"), 60)
        if readable:
            check(read_saves(page) == saves, f"with {what}, the saves read back")
        else:
            line = page.wait("the notice", page.notice, 10)
            page.set_hidden(True)  # the quit hooks save here: nothing may reach IndexedDB
            time.sleep(0.5)
            written = page.js("return window.saveBatches.length")
            page.set_hidden(False)
            check("will not be saved" in line and written == 0 and not read_saves(page).keys() - {SAVE_FILES[0]},
                  f"with {what}, the game plays, saying \"{line}\", and writes nothing back")
        uninject(page.driver, failure)
        page.discard_console()
    page.driver.get(f"http://{address}/")
    page.wait("the menu", lambda: page.scene_is("Menu"), 60)
    check(read_saves(page) == saves and not page.notice(), "after the failures the saves are all there")


def page_failures_and_shapes(page):
    """No WebGL 2 in words; a sideways phone asked to turn upright; a notch kept clear; no zoom."""
    failure = inject(page.driver, NO_WEBGL2)
    page.driver.refresh()
    words = page.wait("the words for no WebGL 2", lambda: "WebGL 2" in page.status() and page.status(), 20)
    check("hardware acceleration" in words and page.state() is None, f"without WebGL 2 the page says: \"{words}\"")
    uninject(page.driver, failure)
    page.discard_console()
    page.driver.refresh()
    page.wait("the menu", lambda: page.scene_is("Menu"), 60)

    viewport = page.js("return document.querySelector('meta[name=viewport]').content")
    described = page.js("var d = document.querySelector('meta[name=description]'); return d ? d.content : ''")
    check("user-scalable" not in viewport and "maximum-scale" not in viewport and len(described) > 50,
          "the viewport lets readers zoom (the page's touch-action keeps it still) and the page is described")
    page.driver.execute_cdp_cmd("Input.synthesizePinchGesture", {"x": 200, "y": 400, "scaleFactor": 2.5,
                                                                 "gestureSourceType": "touch"})
    page.driver.execute_cdp_cmd("Input.synthesizeTapGesture", {"x": 200, "y": 400, "tapCount": 2,
                                                               "gestureSourceType": "touch"})
    time.sleep(0.5)
    still = page.js("return [visualViewport.scale, scrollX, scrollY, String(getSelection())]")
    check(still == [1, 0, 0, ""], f"a pinch and a double tap neither zoom, scroll nor select ({still})")

    metrics = {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True}
    page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", metrics)
    page.driver.execute_cdp_cmd("Emulation.setSafeAreaInsetsOverride", {"insets": {"top": 47, "bottom": 34}})
    time.sleep(0.5)
    box = page.js("var r = document.getElementById('canvas').getBoundingClientRect(); return [r.top, innerHeight - r.bottom];")
    check(box[0] >= 47 and box[1] >= 34, f"on a notched phone the play area keeps clear of the notch and the home bar ({box})")
    page.driver.execute_cdp_cmd("Emulation.setSafeAreaInsetsOverride", {"insets": {}})
    sideways = dict(metrics, width=844, height=390)
    page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", sideways)
    time.sleep(0.5)
    upright = page.js("var u = document.getElementById('upright'); return getComputedStyle(u).display !== 'none' && u.textContent")
    page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", metrics)
    time.sleep(0.3)
    covered = page.js("return getComputedStyle(document.getElementById('upright')).display")
    page.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    check(upright and "upright" in upright and covered == "none",
          f"a phone held sideways is asked to turn upright (\"{upright.strip() if upright else upright}\"), upright it plays")


def server_checks(site):
    """The server answers hostile paths cleanly and serves only the folder's own files."""
    with tempfile.TemporaryDirectory() as folder:
        root = Path(folder) / "site"
        shutil.copytree(site, root)
        (root / "CMakeFiles").mkdir()
        (root / "CMakeFiles" / "secret.js").write_text("build tree")
        outside = Path(folder) / "outside.js"
        outside.write_text("outside")
        (root / "link.js").symlink_to(outside)
        server, address = start_server(root, "--idle", "2")
        host, port = address.split(":")
        try:
            cases = [("/index%00.html", 400), ("/%43MakeFiles/secret.js", 404), ("/CMakeFiles/secret.js", 404),
                     ("/link.js", 404), ("/../outside.js", 404), ("/%2e%2e/outside.js", 404), ("/icons/", 404),
                     ("/%ff.js", 400), ("/index.html", 200), ("/", 200)]
            answers = {}
            for path, _ in cases:
                connection = http.client.HTTPConnection(host, int(port), timeout=10)
                connection.request("GET", path, headers={"Accept-Encoding": "gzip"})
                response = connection.getresponse()
                response.read()
                answers[path] = (response.status, response.getheader("X-Content-Type-Options"),
                                 response.getheader("Vary"), response.getheader("Content-Security-Policy"))
                connection.close()
            wrong = {p: answers[p][0] for p, code in cases if answers[p][0] != code}
            check(not wrong, f"the server answers 400 or 404 to hostile paths, serves only regular files of its folder ({wrong or 'all as expected'})")
            headers = {a[1:3] for a in answers.values()}
            check(headers == {("nosniff", "Accept-Encoding")} and all("default-src 'self'" in (a[3] or "") for a in answers.values()),
                  "every answer says nosniff, Vary: Accept-Encoding, and carries the Content-Security-Policy")
            idle = socket.create_connection((host, int(port)))
            idle.settimeout(10)
            start = time.monotonic()
            closed = idle.recv(1) == b""
            idle.close()
            check(closed and time.monotonic() - start < 8, "an idle connection is closed")
        finally:
            server.terminate()
            server.wait(10)


# A gamepad in the standard layout, in place of the browser's own before the page's script
# runs: the test sets window.testPad's buttons and axes, and window.testPadPlugged.
FAKE_GAMEPAD = """
(function () {
  var pad = {id: "Test pad", index: 0, connected: true, mapping: "standard", timestamp: 0,
             axes: [0, 0, 0, 0], buttons: []};
  for (var i = 0; i < 17; ++i) pad.buttons.push({pressed: false, touched: false, value: 0});
  window.testPad = pad;
  window.testPadPlugged = true;
  Object.defineProperty(Navigator.prototype, "getGamepads", {configurable: true,
    value: function () { return [window.testPadPlugged ? pad : null]; }});
})();
"""
PAD_A, PAD_START, PAD_UP, PAD_DOWN, PAD_LEFT, PAD_RIGHT = 0, 9, 12, 13, 14, 15


def gamepad_play(site):
    """The whole way through a run with a gamepad alone: the browser's Gamepad API, read by
    the page once an animation frame."""
    server, address = start_server(site)
    profile = tempfile.mkdtemp(prefix="dropshaft-chromium-")
    driver = start_browser(profile, FAKE_GAMEPAD)
    page = Page(driver)

    def press(*buttons):
        for b in buttons:
            page.js("testPad.buttons[arguments[0]].pressed = true; testPad.buttons[arguments[0]].value = 1", b)
            time.sleep(0.25)
            page.js("testPad.buttons[arguments[0]].pressed = false; testPad.buttons[arguments[0]].value = 0", b)
            time.sleep(0.25)

    try:
        driver.get(f"http://{address}/")
        page.wait("the menu", lambda: page.scene_is("Menu"), 60)
        page.wait("the first-run picker", lambda: page.text("FirstPicker")["shown"], 10)
        press(PAD_DOWN, PAD_RIGHT, PAD_A)  # the focus shows on the first ball, the second is picked
        page.wait("the picker to go", lambda: not page.text("FirstPicker")["shown"], 10)
        time.sleep(1)
        press(PAD_UP, PAD_UP, PAD_DOWN, PAD_DOWN, PAD_A)  # up to PLAY, down past LEVELS to SHOP
        page.wait("the shop", lambda: page.text("ShopPanel")["shown"], 10)
        time.sleep(1)
        press(PAD_UP, PAD_UP, PAD_A)  # past the groups to the close button
        page.wait("the shop to close", lambda: not page.text("ShopPanel")["shown"], 10)
        check(page.text("ShopButton")["shown"], "a gamepad walks the menu to the shop and back")
        time.sleep(1)
        press(PAD_UP, PAD_UP, PAD_UP, PAD_UP, PAD_A)  # the top of the column: PLAY
        page.wait("Level 1", lambda: page.scene_is("Level 1"), 30)
        page.js("testPad.axes[0] = 1")
        page.wait("the pause button", lambda: page.text("PauseButton")["shown"], 15)
        steering = page.wait("the stick to steer", lambda: (lambda j: j if j and j[0] == 1 else None)(
            page.state()["joystick"]), 5)
        press(PAD_A)
        check(steering[0] == 1 and not page.text("Jump")["shown"], f"the stick steers ({steering}) and A jumps")
        page.js("testPad.axes[0] = 0")
        press(PAD_START)
        page.wait("the pause panel", lambda: page.text("PausedPanel")["shown"], 5)
        page.js("window.testPadPlugged = false")
        time.sleep(0.5)
        paused = page.text("PausedPanel")["shown"]
        page.js("window.testPadPlugged = true")
        time.sleep(0.5)
        press(PAD_START)
        page.wait("the run to resume", lambda: not page.text("PausedPanel")["shown"], 5)
        check(paused, "Start pauses and resumes; the pad pulled out and plugged in again keeps the pause")

        # A host page that does not allow gamepads: the API throws, the game plays on.
        inject(driver, "Object.defineProperty(Navigator.prototype, 'getGamepads', {configurable: true,"
                       " value: function () { throw new DOMException('not allowed', 'SecurityError'); }});")
        driver.get_log("browser")
        driver.refresh()
        page.wait("the menu", lambda: page.scene_is("Menu"), 60)
        frames = page.state()["frames"]
        page.wait("frames to go on", lambda: page.state()["frames"] > frames + 30, 10)
        errors = [e["message"] for e in driver.get_log("browser") if e["level"] == "SEVERE"]
        check(not errors, "where the page may not read gamepads, the game plays on" +
              ("" if not errors else ": " + "; ".join(errors)))
    finally:
        driver.quit()
        server.terminate()
        server.wait(10)


def two_tabs_without_web_locks(site):
    """The page on a plain-http address (a phone on the network): no Web Locks, no service
    worker. Two tabs opened in the same moment: exactly one plays."""
    server, address = start_server(site)
    port = address.split(":")[1]
    profile = tempfile.mkdtemp(prefix="dropshaft-chromium-")
    driver = start_browser(profile, flags=["--host-resolver-rules=MAP dropshaft.test 127.0.0.1"])
    page = Page(driver)
    try:
        driver.get(f"http://dropshaft.test:{port}/manifest.webmanifest")
        driver.execute_script("window.open(arguments[0]); window.open(arguments[0]);", f"http://dropshaft.test:{port}/")
        time.sleep(1)
        tabs = [h for h in driver.window_handles if h != driver.current_window_handle]

        def states():
            found = []
            for tab in tabs:
                driver.switch_to.window(tab)
                found.append("playing" if page.scene_is("Menu") else "waiting" if "another tab" in page.status() else None)
            return found if None not in found else None
        found = page.wait("both tabs to settle", states, 60)
        time.sleep(3)  # a second tab that started late would show by now
        found = states() or found
        check(sorted(found) == ["playing", "waiting"] and page.js("return !navigator.locks && !isSecureContext"),
              f"two tabs opened together without Web Locks: one plays, the other waits ({found})")
        playing, waiting = (tabs if found[0] == "playing" else tabs[::-1])
        driver.switch_to.window(playing)
        driver.refresh()
        told = []
        page.wait("the reloaded tab's menu", lambda: told.append("another tab" in (page.status() or "")) or page.scene_is("Menu"), 60)
        check(not any(told), "the playing tab reloads straight into the game (its lease was given back)")
        driver.close()
        driver.switch_to.window(waiting)
        page.wait("the waiting tab to play", lambda: page.scene_is("Menu"), 30)
        check(True, "when the playing tab closes, the waiting one plays")
    finally:
        driver.quit()
        server.terminate()
        server.wait(10)


def download_failures(site):
    """A download that fails, and one whose data file is not its build's, each in words."""
    with tempfile.TemporaryDirectory() as folder:
        mixed = Path(folder) / "site"
        shutil.copytree(site, mixed)
        data = next(mixed.glob("dropshaft.*.data"))
        data.write_bytes(data.read_bytes()[:-1000] + bytes(1000))
        for what, root, blocked, words in [("a failed download", site, ["*.data"], "could not be downloaded"),
                                           ("a mixed download", mixed, [], "did not arrive whole")]:
            server, address = start_server(root)
            driver = start_browser(tempfile.mkdtemp(prefix="dropshaft-chromium-"))
            page = Page(driver)
            try:
                driver.execute_cdp_cmd("Network.enable", {})
                driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": blocked})
                driver.get(f"http://{address}/")
                text = page.wait(f"the words for {what}", lambda: words in page.status() and page.status(), 30)
                check(page.state() is None and "eload" in text, f"{what} says: \"{text}\"")
            finally:
                driver.quit()
                server.terminate()
                server.wait(10)


def another_build(tree, assets, folder, mark):
    """Another build of the same game: the first's files with the script changed."""
    other = folder / ("tree-" + mark)
    other.mkdir()
    for path in tree.iterdir():
        if path.name.startswith("dropshaft.") and path.suffix in (".js", ".wasm", ".data"):
            shutil.copyfile(path, other / path.name)
    script = other / "dropshaft.js"
    script.write_text(script.read_text() + f"\n// build {mark}\n")
    site = folder / mark
    subprocess.run([sys.executable, str(ROOT / "scripts" / "web-site.py"), str(other), str(assets), str(site)],
                   check=True, stdout=subprocess.DEVNULL)
    return site


def manifest_of(site):
    page = (site / "index.html").read_text()
    block = page.split('id="build">', 1)[1].split("</script>", 1)[0]
    return json.loads(block)


def deploy_over(first, second, third):
    """A second build deployed over the first on a host that lets browsers keep files 10
    minutes, its sw.js uploaded before the rest: it runs within two reloads, and every page
    loads the files of one build only. A third, deployed over the second, is taken at once
    by a tap on the page's offer."""
    with tempfile.TemporaryDirectory() as folder:
        folder = Path(folder)
        served = folder / "served"
        shutil.copytree(first, served)
        builds = {manifest_of(site)["build"]: site for site in (first, second, third)}
        names = {b: {p.name for p in s.iterdir() if p.is_file()} for b, s in builds.items()}
        server, address = start_server(served, "--max-age", "600")
        driver = start_browser(tempfile.mkdtemp(prefix="dropshaft-chromium-"))
        page = Page(driver)
        seen = []

        def upload(site):
            for path in site.rglob("*"):
                if path.is_file():
                    target = served / path.relative_to(site)
                    target.parent.mkdir(parents=True, exist_ok=True)
                    shutil.copyfile(path, target)

        def offer():
            text = page.wait("the offer of the new version", lambda: page.js(
                "var u = document.getElementById('update'); return !u.hidden && u.textContent"), 30)
            check("new version" in text, f"the page tells the player: \"{text}\"")

        def visit(what):
            page.wait(f"the menu ({what})", lambda: page.scene_is("Menu"), 60)
            build, files = page.build(), page.loaded_files()
            check(build in names and set(files) <= names[build],
                  f"{what}: build {build} runs with its own files only ({len(files)} files)")
            seen.append(build)
        try:
            driver.get(f"http://{address}/")
            visit("the first visit")
            page.wait("the offline copy", lambda: page.js("return !!navigator.serviceWorker.controller"), 30)
            shutil.copyfile(second / "sw.js", served / "sw.js")
            driver.refresh()
            visit("sw.js of the second build uploaded alone")
            upload(second)
            new = manifest_of(second)["build"]
            for reload in (1, 2):
                driver.refresh()
                visit(f"reload {reload} after the deploy")
                if seen[-1] == new:
                    break
                offer()
            check(seen[-1] == new, f"the second build runs within two reloads of its deploy (builds seen {seen})")

            upload(third)
            driver.refresh()
            visit("the third build deployed")
            offer()
            page.js("document.getElementById('update').click()")
            time.sleep(1)
            visit("the offer tapped")
            check(seen[-1] == manifest_of(third)["build"], "a tap on the offer runs the new version at once")
        finally:
            driver.quit()
            server.terminate()
            server.wait(10)


def run(options):
    route = Path(options.route).read_text()
    server, address = start_server(options.site)
    profile = tempfile.mkdtemp(prefix="dropshaft-chromium-")
    driver = start_browser(profile, RECORD_SAVE_BATCHES)
    page = Page(driver)
    try:
        driver.get(f"http://{address}/")
        page.wait("the menu", lambda: page.scene_is("Menu"), 60)
        menu = page.picture()
        check(menu["colours"] >= 8, f"the menu's first frame is a picture ({menu['colours']} colours in 256 samples)")

        check(page.wait("the first-run picker", lambda: page.text("FirstPicker")["shown"]), "the first-run picker shows")
        check(page.js("return Module.audio.context === null"), "no sound starts before the first touch")
        width, height = page.js("var r = document.getElementById('canvas').getBoundingClientRect();"
                                "return [r.width, r.height];")
        x, y = menu_element_centre("FirstChoice 02", CANVAS_WIDTH * height / width)
        pinch = [page.point(x - 30, y, finger=1), page.point(x + 30, y, finger=2)]
        page.touch("touchStart", pinch[:1])
        page.touch("touchStart", pinch)
        page.touch("touchMove", [dict(pinch[0], x=pinch[0]["x"] - 10), dict(pinch[1], x=pinch[1]["x"] + 10)])
        page.touch("touchEnd", [])
        time.sleep(0.3)
        check(page.text("FirstPicker")["shown"], "a pinch that starts and ends on a ball of the picker picks nothing")
        page.tap_named("FirstChoice 01")
        page.wait("the picker to go", lambda: not page.text("FirstPicker")["shown"], 10)
        music = page.wait("the music", lambda: page.js(
            "var a = Module.audio; return a.context && a.context.state === 'running' && "
            "Object.values(a.voices).some(function (v) { return v.loop && v.node; });"), 10)
        check(music, "the first touch starts the sound, and the music plays")
        page.tap_named("PlayButton")
        page.wait("Level 1", lambda: page.scene_is("Level 1"), 30)
        page.wait("the touch hint", lambda: page.text("HintTouch")["shown"], 10)
        check(not page.text("HintKeys")["shown"], "on a touch screen with no key pressed, the keys' hint stays away")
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
        batches = page.js("return window.saveBatches")
        finish = [b for b in batches if all(any(k.endswith(name) for k in b["keys"]) for name in SAVE_FILES)]
        check(finish and all(b["durability"] == "strict" for b in batches),
              f"the finish's saves reach IndexedDB in one transaction, durability strict ({len(batches)} batches)")

        first = driver.current_window_handle
        driver.switch_to.new_window("tab")
        driver.get(f"http://{address}/")
        waiting = page.wait("the second tab's notice", lambda: "another tab" in page.js(
            "return document.getElementById('status').textContent") and page.js("return document.getElementById('status').textContent"), 10)
        check(page.state() is None and page.js("return document.getElementById('carry').hidden"),
              f"a second tab does not start the game, nor offers to import: \"{waiting}\"")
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
            if options.save_tool:
                carry_progress(page, options.native, options.save_tool, before_reload)

        page.collect_console()
        storage_failures(page, address, before_reload)
        page_failures_and_shapes(page)

        page.wait("the service worker to control the page",
                  lambda: page.js("return !!navigator.serviceWorker.controller"), 30)
        offline_copy = "return caches.keys().then(function (n) { return n.length ? caches.open(n[0]).then(" \
                       "function (c) { return c.keys(); }).then(function (k) { return k.length; }) : 0; })"
        complete = page.wait("the offline copy", lambda: page.js(offline_copy), 30)
        page.js("return caches.keys().then(function (n) { return Promise.all(n.map(function (k) { return caches.delete(k); })); })")
        driver.refresh()
        page.wait("the menu after the cache was cleared", lambda: page.scene_is("Menu"), 60)
        refilled = page.wait("the offline copy to refill", lambda: page.js(offline_copy) == complete and complete, 30)
        check(refilled == complete, f"a cleared offline copy is refilled on the next visit ({refilled} files)")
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
    parser.add_argument("--save-tool", help="the native dropshaft-save, to compare carried progress with")
    parser.add_argument("--tree", help="the emscripten build tree, to make a second build to deploy over the first")
    parser.add_argument("--assets", help="the generated assets folder the site's icons come from")
    options = parser.parse_args()
    try:
        site = Path(options.site)
        served = {p.relative_to(site).as_posix() for p in site.rglob("*") if p.is_file()}
        listed = set(json.loads((site / "sw.js").read_text().split("const FILES = ", 1)[1].split(";\n", 1)[0]))
        check(served == (listed - {"./"}) | {"index.html", "sw.js"}, f"the site folder holds exactly the {len(served)} files it serves")
        server_checks(site)
        run(options)
        gamepad_play(site)
        two_tabs_without_web_locks(site)
        download_failures(site)
        if options.tree:
            with tempfile.TemporaryDirectory() as folder:
                tree, assets = Path(options.tree), Path(options.assets)
                deploy_over(site, another_build(tree, assets, Path(folder), "second"),
                            another_build(tree, assets, Path(folder), "third"))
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
