#!/usr/bin/env python3
"""Renders the main and listening screens' pictures with ImageMagick's convert, each at 1 and 2
pixels a point ("name.png" and "name@2x.png"): the plain names at the phone's sizes in points,
"name~ipad.png" and "name@2x~ipad.png" at the pad's, where the pad shows the picture larger.

Every image is drawn at SUPERSAMPLE times its pixel size as grayscale coverage masks, coloured,
stacked and box-filtered down, which gives smooth edges and gradients. The PNGs are RGBA with no
time or text chunks, so the same script always writes the same bytes.

Usage: make-screen-art.py [output-folder]   (default: resources/ beside tools/)
"""

import math
import pathlib
import shutil
import subprocess
import sys
import tempfile

SUPERSAMPLE = 4
BROWN = "#7a4a24"
ORANGE = "#e8833a"
DEEP_ORANGE = "#c4581b"  # white text on it reads at 4.4:1
TEAL = "#1f6f6a"  # on white, 5.9:1

PNG_OUTPUT = [
    "-strip",
    "+set", "date:create",
    "+set", "date:modify",
    "-define", "png:exclude-chunks=date,time",
    # ImageMagick's filter setting 1 writes every row unfiltered: libpng decodes such rows two to
    # three times faster than the adaptive filters chosen by default, on the launch's path.
    "-define", "png:compression-filter=1",
    "-depth", "8",
]


def convert(*args):
    subprocess.run(["convert", *map(str, args)], check=True)


class Canvas:
    """Supersampled drawing area in final-pixel coordinates, backed by files in a work folder."""

    def __init__(self, work, name, width, height, out_width=None):
        """Draws in `width` x `height` units and saves `out_width` pixels wide (default: one pixel
        per unit), keeping the aspect."""
        self.work = work
        self.name = name
        self.width = width
        self.height = height
        self.out_width = out_width or width
        self.out_height = round(height * self.out_width / width)
        self.scale = SUPERSAMPLE * self.out_width / width
        self.count = 0

    def size(self):
        return f"{round(self.width * self.scale)}x{round(self.height * self.scale)}"

    def path(self, label):
        self.count += 1
        return self.work / f"{self.name}-{self.count:02d}-{label}.miff"

    def mask(self, label, draws, blur=0.0, gray="white"):
        """A coverage mask: `draws` (final-pixel coordinates) filled in `gray` on black."""
        out = self.path(label)
        args = ["-size", self.size(), "xc:black", "-fill", gray, "-stroke", "none"]
        args += ["-draw", f"scale {self.scale},{self.scale} " + " ".join(draws)]
        if blur:
            args += ["-blur", f"0x{blur * self.scale}"]
        convert(*args, "-colorspace", "gray", out)
        return out

    def stroked_mask(self, label, draws, width, blur=0.0):
        """A mask of outlines of width `width`, with round caps and joins."""
        out = self.path(label)
        args = ["-size", self.size(), "xc:black", "-fill", "none", "-stroke", "white",
                "-strokewidth", width, "-draw",
                f"scale {self.scale},{self.scale} stroke-linecap round stroke-linejoin round "
                + " ".join(draws)]
        if blur:
            args += ["-blur", f"0x{blur * self.scale}"]
        convert(*args, "-colorspace", "gray", out)
        return out

    def combine(self, label, first, *rest, op="Multiply"):
        """Masks merged pairwise with a compose operator (Multiply, Screen, Lighten...)."""
        out = self.path(label)
        args = [first]
        for other in rest:
            args += [other, "-compose", op, "-composite"]
        convert(*args, out)
        return out

    def invert(self, label, mask):
        out = self.path(label)
        convert(mask, "-negate", out)
        return out

    def layer(self, label, paint, mask, opacity=1.0):
        """`paint` (a colour or an image file) shown where `mask` is white, times `opacity`."""
        out = self.path(label)
        source = paint if isinstance(paint, pathlib.Path) else f"xc:{paint}"
        convert("-size", self.size(), source, "(", mask, "-evaluate", "multiply", opacity, ")",
                "-alpha", "off", "-compose", "CopyOpacity", "-composite", out)
        return out

    def vertical_gradient(self, label, stops):
        """A full-size image following (fraction-of-height, colour) stops top to bottom."""
        out = self.path(label)
        width = round(self.width * self.scale)
        height = round(self.height * self.scale)
        args = []
        edges = [round(fraction * height) for fraction, _ in stops]
        edges[0], edges[-1] = 0, height
        for (top, (_, upper)), (bottom, (_, lower)) in zip(zip(edges, stops), zip(edges[1:], stops[1:])):
            if bottom > top:
                args += ["(", "-size", f"{width}x{bottom - top}", f"gradient:{upper}-{lower}", ")"]
        convert(*args, "-append", "-colorspace", "sRGB", out)
        return out

    def stack(self, label, background, *layers):
        out = self.path(label)
        source = background if isinstance(background, pathlib.Path) else f"xc:{background}"
        args = ["-size", self.size(), source]
        for each in layers:
            args += [each, "-compose", "Over", "-composite"]
        convert(*args, out)
        return out

    def save(self, image, destination):
        convert(image, "-filter", "Box", "-resize", f"{self.out_width}x{self.out_height}!",
                *PNG_OUTPUT, f"PNG32:{destination}")


