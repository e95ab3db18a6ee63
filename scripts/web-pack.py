#!/usr/bin/python3
"""Packs what the browser downloads of the assets, small: the scenes with no white space,
and each UI font cut to the characters the game can draw (those its atlas holds, from
`dropshaft-assetgen --characters`). Textures and sounds are not packed: the browser makes
them. The same inputs give the same bytes.

usage: web-pack.py OUT SCENES ASSETGEN FONT=NAME [FONT=NAME ...]
  OUT       the folder to fill (emptied first): OUT/scenes/*.json, OUT/NAME for each font
  SCENES    the committed scenes folder (assets/scenes)
  ASSETGEN  the native dropshaft-assetgen
  FONT=NAME a TrueType file and the name it is packed under (font.ttf)

A scene text with a character the atlas lacks (it would draw as '?') is reported.
"""
import io
import json
import shutil
import subprocess
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont


def characters(assetgen):
    out = subprocess.run([assetgen, "--characters"], check=True, capture_output=True, text=True).stdout
    return [int(line, 16) for line in out.split()]


def texts(value):
    """Every "text" string of a scene's objects."""
    if isinstance(value, dict):
        for key, item in value.items():
            if key == "text" and isinstance(item, dict) and isinstance(item.get("text"), str):
                yield item["text"]
            yield from texts(item)
    elif isinstance(value, list):
        for item in value:
            yield from texts(item)


def pack_scenes(source, target, drawable):
    target.mkdir(parents=True)
    missing = set()
    for path in sorted(source.glob("*.json")):
        scene = json.loads(path.read_text(encoding="utf-8"))
        for text in texts(scene):
            missing.update(c for c in text if ord(c) not in drawable and c not in "\n")
        (target / path.name).write_text(json.dumps(scene, ensure_ascii=False, separators=(",", ":")), encoding="utf-8")
    if missing:
        print("web-pack: the scenes show characters the font atlas lacks (drawn as '?'): "
              + " ".join(f"U+{ord(c):04X}" for c in sorted(missing)), file=sys.stderr)


def cut_font(source, target, drawable):
    options = subset.Options()
    options.hinting = False          # the atlas is rasterized without hinting
    options.layout_features = []     # and laid out without the face's layout tables
    options.name_IDs = [1, 2]        # family and style
    options.notdef_outline = True
    options.glyph_names = False
    options.drop_tables += ["FFTM"]  # a font editor's timestamps
    font = TTFont(source, recalcTimestamp=False)  # the same bytes on every run
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=sorted(drawable))
    cutter.subset(font)
    out = io.BytesIO()
    font.save(out)
    target.write_bytes(out.getvalue())


def main():
    if len(sys.argv) < 5 or sys.argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        return 0 if len(sys.argv) == 2 else 2
    out, scenes, assetgen = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3]
    fonts = [arg.split("=", 1) for arg in sys.argv[4:]]
    if any(len(f) != 2 or not f[1] for f in fonts):
        print("web-pack: each font is FILE=NAME", file=sys.stderr)
        return 2
    drawable = set(characters(assetgen))
    shutil.rmtree(out, ignore_errors=True)
    out.mkdir(parents=True)
    pack_scenes(scenes, out / "scenes", drawable)
    for source, name in fonts:
        cut_font(source, out / name, drawable)
    print(f"web-pack: {len(list((out / 'scenes').glob('*.json')))} scenes, {len(fonts)} font(s) cut to "
          f"{len(drawable)} characters", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
