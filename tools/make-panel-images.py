#!/usr/bin/env python3
"""Regenerates resources/state_open.png and resources/state_closed.png.

The two pictures of the "more apps" panel that slides out of the left edge of
the main screen. The app stretches a picture into 139 x 90 points (278 x 181 on
a tablet), so they are drawn at 4x the phone size, 556 x 362 pixels:

  x   0..116 pt  the card (the launch area): app icons and "More Apps"
  x 116..139 pt  the handle, with an arrow: left when open, right when closed

The image view starts 15 points left of the screen edge, so nothing important
goes left of x = 15; when the panel is closed only the right 49 points show.

Needs python3 and ImageMagick's convert (scripts/install-deps --tools).
The output is repeatable: no timestamps or other metadata in the PNGs.
"""

import math
import os
import shutil
import subprocess
import sys
import tempfile

SCALE = 4  # pixels per phone point
WIDTH, HEIGHT = 556, 362
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

# Warm teal card, orange handle, bright icons: they sit on a light warm background.
CARD_TOP, CARD_BOTTOM = "#2CB3A6", "#17807B"
CARD_EDGE = "#0F6763"
HANDLE_TOP, HANDLE_BOTTOM = "#FFA24A", "#EE7322"
HANDLE_EDGE = "#C95A12"
ICONS = [("#FFC857", "#F4A81D"), ("#FF7A6B", "#E8544A"), ("#6CBDF2", "#3F97D6")]


def pt(value):
    """Phone points to pixels of the 4x picture."""
    return round(value * SCALE, 2)


# Geometry, in pixels. The card runs past the left edge of the picture, so its
# left side stays square behind the screen edge; only its right corners round.
CARD = dict(left=-pt(10), top=pt(3), right=pt(116), bottom=pt(85), radius=pt(11))
HANDLE = dict(left=pt(108), top=pt(24), right=pt(137), bottom=pt(64), radius=pt(9))
HANDLE_CENTRE_X = (CARD["right"] + HANDLE["right"]) / 2
HANDLE_CENTRE_Y = (HANDLE["top"] + HANDLE["bottom"]) / 2
CONTENT_CENTRE_X = pt(56)  # left of x = 90, so the closed panel shows a clean strip of card
ICON_SIZE, ICON_GAP, ICONS_TOP = pt(17), pt(5), pt(21)
TEXT_TOP, TEXT_SIZE = pt(52.5), pt(11)


def round_rect(box):
    return "roundrectangle {left},{top} {right},{bottom} {radius},{radius}".format(**box)


def convert(*args):
    subprocess.run(["convert", *args], check=True)


def filled_shape(path, shape, top, bottom, edge):
    """A shape filled with a vertical gradient, outlined, on a transparent canvas."""
    convert(
        "-size", f"{WIDTH}x{HEIGHT}", f"gradient:{top}-{bottom}",
        "(", "-size", f"{WIDTH}x{HEIGHT}", "xc:black", "-fill", "white", "-draw", shape, ")",
        "-alpha", "off", "-compose", "CopyOpacity", "-composite",
        "-compose", "Over", "-fill", "none", "-stroke", edge, "-strokewidth", "3",
        "-draw", shape,
        f"PNG32:{path}",
    )


def soft_shadow(path, shapes, blur, opacity):
    """The blurred silhouette of some shapes, for a shadow beneath them."""
    convert(
        "-size", f"{WIDTH}x{HEIGHT}", "xc:none", "-fill", "black",
        *[arg for shape in shapes for arg in ("-draw", shape)],
        "-channel", "A", "-blur", f"0x{blur}", "-evaluate", "multiply", str(opacity),
        "+channel", f"PNG32:{path}",
    )


def paw(cx, cy, size):
    """A paw print in MVG: a pad and four toes, centred on (cx, cy)."""
    s = size / 20
    pad = f"ellipse {cx},{cy + 3 * s} {5.2 * s},{4.4 * s} 0,360"
    toes = [(-6.2, -2.2, 2.2, 2.8), (-2.3, -6.6, 2.3, 3.0), (2.3, -6.6, 2.3, 3.0), (6.2, -2.2, 2.2, 2.8)]
    return [pad] + [f"ellipse {cx + dx * s},{cy + dy * s} {rx * s},{ry * s} 0,360" for dx, dy, rx, ry in toes]


def heart(cx, cy, size):
    """A heart in MVG, two Bézier lobes, centred on (cx, cy)."""
    s = size / 20
    return [
        f"path 'M {cx},{cy + 7 * s} "
        f"C {cx - 10 * s},{cy} {cx - 7 * s},{cy - 8 * s} {cx},{cy - 3.5 * s} "
        f"C {cx + 7 * s},{cy - 8 * s} {cx + 10 * s},{cy} {cx},{cy + 7 * s} Z'"
    ]


def star(cx, cy, size):
    """A five-pointed star in MVG, centred on (cx, cy)."""
    s = size / 20
    points = []
    for i in range(10):
        radius = (8.5 if i % 2 == 0 else 3.6) * s
        angle = math.pi / 2 + i * math.pi / 5
        points.append(f"{cx + radius * math.cos(angle):.2f},{cy - radius * math.sin(angle):.2f}")
    return ["polygon " + " ".join(points)]


