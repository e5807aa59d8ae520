#!/usr/bin/env python3
"""Writes the toolbar bitmaps of the toolbar services tests: strips of
16 x 15 images, each a solid square of its own colour on the grey face, so
that tests can tell the images apart.

Run from this directory: python3 make_bitmaps.py"""
import struct

FACE = (192, 192, 192)
COLORS = [(200, 0, 0), (0, 160, 0), (0, 0, 200), (200, 160, 0), (160, 0, 160), (0, 160, 160)]


def write_strip(path, colors, w=16, h=15):
    width = w * len(colors)
    row_bytes = (width * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            c = colors[x // w]
            inside = 3 <= x % w < w - 3 and 3 <= y < h - 3
            r, g, b = c if inside else FACE
            row += bytes((b, g, r))
        row += b"\0" * (row_bytes - len(row))
        pixels += row
    header = struct.pack("<IiiHHIIiiII", 40, width, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    file_header = struct.pack("<2sIHHI", b"BM", 14 + len(header) + len(pixels), 0, 0, 14 + len(header))
    with open(path, "wb") as f:
        f.write(file_header + header + pixels)


if __name__ == "__main__":
    write_strip("toolbar5.bmp", COLORS[:5])
    write_strip("toolbar6.bmp", COLORS[:6])