def ellipse(cx, cy, rx, ry, angle):
    return (f"push graphic-context translate {cx:.3f},{cy:.3f} rotate {angle:.2f} "
            f"ellipse 0,0 {rx:.3f},{ry:.3f} 0,360 pop graphic-context")


def paw(cx, cy, height):
    """Draw commands for a paw print of the given height centred on (cx, cy): a lobed main pad
    and four toe beans fanned over it. In pad units the print spans -0.80..0.84 vertically and
    about -0.98..0.98 across."""
    unit = height / 1.64
    cy -= 0.02 * unit

    def at(u, v):
        return f"{cx + u * unit:.3f},{cy + v * unit:.3f}"

    pad = ("path 'M " + at(0, -0.04)
           + " C " + at(0.36, -0.04) + " " + at(0.66, 0.32) + " " + at(0.66, 0.57)
           + " C " + at(0.66, 0.80) + " " + at(0.45, 0.87) + " " + at(0.25, 0.81)
           + " C " + at(0.11, 0.77) + " " + at(-0.11, 0.77) + " " + at(-0.25, 0.81)
           + " C " + at(-0.45, 0.87) + " " + at(-0.66, 0.80) + " " + at(-0.66, 0.57)
           + " C " + at(-0.66, 0.32) + " " + at(-0.36, -0.04) + " " + at(0, -0.04) + " Z'")
    toes = []
    for side in (-1, 1):
        toes.append(ellipse(cx + side * 0.76 * unit, cy - 0.10 * unit, 0.20 * unit, 0.26 * unit,
                            side * 30))
        toes.append(ellipse(cx + side * 0.29 * unit, cy - 0.52 * unit, 0.215 * unit, 0.28 * unit,
                            side * 10))
    return [pad, *toes]


def translate_button(work, out, out_width):
    canvas = Canvas(work, "translate", 300, 300, out_width)
    cx, cy, radius = 150, 145, 137
    disc = [f"circle {cx},{cy} {cx},{cy - radius}"]
    body_mask = canvas.mask("body", disc)
    shadow_mask = canvas.mask("shadow", ["translate 0,5"] + disc, blur=5)
    # Light at the top behind the paw, deep through the title band (40%-62%), so that the centred
    # white title always sits on an orange it reads on, a touch deeper below.
    body_paint = canvas.vertical_gradient("paint", [
        (0.0, "#f5a15c"), (0.30, "#e2793a"), (0.40, DEEP_ORANGE), (0.62, DEEP_ORANGE),
        (1.0, "#ad4c15")])
    rim_mask = canvas.stroked_mask("rim", [f"circle {cx},{cy} {cx},{cy - radius + 0.75}"], 1.5)
    highlight_ring = canvas.stroked_mask(
        "gloss-ring", [f"circle {cx},{cy} {cx},{cy - radius + 3.5}"], 2.5, blur=1.2)
    top_fade = canvas.vertical_gradient("gloss-fade", [(0.0, "white"), (0.45, "black"), (1.0, "black")])
    highlight_mask = canvas.combine("gloss", highlight_ring, top_fade)
    paw_draws = paw(150, 80, 76)
    paw_shadow_mask = canvas.mask("paw-shadow", ["translate 0,2.5"] + paw_draws, blur=2)
    paw_mask = canvas.mask("paw", paw_draws)
    image = canvas.stack(
        "final", "none",
        canvas.layer("shadow", "#6b3d1c", shadow_mask, 0.42),
        canvas.layer("body", body_paint, body_mask),
        canvas.layer("rim", "#c7652a", rim_mask, 0.55),
        canvas.layer("gloss", "white", highlight_mask, 0.45),
        canvas.layer("paw-shadow", "#a9511a", paw_shadow_mask, 0.45),
        canvas.layer("paw", "white", paw_mask))
    canvas.save(image, out)


