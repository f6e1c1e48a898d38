#!/usr/bin/env python3
"""Renders the main and listening screen images with ImageMagick's convert.

Every image is drawn at SUPERSAMPLE times its pixel size as grayscale coverage masks, coloured,
stacked and box-filtered down, which gives smooth edges and gradients. The PNGs are RGBA with no
time or text chunks, so the same script always writes the same bytes.

Usage: make-screen-art.py [output-folder]   (default: resources/ beside tools/)
"""

import math
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

SUPERSAMPLE = 4
CREAM = "#fbefd9"
BROWN = "#7a4a24"
DARK_BROWN = "#5b3a1e"
ORANGE = "#e8833a"
TEAL = "#2f8f8a"
FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT_REGULAR = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

PNG_OUTPUT = [
    "-strip",
    "+set", "date:create",
    "+set", "date:modify",
    "-define", "png:exclude-chunks=date,time",
    "-depth", "8",
]


def convert(*args):
    subprocess.run(["convert", *map(str, args)], check=True)


class Canvas:
    """Supersampled drawing area in final-pixel coordinates, backed by files in a work folder."""

    def __init__(self, work, name, width, height, scale=SUPERSAMPLE):
        self.work = work
        self.name = name
        self.width = width
        self.height = height
        self.scale = scale
        self.count = 0

    def size(self):
        return f"{self.width * self.scale}x{self.height * self.scale}"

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
        width = self.width * self.scale
        height = self.height * self.scale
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
        factor = 100.0 / self.scale
        convert(image, "-filter", "Box", "-resize", f"{factor}%", *PNG_OUTPUT, f"PNG32:{destination}")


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


def translate_button(work, out):
    canvas = Canvas(work, "translate", 300, 300)
    cx, cy, radius = 150, 145, 137
    disc = [f"circle {cx},{cy} {cx},{cy - radius}"]
    body_mask = canvas.mask("body", disc)
    shadow_mask = canvas.mask("shadow", ["translate 0,5"] + disc, blur=5)
    # Lighter at the top, the plain base colour through the title band (42%-60%), a touch deeper
    # below it, so the centred white title always sits on the same orange.
    body_paint = canvas.vertical_gradient("paint", [
        (0.0, "#f6a868"), (0.42, ORANGE), (0.60, ORANGE), (1.0, "#d9722c")])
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


def sound_button(work, out):
    canvas = Canvas(work, "sound", 240, 80)
    pill = ["roundrectangle 1.5,1.5 238.5,78.5 38.5,38.5"]
    outline = canvas.stroked_mask("outline", pill, 3)
    inside = canvas.mask("inside", pill)
    # The title is centred over the whole pill, so the speaker keeps to x 8-29 (the far left).
    glyph_x, glyph_cy, k = 8, 40, 0.82
    shape = speaker(glyph_x, glyph_cy, k)
    glyph_body = canvas.combine("glyph-body", canvas.mask("glyph-fill", shape),
                                canvas.stroked_mask("glyph-edge", shape, 1.4), op="Lighten")
    waves = canvas.stroked_mask("waves", [arc(glyph_x + 14.5 * k, glyph_cy, 5.5 * k, 45),
                                          arc(glyph_x + 14.5 * k, glyph_cy, 10.5 * k, 48)], 2.3)
    glyph = canvas.combine("glyph", glyph_body, waves, op="Lighten")
    image = canvas.stack(
        "final", "none",
        canvas.layer("fill", "white", inside, 0.85),
        canvas.layer("outline", TEAL, outline),
        canvas.layer("glyph", TEAL, glyph))
    canvas.save(image, out)


def result_card(work, out):
    canvas = Canvas(work, "card", 560, 260)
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
        canvas.layer("card", "white", card_mask, 0.80),
        canvas.layer("edge", "#c9a27c", edge, 0.5))
    canvas.save(image, out)


def listening_background(work, out):
    canvas = Canvas(work, "listening", 640, 1136, scale=2)
    cx, cy = 320, 400
    glow = canvas.mask("glow", [f"circle {cx},{cy} {cx},{cy - 230}"], blur=90)
    # Ripples widen and fade outwards; each ring's gray is its share of the strongest alpha.
    rings = [(112, 9, 100), (166, 8.5, 90), (226, 8, 80), (292, 7.5, 70),
             (364, 7, 60), (442, 6.5, 52), (526, 6, 44), (616, 6, 36)]
    ring_masks = [canvas.stroked_mask(f"ring{r}", [f"circle {cx},{cy} {cx},{cy - r}"], w,
                                      blur=0.5) for r, w, _ in rings]
    ring_masks = [canvas.combine(f"ring-level{r}", m, canvas.mask(f"level{r}", ["rectangle 0,0 640,1136"],
                                                                    gray=f"gray{level}"))
                  for m, (r, _, level) in zip(ring_masks, rings)]
    all_rings = canvas.combine("rings", *ring_masks, op="Lighten")
    # Quiet the rings where the app draws the title (120-170 pt) and the progress bar (~300 pt).
    calm = canvas.mask("calm", ["fill gray55 rectangle 0,226 640,354", "rectangle 0,572 640,628"],
                       blur=18)
    calm = canvas.invert("calm-inverted", calm)
    ring_field = canvas.combine("ring-field", all_rings, calm)
    centre_paw = canvas.mask("paw", paw(cx, cy + 2, 118))
    image = canvas.stack(
        "final", CREAM,
        canvas.layer("glow", "#fff8ec", glow, 0.75),
        canvas.layer("rings", ORANGE, ring_field, 0.09),
        canvas.layer("paw", ORANGE, centre_paw, 0.10))
    canvas.save(image, out)


