#!/usr/bin/env python3
"""Puts the page beside the compiled game in the web build folder: index.html, the web app
manifest, the icons the asset generator made, and the service worker, whose cache name is
the hash of every file it serves (so a new build replaces the old cache).

usage: web-site.py WEB_BUILD ASSETS
"""
import hashlib
import json
import shutil
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PAGE = ["index.html", "manifest.webmanifest"]
GAME = ["dropshaft.js", "dropshaft.wasm", "dropshaft.data"]
ICONS = ["icon-192.png", "icon-512.png", "icon-512-maskable.png"]


def copy_if_changed(source: Path, target: Path) -> None:
    if target.exists() and target.read_bytes() == source.read_bytes():
        return
    target.parent.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(source, target)


def main() -> int:
    if len(sys.argv) != 3 or sys.argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        return 0 if len(sys.argv) == 2 else 2
    out, assets = Path(sys.argv[1]), Path(sys.argv[2])
    for name in PAGE:
        copy_if_changed(ROOT / "web" / name, out / name)
    for name in ICONS:
        copy_if_changed(assets / "icons" / name, out / "icons" / name)
    served = PAGE + GAME + ["icons/" + name for name in ICONS]
    missing = [name for name in served if not (out / name).is_file()]
    if missing:
        print("web-site: missing " + ", ".join(missing), file=sys.stderr)
        return 1
    digest = hashlib.sha256()
    for name in served:
        digest.update(name.encode() + b"\0" + (out / name).read_bytes())
    worker = (ROOT / "web" / "sw.js.in").read_text()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16])
    worker = worker.replace("@FILES@", json.dumps(["./"] + served))
    target = out / "sw.js"
    if not target.exists() or target.read_text() != worker:
        target.write_text(worker)
    return 0


if __name__ == "__main__":
    sys.exit(main())