def speaker(x, cy, k):
    """A speaker (body + cone) with its left edge at x, centred on cy, at size factor k."""
    body = (f"roundrectangle {x:.2f},{cy - 6 * k:.2f} {x + 6.5 * k:.2f},{cy + 6 * k:.2f} "
            f"{1.5 * k:.2f},{1.5 * k:.2f}")
    cone = (f"polygon {x + 5 * k:.2f},{cy - 6 * k:.2f} {x + 13.5 * k:.2f},{cy - 12.5 * k:.2f} "
            f"{x + 13.5 * k:.2f},{cy + 12.5 * k:.2f} {x + 5 * k:.2f},{cy + 6 * k:.2f}")
    return [body, cone]


def arc(cx, cy, radius, half_angle):
    a = math.radians(half_angle)
    x, y = cx + radius * math.cos(a), radius * math.sin(a)
    return f"path 'M {x:.3f},{cy - y:.3f} A {radius},{radius} 0 0,1 {x:.3f},{cy + y:.3f}'"


def sound_button(work, out, out_width):
    canvas = Canvas(work, "sound", 240, 80, out_width)
    pill = ["roundrectangle 1.5,1.5 238.5,78.5 38.5,38.5"]
    outline = canvas.stroked_mask("outline", pill, 3)
    inside = canvas.mask("inside", pill)
    # The speaker sits in the pill's left end, clear of its border; the interface description
    # insets the title past it.
    glyph_x, glyph_cy, k = 30, 40, 1.0
    shape = speaker(glyph_x, glyph_cy, k)
    glyph_body = canvas.combine("glyph-body", canvas.mask("glyph-fill", shape),
                                canvas.stroked_mask("glyph-edge", shape, 1.4), op="Lighten")
    waves = canvas.stroked_mask("waves", [arc(glyph_x + 14.5 * k, glyph_cy, 5.5 * k, 45),
                                          arc(glyph_x + 14.5 * k, glyph_cy, 10.5 * k, 48)], 2.3)
    glyph = canvas.combine("glyph", glyph_body, waves, op="Lighten")
    image = canvas.stack(
        "final", "none",
        canvas.layer("fill", "white", inside, 0.96),
        canvas.layer("outline", TEAL, outline),
        canvas.layer("glyph", TEAL, glyph))
    canvas.save(image, out)


def result_card(work, out, out_width):
    canvas = Canvas(work, "card", 560, 260, out_width)
    top, bottom, left, right, corner = 26, 242, 8, 552, 32
    tail = ("path 'M 249,27 C 263,27 269.5,17 274.5,9.5 Q 280,1.5 285.5,9.5 "
            "C 290.5,17 297,27 311,27 Z'")
    shape = [f"roundrectangle {left},{top} {right},{bottom} {corner},{corner}", tail]
    card_mask = canvas.mask("card", shape)
    # The card is translucent, so its shadow is cut away beneath it rather than showing through.
    near_shadow = canvas.mask("shadow-near", ["translate 0,2"] + shape, blur=2.5)
    far_shadow = canvas.mask("shadow-far", ["translate 0,5"] + shape, blur=6, gray="gray60")
    shadow = canvas.combine("shadow", near_shadow, far_shadow, op="Lighten")
    shadow = canvas.combine("shadow-cut", shadow, canvas.invert("hole", card_mask))
    edge = canvas.combine("edge", card_mask,
                          canvas.invert("inner", canvas.mask("shrunk", shape, blur=0.6)),
                          op="Multiply")
    image = canvas.stack(
        "final", "none",
        canvas.layer("shadow", "#7a4a24", shadow, 0.16),
        canvas.layer("card", "white", card_mask, 0.92),
        canvas.layer("edge", "#c9a27c", edge, 0.5))
    canvas.save(image, out)


