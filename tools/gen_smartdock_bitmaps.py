#!/usr/bin/env python3
"""Writes the smart-docking marker bitmaps (24-bit BMP files) into res/toolkit/:
four side markers (an arrow pointing to the side and a window docked there)
and the centre marker (a window with tabs), each a 29 x 29 box with cut corners
on the magenta key colour."""
import os
import sys

from gen_toolkit_glyphs import write_bmp24

SIZE = 29
KEY = (255, 0, 255)
EDGE = (112, 124, 140)
INK = (40, 60, 100)
TITLE = (47, 103, 190)
DOCKED = (120, 165, 225)
PAPER = (250, 250, 250)
ARROW = (30, 80, 170)


def box():
    img = [[KEY] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        # Light top, a little darker and bluer towards the bottom.
        t = y / (SIZE - 1)
        face = (int(252 - 22 * t), int(252 - 18 * t), int(252 - 10 * t))
        for x in range(SIZE):
            cx = min(x, SIZE - 1 - x)
            cy = min(y, SIZE - 1 - y)
            if cx + cy >= 2:  # two-pixel cut at each corner
                img[y][x] = face
    return img


def rect(img, x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            img[y][x] = colour


def window(img, x0, y0, x1, y1, docked=None):
    """A small window glyph; docked names the side drawn as a docked pane."""
    rect(img, x0, y0, x1, y1, EDGE)
    rect(img, x0 + 1, y0 + 1, x1 - 1, y1 - 1, PAPER)
    rect(img, x0 + 1, y0 + 1, x1 - 1, y0 + 2, TITLE)
    ix0, iy0, ix1, iy1 = x0 + 1, y0 + 3, x1 - 1, y1 - 1
    third_w = (ix1 - ix0 + 1) // 3
    third_h = (iy1 - iy0 + 1) // 3
    if docked == 'left':
        rect(img, ix0, iy0, ix0 + third_w, iy1, DOCKED)
    elif docked == 'right':
        rect(img, ix1 - third_w, iy0, ix1, iy1, DOCKED)
    elif docked == 'top':
        rect(img, ix0, iy0, ix1, iy0 + third_h, DOCKED)
    elif docked == 'bottom':
        rect(img, ix0, iy1 - third_h, ix1, iy1, DOCKED)


def arrow(img, side):
    """A filled triangle of 5 rows pointing to the side, 3 pixels from it."""
    mid = SIZE // 2
    for k in range(5):
        for d in range(-k, k + 1):
            if side == 'left':
                img[mid + d][3 + k] = ARROW
            elif side == 'right':
                img[mid + d][SIZE - 4 - k] = ARROW
            elif side == 'top':
                img[3 + k][mid + d] = ARROW
            else:
                img[SIZE - 4 - k][mid + d] = ARROW


def side_marker(side):
    img = box()
    arrow(img, side)
    # The window stands away from the arrow.
    if side == 'left':
        window(img, 11, 8, 24, 20, side)
    elif side == 'right':
        window(img, 4, 8, 17, 20, side)
    elif side == 'top':
        window(img, 8, 11, 20, 24, side)
    else:
        window(img, 8, 4, 20, 17, side)
    return img


def centre_marker():
    img = box()
    window(img, 6, 5, 22, 19)
    # Two tabs below the window, the first one active.
    rect(img, 6, 19, 13, 23, EDGE)
    rect(img, 7, 19, 12, 22, TITLE)
    rect(img, 15, 19, 22, 23, EDGE)
    rect(img, 16, 20, 21, 22, PAPER)
    return img


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), '..', 'res', 'toolkit')
    os.makedirs(out, exist_ok=True)
    for side in ('left', 'right', 'top', 'bottom'):
        write_bmp24(os.path.join(out, 'smartdock_%s.bmp' % side), side_marker(side))
    write_bmp24(os.path.join(out, 'smartdock_centre.bmp'), centre_marker())


if __name__ == '__main__':
    main()
