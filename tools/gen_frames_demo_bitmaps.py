#!/usr/bin/env python3
"""Writes the frames demo's toolbar strip (a 24-bit BMP file) into
tests/frames_demo/: eight 16 x 15 images on the light grey (192, 192, 192) that toolbars take for transparent, in the
order of the demo's toolbar resource: new, open, save, cut, copy, paste,
print, print preview."""
import os
import sys

from gen_toolkit_glyphs import write_bmp24

W, H, COUNT = 16, 15, 8
KEY = (192, 192, 192)
INK = (0, 0, 0)
PAPER = (255, 255, 255)
GREY = (128, 128, 128)
BLUE = (40, 80, 170)
YELLOW = (230, 190, 60)
BROWN = (150, 110, 30)
RED = (190, 40, 40)


def put(img, i, x, y, colour):
    if 0 <= x < W and 0 <= y < H:
        img[y][i * W + x] = colour


def box(img, i, x0, y0, x1, y1, edge, fill=None):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if x in (x0, x1) or y in (y0, y1):
                put(img, i, x, y, edge)
            elif fill is not None:
                put(img, i, x, y, fill)


def strip():
    img = [[KEY] * (W * COUNT) for _ in range(H)]
    box(img, 0, 3, 1, 12, 13, INK, PAPER)  # new: a page with a folded corner
    for k in range(4):
        put(img, 0, 9 + k, 1 + k, INK)
    box(img, 1, 1, 4, 14, 12, BROWN, YELLOW)  # open: a folder
    box(img, 1, 1, 2, 6, 4, BROWN, YELLOW)
    box(img, 2, 1, 1, 14, 13, INK, BLUE)  # save: a disk
    box(img, 2, 4, 1, 11, 6, INK, PAPER)
    box(img, 2, 4, 9, 11, 13, INK, GREY)
    for k in range(7):  # cut: scissors
        put(img, 3, 4 + k, 1 + k, INK)
        put(img, 3, 11 - k, 1 + k, INK)
    box(img, 3, 2, 8, 6, 12, RED)
    box(img, 3, 9, 8, 13, 12, RED)
    box(img, 4, 1, 1, 8, 10, INK, PAPER)  # copy: two pages
    box(img, 4, 6, 4, 13, 13, INK, PAPER)
    box(img, 5, 2, 2, 12, 13, BROWN, YELLOW)  # paste: a clipboard
    box(img, 5, 6, 6, 13, 13, INK, PAPER)
    box(img, 5, 5, 1, 9, 3, INK, GREY)
    box(img, 6, 1, 6, 14, 11, INK, GREY)  # print: a printer
    box(img, 6, 4, 1, 11, 6, INK, PAPER)
    box(img, 6, 4, 11, 11, 14, INK, PAPER)
    box(img, 7, 1, 1, 9, 13, INK, PAPER)  # print preview: a page and a lens
    for dy in range(-3, 4):
        for dx in range(-3, 4):
            if 7 <= dx * dx + dy * dy <= 10:
                put(img, 7, 10 + dx, 8 + dy, BLUE)
    for k in range(3):
        put(img, 7, 12 + k, 11 + k, INK)
    return img


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), '..', 'tests', 'frames_demo')
    os.makedirs(out, exist_ok=True)
    write_bmp24(os.path.join(out, 'demo_toolbar.bmp'), strip())


if __name__ == '__main__':
    main()
