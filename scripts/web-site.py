#!/usr/bin/env python3
"""Makes the site folder of the browser version from the emscripten build tree: exactly the
files to serve, nothing of the build itself.

usage: web-site.py TREE ASSETS SITE
  TREE    the emscripten build folder (dropshaft.js, dropshaft.wasm, *.data)
  ASSETS  a native build's generated assets folder (its icons/)
  SITE    the folder to write; whatever else it holds is removed

Every file of the game and of the page's code carries the start of its content's SHA-256 in
its name (dropshaft.3f2a...js), so a page names exactly the files of its own build and no
load can mix two builds. index.html holds the build's manifest (a JSON block the page's
loader reads: the build's name, the scripts to run in order, and every file to fetch with
its size and hash); sw.js holds the same list for offline play. index.html, sw.js, the web
app manifest and the icons keep their names.
"""
import hashlib
import json
import shutil
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
HASH_LENGTH = 16
ICONS = ["icon-192.png", "icon-512.png", "icon-512-maskable.png"]
# The game's files in the order the page needs them: fetched files first, then the scripts.
GAME_SCRIPTS = ["dropshaft.js"]
GAME_FILES = ["dropshaft.wasm"]  # and every *.data of the tree


def digest(data: bytes) -> str:
    return hashlib.sha256(data).hexdigest()


def hashed_name(name: str, data: bytes) -> str:
    stem, dot, suffix = name.rpartition(".")
    return f"{stem}.{digest(data)[:HASH_LENGTH]}.{suffix}"


def write_if_changed(target: Path, data: bytes) -> None:
    if target.is_file() and target.read_bytes() == data:
        return
    target.parent.mkdir(parents=True, exist_ok=True)
    partial = target.with_name(target.name + ".partial")
    partial.write_bytes(data)
    partial.replace(target)


def remove_others(site: Path, keep: set) -> None:
    # Children before their folders, so emptied folders go too.
    for path in sorted(site.rglob("*"), reverse=True):
        if path.is_symlink() or (not path.is_dir() and path.relative_to(site).as_posix() not in keep):
            path.unlink()
        elif path.is_dir() and not any(path.iterdir()):
            path.rmdir()


def build_site(tree: Path, assets: Path, site: Path) -> int:
    sources = {name: tree / name for name in GAME_SCRIPTS + GAME_FILES}
    sources.update({p.name: p for p in sorted(tree.glob("*.data"))})
    sources["page.js"] = ROOT / "web" / "page.js"
    sources["page.css"] = ROOT / "web" / "page.css"
    missing = [str(path) for path in sources.values() if not path.is_file()]
    missing += [str(assets / "icons" / name) for name in ICONS if not (assets / "icons" / name).is_file()]
    if missing:
        print("web-site: missing " + ", ".join(missing), file=sys.stderr)
        return 1
    if site.resolve() == tree.resolve():
        print("web-site: the site folder must not be the build tree", file=sys.stderr)
        return 1

    out = {}  # served name: bytes
    names = {}  # logical name: served name
    files = []
    for name, path in sources.items():
        data = path.read_bytes()
        served = hashed_name(name, data)
        names[name] = served
        out[served] = data
        if name not in ("page.js", "page.css") + tuple(GAME_SCRIPTS):
            files.append({"name": name, "url": served, "size": len(data), "sha256": digest(data)})
    for name in ICONS:
        out["icons/" + name] = (assets / "icons" / name).read_bytes()
    out["manifest.webmanifest"] = (ROOT / "web" / "manifest.webmanifest").read_bytes()

    build = digest(b"".join(name.encode() + b"\0" + out[name] for name in sorted(out)))[:HASH_LENGTH]
    manifest = {"build": build, "files": files, "scripts": [names[n] for n in GAME_SCRIPTS]}
    page = (ROOT / "web" / "index.html").read_text()
    page = page.replace("@BUILD_MANIFEST@", json.dumps(manifest, separators=(",", ":")).replace("<", "\\u003c"))
    page = page.replace("@PAGE_JS@", names["page.js"]).replace("@PAGE_CSS@", names["page.css"])
    out["index.html"] = page.encode()

    hashes = {names[n]: digest(sources[n].read_bytes()) for n in sources}
    worker = (ROOT / "web" / "sw.js.in").read_text()
    worker = worker.replace("@VERSION@", build)
    worker = worker.replace("@FILES@", json.dumps(["./"] + sorted(n for n in out if n != "index.html")))
    worker = worker.replace("@HASHES@", json.dumps(hashes, sort_keys=True))
    out["sw.js"] = worker.encode()

    site.mkdir(parents=True, exist_ok=True)
    remove_others(site, set(out))
    for name, data in out.items():
        write_if_changed(site / name, data)
    print(f"web-site: build {build}, {len(out)} files in {site}/")
    return 0


def main() -> int:
    if len(sys.argv) == 2 and sys.argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        return 0
    if len(sys.argv) != 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    return build_site(Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3]))


if __name__ == "__main__":
    sys.exit(main())
