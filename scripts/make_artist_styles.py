#!/usr/bin/env python3
"""Draws the five strips of 35 x 35 cluster-style pictures that the Artist
drop-down, the Cluster Layout dialog and the structure tool window show:
decisions (12), cases (14), trees (9), loops (6) and fishbones (6). Each picture is a small sample
cluster laid out the way its style lays one out. Run once; the SVG files
go to resources/icons/."""

import os

CELL = 35
HEAD = "#ffe9a8"
CHILD = "#ffffff"
LINE = "#1f3f7f"
OUT = os.path.join(os.path.dirname(__file__), "..", "resources", "icons")


def box(x, y, w=8, h=6, fill=CHILD):
    return f'<rect x="{x:.1f}" y="{y:.1f}" width="{w}" height="{h}" fill="{fill}" stroke="#000" stroke-width="0.8"/>'


def diamond(cx, cy, r=5, fill=HEAD):
    pts = f"{cx},{cy - r} {cx + r + 1},{cy} {cx},{cy + r} {cx - r - 1},{cy}"
    return f'<polygon points="{pts}" fill="{fill}" stroke="#000" stroke-width="0.8"/>'


def line(points):
    pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return f'<polyline points="{pts}" fill="none" stroke="{LINE}" stroke-width="0.9"/>'


def decision(i):
    # Two branches below, beside or staggered; odd styles join again below.
    parts = [diamond(17.5, 6)]
    spread = [10, 12, 14, 8, 12, 14][i % 6]
    drop = 12 + (i % 3) * 3
    left, right = 17.5 - spread, 17.5 + spread
    if i < 6:
        parts += [line([(12, 6), (left, 6), (left, drop)]), line([(23, 6), (right, 6), (right, drop)])]
    else:
        parts += [line([(17.5, 11), (17.5, 14), (left, 14), (left, drop)]),
                  line([(17.5, 14), (right, 14), (right, drop)])]
    parts += [box(left - 4, drop, 8, 6), box(right - 4, drop, 8, 6)]
    if i % 2:
        parts.append(line([(left, drop + 6), (left, 31), (right, 31), (right, drop + 6)]))
    return parts


def case(i):
    parts = [diamond(17.5, 5)]
    count = 3 + i % 2
    width = 30 if i < 6 else 24
    start = 17.5 - width / 2
    step = width / (count - 1)
    drop = 15 + (i // 4) * 3
    parts.append(line([(17.5, 10), (17.5, 12)]))
    parts.append(line([(start, 12), (start + width, 12)]))
    for k in range(count):
        x = start + k * step
        y = drop + (k % 2) * 5 * (i % 3 == 2)
        parts += [line([(x, 12), (x, y)]), box(x - 3, y, 6, 6)]
    return parts


def tree(i):
    parts = [box(13.5, 2, 8, 6, HEAD)]
    if i == 0:  # children in a row
        for x in (3, 13.5, 24):
            parts += [line([(17.5, 8), (17.5, 12), (x + 4, 12), (x + 4, 16)]), box(x, 16, 8, 6)]
    elif i == 1:  # staggered
        for k, x in enumerate((3, 13.5, 24)):
            y = 14 + 8 * (k % 2)
            parts += [line([(17.5, 8), (17.5, 11), (x + 4, 11), (x + 4, y)]), box(x, y, 8, 6)]
    elif i in (2, 3):  # rows of two
        gap = 6 if i == 2 else 9
        parts.append(line([(17.5, 8), (17.5, 32)]))
        for row in range(2):
            y = 12 + row * gap * 1.6
            parts += [line([(8, y + 3), (27, y + 3)]), box(2, y, 8, 6), box(25, y, 8, 6)]
    elif i in (4, 5, 7, 8):  # stacked down one side
        right = i in (5, 8)
        x_line = 21.5 if right else 13.5
        x_box = 24 if right else 3
        top = 2 if i in (7, 8) else 0
        parts.append(line([(x_line, 8), (x_line, 29 + top)]))
        for k in range(3):
            y = 11 + top + 7 * k
            parts += [line([(x_line, y + 3), (x_box + (0 if right else 8), y + 3)]), box(x_box, y, 8, 6)]
    else:  # leaf runs
        parts.append(line([(17.5, 8), (17.5, 12)]))
        for k in range(3):
            parts += [box(9 + 6 * k, 14 + 6 * k, 8, 5)]
    return parts


def loop(i):
    parts = []
    side_left = i == 4
    side_right = i == 5
    parts.append(box(13.5, 3, 8, 6, HEAD))
    parts.append(line([(17.5, 9), (17.5, 14)]))
    parts.append(box(13.5, 14, 8, 6))
    parts.append(line([(17.5, 20), (17.5, 24)]))
    if side_left or side_right:  # traditional loop: the test closes it at the bottom
        parts.append(diamond(17.5, 28, 4))
    else:
        parts += [line([(17.5, 24), (17.5, 25)]), box(13.5, 25, 8, 6)]
    x_back = 6 if not side_right else 29
    if side_left or side_right or i < 2:
        parts.append(line([(13.5 if x_back < 17 else 21.5, 28), (x_back, 28), (x_back, 6),
                           (13.5 if x_back < 17 else 21.5, 6)]))
    else:
        off = 3 * (i - 2)
        parts.append(line([(21.5, 28), (29 - off, 28), (29 - off, 6), (21.5, 6)]))
    if i in (1, 3):
        parts.append(line([(17.5, 31), (17.5, 34)]))
    return parts


def fishbone(i):
    parts = [line([(2, 17.5), (26, 17.5)]), box(26, 14.5, 8, 6, HEAD)]
    if i == 5:  # add branches: one bone each side and a plus where more grow
        return parts + [line([(20, 17.5), (16, 8)]), box(12, 3, 7, 5),
                        line([(20, 17.5), (16, 27)]), box(12, 27, 7, 5),
                        line([(3, 8), (10, 8)]), line([(6.5, 4.5), (6.5, 11.5)])]
    for k, x in enumerate((6, 13, 20)):
        top = i != 4
        bottom = i != 3
        shift = 3 if (i == 1 and k % 2) or (i == 2 and k >= 2) else 0
        if top:
            parts += [line([(x + shift, 17.5), (x - 4 + shift, 8)]), box(x - 8 + shift, 3, 7, 5)]
        if bottom:
            parts += [line([(x - shift, 17.5), (x - 4 - shift, 27)]), box(x - 8 - shift, 27, 7, 5)]
    return parts


def strip(name, count, draw):
    cells = []
    for i in range(count):
        cells.append(f'<g transform="translate({i * CELL},0)">'
                     f'<rect width="{CELL}" height="{CELL}" fill="#fff"/>' + "".join(draw(i)) + "</g>")
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{count * CELL}" height="{CELL}" '
           f'viewBox="0 0 {count * CELL} {CELL}">\n' + "\n".join(cells) + "\n</svg>\n")
    with open(os.path.join(OUT, name), "w") as f:
        f.write(svg)


strip("artist_styles_decision.svg", 12, decision)
strip("artist_styles_case.svg", 14, case)
strip("artist_styles_tree.svg", 9, tree)
strip("artist_styles_loop.svg", 6, loop)
strip("artist_styles_fishbone.svg", 6, fishbone)
