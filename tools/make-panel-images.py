#!/usr/bin/env python3
"""Regenerates the pictures of the "more apps" panel that slides out of the left edge of the
main screen: resources/state_open.png, state_closed.png and panel_handle.png at the phone's
sizes and as "~ipad" at the tablet's, each also as "@2x".

The panel is 139 x 90 points on a phone (278 x 181 on a tablet) and holds two tap areas side
by side; the pictures are drawn to them:

  x   0..101 pt  the launch area: a teal card, "More Apps" and a column of app icons
  x 101..139 pt  the handle: orange, round at its outer corners, with an arrow

The state pictures are drawn into an image view that starts 15 points left of the panel and
ends at x = 124, so they hold the card and the arrow (left when open, right when closed); the
handle's body, which has to reach x = 139, is its own picture beneath them (panel_handle.png).
Closed, the panel shows only x 90..139: the column of icons at the card's edge and the handle.

Each picture is drawn at 4 pixels a phone point, the "@2x" size of the tablet's, and halved for
the tablet's plain one; the phone's are a half and a quarter of it. Needs python3 and
ImageMagick's convert (scripts/install-deps --tools). The output is repeatable: no timestamps or
other metadata in the PNGs.
"""

import math
import os
import shutil
import subprocess
import sys
import tempfile

SCALE = 4  # pixels per phone point
WIDTH, HEIGHT = 556, 360  # the state pictures: the image view, 139 x 90 points
HANDLE_WIDTH = 152  # the handle's picture: 38 x 90 points
TABLET_HEIGHT = 362  # 181 points at 2 pixels a point
FONT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "fonts",
                    "Quicksand-Bold.ttf")

# A deep teal card (white text on it reads at 5.7:1 or more), an orange handle, bright icons.
CARD_TOP, CARD_BOTTOM = "#177e77", "#10625e"
CARD_EDGE = "#0d5652"
HANDLE_TOP, HANDLE_BOTTOM = "#ffa24a", "#e8701f"
HANDLE_EDGE = "#c25812"
ICONS = [("#FFC857", "#F4A81D"), ("#FF7A6B", "#E8544A"), ("#6CBDF2", "#3F97D6")]


def pt(value):
    """Phone points to pixels of the 4x picture."""
    return round(value * SCALE, 2)


# Geometry, in pixels of the state pictures, whose x 0 is the panel's x -15. The card runs from
# off the screen's edge to the handle, the whole panel height; the handle picture continues it.
PANEL_X = pt(15)  # the panel's x 0 in the picture
CARD = dict(left=-pt(10), top=pt(0.5), right=PANEL_X + pt(101), bottom=pt(89.5), radius=pt(0.5))
ARROW_CENTRE_X = PANEL_X + pt(118.5)  # inside the picture, which ends at panel x 124
ARROW_CENTRE_Y = pt(45)
ICON_SIZE, ICON_GAP = pt(13), pt(5)
ICON_COLUMN_X = PANEL_X + pt(87)  # x 87..100: what shows of the card when the panel is closed
TEXT_CENTRE_X = PANEL_X + pt(44)
TEXT_SIZE = pt(15)
HANDLE = dict(left=-pt(8), top=pt(0.5), right=pt(37.5), bottom=pt(89.5), radius=pt(13))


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
    """Three small app icons in a column at the card's right edge: rounded squares, a white
    glyph each."""
    commands = []
    column = 3 * ICON_SIZE + 2 * ICON_GAP
    top = (HEIGHT - column) / 2
    for index, (glyph, (light, dark)) in enumerate(zip((paw, heart, star), ICONS)):
        x, y = ICON_COLUMN_X, top + index * (ICON_SIZE + ICON_GAP)
        box = dict(left=x, top=y, right=x + ICON_SIZE, bottom=y + ICON_SIZE, radius=pt(3.5))
        shade = dict(box, top=box["top"] + pt(0.8), bottom=box["bottom"] + pt(0.8))
        commands += ["fill #00000040", round_rect(shade)]
        commands += [f"fill {dark}", round_rect(box)]
        inner = dict(box, bottom=box["bottom"] - pt(1))
        commands += [f"fill {light}", round_rect(inner)]
        commands += ["fill white"] + glyph(x + ICON_SIZE / 2, y + ICON_SIZE / 2, ICON_SIZE * 0.8)
    return commands


def arrow_mvg(pointing_left):
    """A fat rounded triangle in the middle of the handle, with a soft shadow."""
    cx, cy = ARROW_CENTRE_X, ARROW_CENTRE_Y
    half_height, half_width = pt(7), pt(4.2)
    tip, back = (cx - half_width, cx + half_width) if pointing_left else (cx + half_width, cx - half_width)
    commands = []
    for dy, colour in ((pt(0.7), "#9A420C90"), (0, "white")):
        shifted = f"polygon {tip},{cy + dy} {back},{cy - half_height + dy} {back},{cy + half_height + dy}"
        commands += [f"fill {colour}", f"stroke {colour}", "stroke-linejoin round", f"stroke-width {pt(1.6)}", shifted]
    return commands


