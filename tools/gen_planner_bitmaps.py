#!/usr/bin/env python3
"""Writes the planner's bitmaps as 24-bit BMP files into res/toolkit/:
the up/down icons (magenta key), the clock dials and minute hands whose SRCAND
(AM) and SRCPAINT (PM) combinations give the clock faces (white is the faces'
key colour), and the 16-pixel appointment images (magenta key)."""
import math
import os
import struct
import sys

MAGENTA = (255, 0, 255)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
FACE = 13                     # clock face size
AM_DIAL = (255, 255, 200)     # light dial, black hands
PM_DIAL = (0, 0, 128)         # dark dial, white hands
RIM = (64, 64, 64)


def write_bmp(path, width, height, pixel):
    stride = (width * 3 + 3) & ~3
    data = bytearray()
    for y in reversed(range(height)):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b'\0' * (stride - len(row))
        data += row
    header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(header + info + data)


def on_hand(x, y, angle_deg, length):
    """Whether pixel (x, y) of a face lies on a hand from the centre."""
    c = (FACE - 1) / 2.0
    a = math.radians(angle_deg)
    dx, dy = math.sin(a), -math.cos(a)
    px, py = x - c, y - c
    t = px * dx + py * dy
    if t < -0.3 or t > length:
        return False
    return abs(px * dy - py * dx) <= 0.6


def in_dial(x, y):
    c = (FACE - 1) / 2.0
    return (x - c) ** 2 + (y - c) ** 2 <= (c + 0.3) ** 2


def on_rim(x, y):
    c = (FACE - 1) / 2.0
    d = math.sqrt((x - c) ** 2 + (y - c) ** 2)
    return c - 0.7 <= d <= c + 0.3


def dials(x, y):
    i, fx = divmod(x, FACE)
    hour, half = divmod(i, 2)
    if not in_dial(fx, y):
        return WHITE
    if on_rim(fx, y):
        return RIM
    pm = hour >= 12
    angle = (hour % 12) * 30 + (15 if half else 0)
    if on_hand(fx, y, angle, 3.4):
        return WHITE if pm else BLACK
    return PM_DIAL if pm else AM_DIAL


def hands(x, y):
    i, fx = divmod(x, FACE)
    pm = i >= 12
    angle = (i % 12) * 30
    hit = in_dial(fx, y) and not on_rim(fx, y) and on_hand(fx, y, angle, 5.0)
    if pm:
        return WHITE if hit else BLACK
    return BLACK if hit else WHITE


UPDOWN = 11


def updown(x, y):
    i, fx = divmod(x, UPDOWN)
    if fx == 0 or y == 0 or fx == UPDOWN - 1 or y == UPDOWN - 1:
        return (96, 96, 96)
    yy = y if i == 1 else UPDOWN - 1 - y   # image 0 up, image 1 down
    # a triangle pointing down in rows 3..7
    half = 4 - (yy - 3)
    if 3 <= yy <= 7 and abs(fx - 5) <= half:
        return BLACK
    return (255, 255, 225)


IMAGES = [
    # 0 an occurrence: a loop of arrows
    ['................', '................', '.....######.....', '....#......#....',
     '...#........#...', '...#.........#..', '..###........#..', '.#####.......#..',
     '..#.......#####.', '..#........###..', '...#........#...', '....#......#....',
     '.....######.....', '................', '................', '................'],
    # 1 a changed occurrence: the loop struck through
    ['...............#', '..............#.', '.....######..#..', '....#......##...',
     '...#.......##...', '...#......#..#..', '..###....#...#..', '.#####..#.....#.',
     '..#....#..#####.', '..#...#....###..', '...#.#......#...', '....#......#....',
     '...#.######.....', '..#.............', '.#..............', '#...............'],
    # 2 a bell
    ['................', '.......##.......', '......####......', '.....######.....',
     '.....######.....', '....########....', '....########....', '....########....',
     '...##########...', '...##########...', '..############..', '..############..',
     '................', '.......##.......', '................', '................'],
    # 3 a flag
    ['................', '..#.............', '..##########....', '..###########...',
     '..############..', '..###########...', '..##########....', '..#.............',
     '..#.............', '..#.............', '..#.............', '..#.............',
     '..#.............', '.###............', '................', '................'],
]
IMAGE_COLOURS = [(0, 96, 0), (160, 0, 0), (160, 120, 0), (200, 0, 0)]


def images(x, y):
    i, fx = divmod(x, 16)
    return IMAGE_COLOURS[i] if IMAGES[i][y][fx] == '#' else MAGENTA


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), '..', 'res', 'toolkit')
    os.makedirs(out, exist_ok=True)
    write_bmp(os.path.join(out, 'planner_updown.bmp'), 2 * UPDOWN, UPDOWN,
              updown)
    write_bmp(os.path.join(out, 'planner_clock_dials.bmp'), 48 * FACE, FACE, dials)
    write_bmp(os.path.join(out, 'planner_clock_hands.bmp'), 24 * FACE, FACE, hands)
    write_bmp(os.path.join(out, 'planner_images.bmp'), 16 * len(IMAGES), 16, images)


if __name__ == '__main__':
    main()