def paw_mark(work, out):
    canvas = Canvas(work, "paw", 128, 128)
    image = canvas.stack("final", "none",
                         canvas.layer("paw", BROWN, canvas.mask("paw", paw(64, 64, 96))))
    canvas.save(image, out)


def checkerboard(width, height, out):
    convert("-size", f"{width}x{height}", "pattern:checkerboard", "-fill", "#c8c8c8", "-opaque", "black",
            "-fill", "#f0f0f0", "-opaque", "white", "-scale", "200%", "-crop", f"{width}x{height}+0+0",
            "+repage", out)


def text_args(font, size, colour):
    return ["-font", font, "-pointsize", size, "-fill", colour, "-background", "none"]


def preview(folder, work, out):
    """Mock-ups at 2x: the main screen, the listening screen, and each image over a checkerboard."""
    main = work / "preview-main.miff"
    convert(
        "-size", "640x1136", f"xc:{CREAM}",
        "(", *text_args(FONT_BOLD, 56, BROWN), "-size", "560x88", "-gravity", "center",
        "label:Pet Translator", ")", "-gravity", "northwest", "-geometry", "+40+56", "-composite",
        "(", *text_args(FONT_REGULAR, 30, "#a27553"), "-size", "560x44", "-gravity", "center",
        "label:Let your pet have its say", ")", "-gravity", "northwest", "-geometry", "+40+140",
        "-composite",
        "(", folder / "translate_button.png", "-resize", "300x300!", ")", "-geometry", "+170+300",
        "-composite",
        "(", *text_args(FONT_BOLD, 44, "white"), "-size", "300x300", "-gravity", "center",
        "label:Translate", ")", "-gravity", "northwest", "-geometry", "+170+300", "-composite",
        "(", folder / "result_card.png", "-resize", "560x260!", ")", "-geometry", "+40+660",
        "-composite",
        "(", *text_args(FONT_BOLD, 44, DARK_BROWN), "-size", "512x228", "-gravity", "center",
        "caption:Tap Translate and hold the phone near your pet.", ")", "-gravity", "northwest",
        "-geometry", "+64+676", "-composite",
        "(", folder / "sound_button.png", "-resize", "240x80!", ")", "-geometry", "+200+944",
        "-composite",
        "(", *text_args(FONT_BOLD, 28, TEAL), "-size", "240x80", "-gravity", "center",
        "label:Play sound", ")", "-gravity", "northwest", "-geometry", "+200+944", "-composite",
        "-fill", "black", "-draw", "rectangle 0,1036 640,1136",
        main)
    listening = work / "preview-listening.miff"
    convert(
        folder / "listening_background.png",
        "(", *text_args(FONT_BOLD, 48, BROWN), "-size", "560x100", "-gravity", "center",
        "label:Listening…", ")", "-gravity", "northwest", "-geometry", "+40+240", "-composite",
        "-fill", "#ead9bd", "-draw", "roundrectangle 80,592 560,608 8,8",
        "-fill", TEAL, "-draw", "roundrectangle 80,592 340,608 8,8",
        listening)
    assets = work / "preview-assets.miff"
    checker = work / "checker.miff"
    checkerboard(640, 1136, checker)
    convert(checker,
            folder / "translate_button.png", "-geometry", "+30+30", "-composite",
            folder / "paw_mark.png", "-geometry", "+420+110", "-composite",
            folder / "result_card.png", "-geometry", "+40+380", "-composite",
            folder / "sound_button.png", "-geometry", "+30+700", "-composite",
            "(", folder / "paw_mark.png", "-resize", "64x64", ")", "-geometry", "+320+708",
            "-composite",
            assets)
    convert("-size", "2000x1216", "xc:#3b3430",
            main, "-geometry", "+40+40", "-composite",
            listening, "-geometry", "+680+40", "-composite",
            assets, "-geometry", "+1320+40", "-composite",
            *PNG_OUTPUT, f"PNG32:{out}")


def main():
    default = pathlib.Path(__file__).resolve().parent.parent / "resources"
    folder = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else default
    folder = folder.resolve()
    folder.mkdir(parents=True, exist_ok=True)
    if shutil.which("convert") is None:
        sys.exit("make-screen-art: ImageMagick's convert is not on the PATH")
    with tempfile.TemporaryDirectory(prefix="screen-art-") as scratch:
        work = pathlib.Path(scratch)
        translate_button(work, folder / "translate_button.png")
        sound_button(work, folder / "sound_button.png")
        result_card(work, folder / "result_card.png")
        if "KT_ART_PREVIEW" in os.environ:
            preview(folder, work, pathlib.Path(os.environ["KT_ART_PREVIEW"]))


if __name__ == "__main__":
    main()