def draw(path, commands):
    """Draws MVG commands over the picture at path."""
    # Inline, since Debian's ImageMagick policy refuses "-draw @file".
    convert(path, "-draw", "\n".join(commands), f"PNG32:{path}")


def text_args(line, dy, colour):
    """Annotates one line of the label, centred on the card's text column, dy below the middle."""
    offset_x = TEXT_CENTRE_X - WIDTH / 2  # Center gravity offsets from the middle
    return ["-gravity", "Center", "-fill", colour, "-annotate", f"{offset_x:+.1f}{dy:+.1f}", line]


def label(path):
    """ "More Apps" on two lines, white with a dark drop, in the app's rounded face."""
    lines = [("More", -pt(9.5)), ("Apps", pt(9.5))]
    args = []
    for line, dy in lines:
        args += text_args(line, dy + pt(0.7), "#0A3F3C90") + text_args(line, dy, "white")
    convert("-size", f"{WIDTH}x{HEIGHT}", "xc:none", "-font", FONT, "-pointsize", str(TEXT_SIZE),
            *args, f"PNG32:{path}")


def save_pair(image, out_base, modifier, width, height):
    """Writes the 4x picture as "name@2x<modifier>.png" at width x height and "name<modifier>.png"
    at half."""
    # Unfiltered rows (ImageMagick's filter setting 1) decode faster on the launch's path.
    strip = ["-strip", "-define", "png:exclude-chunks=date,time", "-define",
             "png:compression-filter=1"]
    dense, plain = f"{out_base}@2x{modifier}.png", f"{out_base}{modifier}.png"
    convert(image, "-filter", "Box", "-resize", f"{width}x{height}!", *strip, f"PNG32:{dense}")
    convert(image, "-filter", "Box", "-resize", f"{width // 2}x{(height + 1) // 2}!", *strip,
            f"PNG32:{plain}")
    print(f"wrote {plain} and {dense}")


def save_both(image, out_base, width):
    """The phone's pictures (plain names) at 2 and 1 pixels a point, the tablet's ("~ipad") at its
    taller height."""
    save_pair(image, out_base, "", width // 2, HEIGHT // 2)
    save_pair(image, out_base, "~ipad", width, TABLET_HEIGHT)


def build_state(out_base, pointing_left, work):
    """One state picture: the card with its icons and label, the arrow over the handle."""
    card = os.path.join(work, "card.png")
    filled_shape(card, round_rect(CARD), CARD_TOP, CARD_BOTTOM, CARD_EDGE)
    draw(card, icons_mvg() + arrow_mvg(pointing_left))
    text = os.path.join(work, "text.png")
    label(text)
    final = os.path.join(work, "state.png")
    convert(card, text, "-composite", f"PNG32:{final}")
    save_both(final, out_base, WIDTH)


def build_handle(out_base, work):
    """The handle's body: orange, square where it meets the card, round at its outer corners."""
    handle = os.path.join(work, "handle.png")
    convert("-size", f"{HANDLE_WIDTH}x{HEIGHT}", f"gradient:{HANDLE_TOP}-{HANDLE_BOTTOM}",
            "(", "-size", f"{HANDLE_WIDTH}x{HEIGHT}", "xc:black", "-fill", "white",
            "-draw", round_rect(HANDLE), ")",
            "-alpha", "off", "-compose", "CopyOpacity", "-composite",
            "-compose", "Over", "-fill", "none", "-stroke", HANDLE_EDGE, "-strokewidth", "3",
            "-draw", round_rect(HANDLE),
            # grip dots above and below the arrow
            "-stroke", "none", "-fill", "#FFFFFFA0",
            *[arg for y in (pt(20), pt(70)) for dx in (-pt(2.4), pt(2.4))
              for arg in ("-draw", f"circle {pt(17.5) + dx},{y} {pt(17.5) + dx + pt(1)},{y}")],
            f"PNG32:{handle}")
    save_both(handle, out_base, HANDLE_WIDTH)


def main():
    if shutil.which("convert") is None:
        sys.exit("make-panel-images: ImageMagick's convert not found; run scripts/install-deps --tools")
    if not os.path.exists(FONT):
        sys.exit(f"make-panel-images: {FONT} not found")
    resources = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources"))
    os.makedirs(resources, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        build_state(os.path.join(resources, "state_open"), pointing_left=True, work=work)
        build_state(os.path.join(resources, "state_closed"), pointing_left=False, work=work)
        build_handle(os.path.join(resources, "panel_handle"), work)


if __name__ == "__main__":
    main()
