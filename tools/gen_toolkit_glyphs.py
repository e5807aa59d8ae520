#!/usr/bin/env python3
"""Writes the toolkit's menu glyph strips (9x9 glyphs side by side, black on a
magenta key colour) as 24-bit BMP files into res/toolkit/."""
import os
import struct
import sys

W = H = 9
KEY = (255, 0, 255)
INK = (0, 0, 0)

def rows(*lines):
    assert len(lines) == H and all(len(l) == W for l in lines), lines
    return lines

def transpose(g):
    return tuple(''.join(g[y][x] for y in range(H)) for x in range(W))

def flip_v(g):
    return tuple(reversed(g))

def flip_h(g):
    return tuple(l[::-1] for l in g)

DOWN = rows('.........', '.........', '.........', '.#######.', '..#####..',
            '...###...', '....#....', '.........', '.........')
UP = flip_v(DOWN)
RIGHT = transpose(DOWN)
LEFT = flip_h(RIGHT)
SMALL_DOWN = rows('.........', '.........', '.........', '..#####..', '...###...',
                  '....#....', '.........', '.........', '.........')
SMALL_RIGHT = transpose(SMALL_DOWN)
CHECK = rows('.........', '.......#.', '......##.', '.#...###.', '.##.###..',
             '.#####...', '..###....', '...#.....', '.........')
MINIMIZE = rows('.........', '.........', '.........', '.........', '.........',
                '.........', '.######..', '.######..', '.........')
RESTORE = rows('...######', '...######', '...#....#', '######..#', '######..#',
               '#....####', '#....#...', '#....#...', '######...')
CLOSE = rows('.........', '.##...##.', '..##.##..', '...###...', '...###...',
             '..##.##..', '.##...##.', '.........', '.........')
MAXIMIZE = rows('#########', '#########', '#.......#', '#.......#', '#.......#',
                '#.......#', '#.......#', '#.......#', '#########')
DOUBLE_DOWN = rows('.........', '.#.....#.', '..#...#..', '...#.#...', '.#..#..#.',
                   '..#...#..', '...#.#...', '....#....', '.........')
DOUBLE_RIGHT = transpose(DOUBLE_DOWN)
RADIO = rows('.........', '.........', '...###...', '..#####..', '..#####..',
             '..#####..', '...###...', '.........', '.........')
ROLLUP = rows('.........', '....#....', '...###...', '..#####..', '.........',
              '....#....', '...###...', '..#####..', '.........')
ROLLDOWN = flip_v(ROLLUP)
FIRST = rows('.........', '.#....#..', '.#...##..', '.#..###..', '.#.####..',
             '.#..###..', '.#...##..', '.#....#..', '.........')
LAST = flip_h(FIRST)
DARK_RIGHT = rows('.........', '..#......', '..##.....', '..###....', '..####...',
                  '..###....', '..##.....', '..#......', '.........')
DARK_LEFT = flip_h(DARK_RIGHT)
LAUNCH = rows('#####....', '#........', '#........', '#...#...#', '#....#..#',
              '.....#..#', '.......##', '....#####', '.........')
PIN = rows('..#####..', '..#...#..', '..#...#..', '..#...#..', '.#######.',
           '....#....', '....#....', '....#....', '.........')
DOT = rows('.........', '.........', '.........', '...###...', '...###...',
           '...###...', '.........', '.........', '.........')

GLYPHS = {
    0: DOWN, 1: RIGHT, 2: CHECK, 3: MINIMIZE, 4: RESTORE, 5: CLOSE, 6: MAXIMIZE,
    7: UP, 8: DOUBLE_DOWN, 9: SMALL_RIGHT, 10: LEFT, 11: DOUBLE_RIGHT, 12: RADIO,
    13: SMALL_DOWN, 14: RIGHT, 15: ROLLUP, 16: ROLLDOWN, 17: LEFT, 18: FIRST,
    19: LAST, 20: RIGHT, 21: LEFT, 22: DARK_RIGHT, 23: DARK_LEFT, 24: UP,
    25: DOWN, 26: PIN, 27: UP, 28: DOWN, 29: LEFT, 30: RIGHT, 31: DOUBLE_RIGHT,
    32: flip_h(DOUBLE_RIGHT), 33: CLOSE, 34: DOT, 35: LAUNCH,
}
COUNT = 36


def write_bmp24(path, rows):
    """Writes rows of (r, g, b) pixels, top row first, as a 24-bit BMP file."""
    height = len(rows)
    width = len(rows[0])
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for y in reversed(range(height)):  # bottom-up
        row = bytearray()
        for r, g, b in rows[y]:
            row += bytes((b, g, r))
        row += b'\0' * (stride - len(row))
        pixels += row
    header = struct.pack('<2sIHHI', b'BM', 14 + 40 + len(pixels), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(header + info + pixels)


def write_bmp(path):
    rows = []
    for y in range(H):
        row = []
        for i in range(COUNT):
            g = GLYPHS.get(i, DOT)
            row += [INK if g[y][x] == '#' else KEY for x in range(W)]
        rows.append(row)
    write_bmp24(path, rows)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), '..', 'res', 'toolkit')
    os.makedirs(out, exist_ok=True)
    write_bmp(os.path.join(out, 'menu_glyphs.bmp'))


if __name__ == '__main__':
    main()
