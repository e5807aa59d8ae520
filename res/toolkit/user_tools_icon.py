#!/usr/bin/env python3
"""Writes the icon of a user tool whose program has no icon of its own (a
program window with a gear), 16 x 16 and 32 x 32, 32 bits with an AND mask,
for user_tools.rc: user_tool16.bin and user_tool32.bin are its RT_ICON
images and user_tool_group.bin its RT_GROUP_ICON directory naming them by
their resource ids. (An ICON statement would number the images 1, 2, ...,
the ids of the application icon's images, and the linker drops duplicates.)

Run from this directory: python3 user_tools_icon.py"""
import struct

from controls2_bitmaps import PALETTE, rows

TOOL = """
................
.dddddddddddddd.
.dbbbbbbbbbbbbd.
.dbbbbbbbbbwbwd.
.dddddddddddddd.
.dwwwwwwwwwwwwd.
.dwwwwwggwwwwwd.
.dwwwggggggwwwd.
.dwwwggssggwwwd.
.dwwggsddsggwwd.
.dwwggsddsggwwd.
.dwwwggssggwwwd.
.dwwwggggggwwwd.
.dwwwwwggwwwwwd.
.dddddddddddddd.
................
"""


def icon_image(art, scale):
    """BITMAPINFOHEADER, BGRA pixels and AND mask of the art at a scale."""
    lines = rows(art)
    size = 16 * scale
    xor = bytearray()
    andm = bytearray()
    mask_row = ((size + 31) // 32) * 4
    for y in range(size - 1, -1, -1):
        bits = 0
        for x in range(size):
            ch = lines[y // scale][x // scale]
            if ch == '.':
                xor += bytes((0, 0, 0, 0))
                bits = (bits << 1) | 1
            else:
                r, g, b = PALETTE[ch]
                xor += bytes((b, g, r, 255))
                bits = bits << 1
        andm += bits.to_bytes(size // 8, "big") + b"\0" * (mask_row - size // 8)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(andm), 0, 0, 0, 0)
    return size, header + xor + andm


def write_resource_icon(group_path, image_paths, art, first_id, scales=(1, 2)):
    """The images as raw RT_ICON data and the RT_GROUP_ICON directory whose
    entries name them by resource id, from first_id on."""
    images = [icon_image(art, s) for s in scales]
    group = struct.pack("<HHH", 0, 1, len(images))
    for i, ((size, data), path) in enumerate(zip(images, image_paths)):
        group += struct.pack("<BBBBHHIH", size, size, 0, 0, 1, 32, len(data), first_id + i)
        with open(path, "wb") as f:
            f.write(data)
    with open(group_path, "wb") as f:
        f.write(group)


if __name__ == "__main__":
    write_resource_icon("user_tool_group.bin", ["user_tool16.bin", "user_tool32.bin"], TOOL, 16931)
