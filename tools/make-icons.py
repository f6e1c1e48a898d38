#!/usr/bin/env python3
"""Renders the app's icon, the Translate button's white paw on an orange tile, at the sizes that
desktops look up in the hicolor icon theme.

resources/AppIcon.png (256 px) is the window's icon and the 256 px size; the other sizes go to
resources/icons/AppIcon-<size>.png. Drawn with the screen art's canvas (make-screen-art.py), so
the same script always writes the same bytes.

Usage: make-icons.py [output-folder]   (default: resources/ beside tools/)
"""

import pathlib
import runpy
import shutil
import sys
import tempfile
import types

WINDOW_ICON_SIZE = 256
SIZES = [16, 24, 32, 48, 64, 128, 256, 512]


def screen_art():
    """The screen art script's canvas, paw and colours."""
    path = pathlib.Path(__file__).resolve().parent / "make-screen-art.py"
    return types.SimpleNamespace(**runpy.run_path(str(path)))


def icon(art, work, size, out):
    canvas = art.Canvas(work, f"icon{size}", size, size)
    # A margin of 1/16 leaves room for the tile's shadow, as theme icons do; small sizes keep at
    # least one pixel so the edge does not touch the neighbouring icon.
    margin = max(1.0, size / 16)
    corner = size * 0.2
    tile = [f"roundrectangle {margin},{margin} {size - margin},{size - margin} {corner},{corner}"]
    tile_mask = canvas.mask("tile", tile)
    shadow_mask = canvas.mask("shadow", [f"translate 0,{size / 64}"] + tile, blur=size / 64)
    paint = canvas.vertical_gradient("paint", [(0.0, "#f6a868"), (0.5, art.ORANGE), (1.0, "#d9722c")])
    paw_mask = canvas.mask("paw", art.paw(size / 2, size * 0.52, size * 0.56))
    image = canvas.stack(
        "final", "none",
        canvas.layer("shadow", "#6b3d1c", shadow_mask, 0.35),
        canvas.layer("tile", paint, tile_mask),
        canvas.layer("paw", "white", paw_mask))
    canvas.save(image, out)


def main():
    default = pathlib.Path(__file__).resolve().parent.parent / "resources"
    folder = (pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else default).resolve()
    (folder / "icons").mkdir(parents=True, exist_ok=True)
    if shutil.which("convert") is None:
        sys.exit("make-icons: ImageMagick's convert is not on the PATH")
    art = screen_art()
    with tempfile.TemporaryDirectory(prefix="icons-") as scratch:
        work = pathlib.Path(scratch)
        for size in SIZES:
            name = "AppIcon.png" if size == WINDOW_ICON_SIZE else f"icons/AppIcon-{size}.png"
            icon(art, work, size, folder / name)


if __name__ == "__main__":
    main()