def listening_card(work, out, out_width):
    """A white card with a soft shadow and a fine warm edge, drawn to be stretched: its corners
    (24 units each way) stay as they are, so it frames a card of any size."""
    canvas = Canvas(work, "listening-card", 64, 64, out_width)
    # The shadow stays inside the picture, blur and all, so no edge of it shows.
    shape = ["roundrectangle 6,4 58,54 17,17"]
    card_mask = canvas.mask("card", shape)
    near_shadow = canvas.mask("shadow-near", ["translate 0,1.2"] + shape, blur=1.2)
    far_shadow = canvas.mask("shadow-far", ["translate 0,2.5"] + shape, blur=2.5, gray="gray60")
    shadow = canvas.combine("shadow", near_shadow, far_shadow, op="Lighten")
    edge = canvas.stroked_mask("edge", ["roundrectangle 6.5,4.5 57.5,53.5 16.5,16.5"], 1.2)
    image = canvas.stack(
        "final", "none",
        canvas.layer("shadow", "#7a4a24", shadow, 0.22),
        canvas.layer("card", "white", card_mask),
        canvas.layer("edge", "#d2ad85", edge, 0.9))
    canvas.save(image, out)


def waveform(work, out, out_width):
    """The listening screen's sound wave: rounded bars rising to the middle, warm orange fading
    to the deep orange."""
    canvas = Canvas(work, "waveform", 440, 240, out_width)
    heights = [26, 46, 84, 60, 128, 96, 196, 150, 104, 136, 70, 44, 24]
    bar_width, gap = 20, 12
    left = (440 - len(heights) * bar_width - (len(heights) - 1) * gap) / 2
    bars = []
    for index, height in enumerate(heights):
        x = left + index * (bar_width + gap)
        top, bottom = 120 - height / 2, 120 + height / 2
        bars.append(f"roundrectangle {x:.2f},{top:.2f} {x + bar_width:.2f},{bottom:.2f} 10,10")
    bar_mask = canvas.mask("bars", bars)
    shadow_mask = canvas.mask("bars-shadow", ["translate 0,3"] + bars, blur=3)
    paint = canvas.vertical_gradient("paint", [(0.0, "#f6a25a"), (0.5, ORANGE), (1.0, DEEP_ORANGE)])
    image = canvas.stack(
        "final", "none",
        canvas.layer("shadow", "#7a4a24", shadow_mask, 0.18),
        canvas.layer("bars", paint, bar_mask))
    canvas.save(image, out)


def main():
    default = pathlib.Path(__file__).resolve().parent.parent / "resources"
    folder = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else default
    folder = folder.resolve()
    folder.mkdir(parents=True, exist_ok=True)
    if shutil.which("convert") is None:
        sys.exit("make-screen-art: ImageMagick's convert is not on the PATH")
    with tempfile.TemporaryDirectory(prefix="screen-art-") as scratch:
        work = pathlib.Path(scratch)
        # Each picture at the size in points of the view that shows it on the phone and on the
        # pad; the listening card is stretched by its caps, which keep their size everywhere.
        for name, draw, phone, pad in (("translate_button", translate_button, 140, 240),
                                       ("sound_button", sound_button, 132, 198),
                                       ("result_card", result_card, 280, 560),
                                       ("listening_card", listening_card, 64, 64),
                                       ("waveform", waveform, 220, 440)):
            sizes = [("", phone)] + ([("~ipad", pad)] if pad != phone else [])
            for modifier, width in sizes:
                draw(work, folder / f"{name}{modifier}.png", width)
                draw(work, folder / f"{name}@2x{modifier}.png", 2 * width)


if __name__ == "__main__":
    main()
