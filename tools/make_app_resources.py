#!/usr/bin/env python3
"""Generates Orvisk's icon (res/orvisk.ico) and status lamp strip
(res/status.bmp: six 22x22 images, 24 bits, background RGB(236,233,216)).

    python3 tools/make_app_resources.py [OUTPUT_DIR]
"""
import math
import os
import struct
import sys

MASK = (236, 233, 216)
CELL = 22


def lamp_pixel(x, y, cx, cy, core, glow):
    """Colour of one pixel of a round lamp, or None for the background."""
    d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
    if d <= 5.5:
        # Light spot up and left of the centre.
        s = math.hypot(x + 0.5 - (cx - 2), y + 0.5 - (cy - 2))
        k = max(0.0, 1.0 - s / 4.0) * 0.6
        return tuple(int(c + (255 - c) * k) for c in core)
    if d <= 6.5:
        return tuple(int(c * 0.6) for c in core)
    if glow and d <= 10.0:
        return glow
    return None


def status_strip():
    lamps = [
        None,                                    # 0 blank
        ((220, 30, 30), (255, 230, 80)),         # 1 red with a yellow glow
        ((220, 30, 30), None),                   # 2 red
        ((30, 80, 220), (150, 200, 255)),        # 3 blue with a light blue glow
        ((30, 80, 220), None),                   # 4 blue
        ((150, 150, 150), None),                 # 5 grey
    ]
    w, h = CELL * len(lamps), CELL
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            i, lx = divmod(x, CELL)
            lamp = lamps[i]
            if lamp is None:
                row.append((255, 255, 255))
                continue
            c = lamp_pixel(lx, y, CELL / 2, CELL / 2, lamp[0], lamp[1])
            row.append(c if c else MASK)
        rows.append(row)
    return w, h, rows


def bmp24(w, h, rows):
    stride = (w * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += b"\0" * (stride - len(line))
        data += line
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(data), 0, 0, 14 + len(info))
    return head + info + bytes(data)


def icon_image(size):
    """A camera: dark body, blue lens, small flash; RGBA rows."""
    s = size / 32.0
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            fx, fy = (x + 0.5) / s, (y + 0.5) / s
            px = (0, 0, 0, 0)
            if 3 <= fx <= 29 and 9 <= fy <= 27:
                px = (60, 64, 72, 255)
            if 8 <= fx <= 14 and 5 <= fy <= 9:
                px = (60, 64, 72, 255)
            if 22 <= fx <= 27 and 11 <= fy <= 14:
                px = (250, 240, 160, 255)
            d = math.hypot(fx - 16, fy - 18)
            if d <= 7:
                px = (200, 200, 210, 255)
            if d <= 5.5:
                k = max(0.0, 1.0 - math.hypot(fx - 14, fy - 16) / 5.0)
                px = (int(20 + 200 * k), int(90 + 150 * k), int(200 + 55 * k), 255)
            row.append(px)
        rows.append(row)
    return rows


def ico_entry(size):
    rows = icon_image(size)
    xor = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            xor += bytes((b, g, r, a))
    mask_stride = ((size + 31) // 32) * 4
    andm = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        andm += bits
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(andm), 0, 0, 0, 0)
    return info + bytes(xor) + bytes(andm)


def ico(sizes):
    images = [ico_entry(s) for s in sizes]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for s, img in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    for img in images:
        out += img
    return bytes(out)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "res")
    w, h, rows = status_strip()
    with open(os.path.join(out, "status.bmp"), "wb") as f:
        f.write(bmp24(w, h, rows))
    with open(os.path.join(out, "orvisk.ico"), "wb") as f:
        f.write(ico([32, 16]))


if __name__ == "__main__":
    main()