def icons_mvg():
    """Three small app icons in a row: rounded squares with a white glyph each."""
    commands = []
    row = 3 * ICON_SIZE + 2 * ICON_GAP
    left = CONTENT_CENTRE_X - row / 2
    for index, (glyph, (light, dark)) in enumerate(zip((paw, heart, star), ICONS)):
        x = left + index * (ICON_SIZE + ICON_GAP)
        box = dict(left=x, top=ICONS_TOP, right=x + ICON_SIZE, bottom=ICONS_TOP + ICON_SIZE, radius=pt(4.5))
        shade = dict(box, top=box["top"] + pt(1), bottom=box["bottom"] + pt(1))
        commands += ["fill #00000030", round_rect(shade)]
        commands += [f"fill {dark}", round_rect(box)]
        inner = dict(box, bottom=box["bottom"] - pt(1.2))
        commands += [f"fill {light}", round_rect(inner)]
        commands += ["fill white"] + glyph(x + ICON_SIZE / 2, ICONS_TOP + ICON_SIZE / 2, ICON_SIZE * 0.8)
    return commands


def watermark_mvg():
    """A faint, tilted paw print in the strip of card that stays out when closed."""
    cx, cy = pt(102), pt(45)
    return [
        "push graphic-context",
        f"translate {cx},{cy}",
        "rotate -18",
        "fill #FFFFFF22",
        *paw(0, 0, pt(20)),
        "pop graphic-context",
    ]


def arrow_mvg(pointing_left):
    """A fat rounded triangle in the middle of the handle, and grip dots around it."""
    cx, cy = HANDLE_CENTRE_X, HANDLE_CENTRE_Y
    half_height, half_width = pt(6.5), pt(4.4)
    tip, back = (cx - half_width, cx + half_width) if pointing_left else (cx + half_width, cx - half_width)
    commands = []
    for dy, colour in ((pt(0.6), "#A8480C80"), (0, "white")):
        shifted = f"polygon {tip},{cy + dy} {back},{cy - half_height + dy} {back},{cy + half_height + dy}"
        commands += [f"fill {colour}", f"stroke {colour}", "stroke-linejoin round", f"stroke-width {pt(1.6)}", shifted]
    commands += ["stroke none", "fill #FFFFFFB0"]
    for y in (HANDLE["top"] + pt(6), HANDLE["bottom"] - pt(6)):
        for dx in (-pt(2.2), pt(2.2)):
            commands.append(f"circle {cx + dx},{y} {cx + dx + pt(0.9)},{y}")
    return commands


def draw(path, commands):
    """Draws MVG commands over the picture at path."""
    # Inline, since Debian's ImageMagick policy refuses "-draw @file".
    convert(path, "-draw", "\n".join(commands), f"PNG32:{path}")


def text_args(dy, colour):
    """Annotates "More Apps" centred on the card's content column, dy lower."""
    offset_x = CONTENT_CENTRE_X - WIDTH / 2  # North gravity offsets from the middle
    return [
        "-gravity", "North", "-fill", colour,
        "-annotate", f"{offset_x:+.1f}{TEXT_TOP + dy:+.1f}", "More Apps",
    ]


def build(out_path, pointing_left, work):
    """Renders one state: shadow, handle, the card's shadow on the handle, card, text."""
    card = os.path.join(work, "card.png")
    handle = os.path.join(work, "handle.png")
    shadow = os.path.join(work, "shadow.png")
    filled_shape(card, round_rect(CARD), CARD_TOP, CARD_BOTTOM, CARD_EDGE)
    filled_shape(handle, round_rect(HANDLE), HANDLE_TOP, HANDLE_BOTTOM, HANDLE_EDGE)
    soft_shadow(shadow, [round_rect(CARD), round_rect(HANDLE)], blur=pt(1.5), opacity=0.35)

    draw(card, watermark_mvg() + icons_mvg())
    draw(handle, arrow_mvg(pointing_left))

    # The handle tucks under the card, whose edge casts a thin shadow onto it.
    edge_shadow = os.path.join(work, "edge.png")
    soft_shadow(edge_shadow, [round_rect(CARD)], blur=pt(1), opacity=0.45)

    text = os.path.join(work, "text.png")
    convert(
        "-size", f"{WIDTH}x{HEIGHT}", "xc:none",
        "-font", FONT, "-pointsize", str(TEXT_SIZE),
        *text_args(dy=pt(0.6), colour="#0B4F4C90"),
        *text_args(dy=0, colour="white"),
        f"PNG32:{text}",
    )

    convert(
        "-size", f"{WIDTH}x{HEIGHT}", "xc:none",
        shadow, "-geometry", f"+0+{pt(1.2)}", "-composite",
        handle, "-geometry", "+0+0", "-composite",
        edge_shadow, "-geometry", f"+{pt(0.8)}+0", "-composite",
        card, "-geometry", "+0+0", "-composite",
        text, "-composite",
        "-strip", "-define", "png:exclude-chunks=date,time",
        f"PNG32:{out_path}",
    )
    print(f"wrote {out_path}")


def main():
    if shutil.which("convert") is None:
        sys.exit("make-panel-images: ImageMagick's convert not found; run scripts/install-deps --tools")
    if not os.path.exists(FONT):
        sys.exit(f"make-panel-images: {FONT} not found; install fonts-dejavu-core")
    resources = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
    resources = os.path.normpath(resources)
    os.makedirs(resources, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        build(os.path.join(resources, "state_open.png"), pointing_left=True, work=work)
        build(os.path.join(resources, "state_closed.png"), pointing_left=False, work=work)


if __name__ == "__main__":
    main()
