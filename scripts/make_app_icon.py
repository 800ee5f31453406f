#!/usr/bin/env python3
"""Draws the app icon (assets/images/icon.png): a 256 px brand-navy tile with a light
emblem, a ring around an open book. Plain Python, so it needs nothing beyond the standard
library; each pixel is 4x4 supersampled for smooth edges."""
import math
import pathlib
import struct
import zlib

SIZE = 256
NAVY = (0x07, 0x1C, 0x3C)
LIGHT = (0xE8, 0xF1, 0xFF)
GOLD = (0xF2, 0xC1, 0x4E)


def inside_tile(x, y):
    # Rounded square, radius 48.
    r = 48
    cx = min(max(x, r), SIZE - r)
    cy = min(max(y, r), SIZE - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def emblem(x, y):
    dx, dy = x - 128, y - 128
    d = math.hypot(dx, dy)
    if 88 <= d <= 100:
        return LIGHT
    # Open book: two pages tilted up from the spine.
    if -56 <= dx <= 56 and abs(dx) >= 4:
        top = 96 + abs(dx) * -0.25 + 14
        bottom = top + 54
        if top <= y <= bottom:
            return LIGHT
    # A gold spark above the book.
    sx, sy = x - 128, y - 82
    if abs(sx) + abs(sy) * 0.5 <= 9 or abs(sx) * 0.5 + abs(sy) <= 9:
        return GOLD
    return None


def pixel(px, py):
    acc = [0, 0, 0, 0]
    n = 4
    for i in range(n):
        for j in range(n):
            x = px + (i + 0.5) / n
            y = py + (j + 0.5) / n
            if not inside_tile(x, y):
                continue
            colour = emblem(x, y) or NAVY
            for k in range(3):
                acc[k] += colour[k]
            acc[3] += 255
    count = n * n
    alpha = acc[3] // count
    if alpha == 0:
        return (0, 0, 0, 0)
    covered = acc[3] // 255
    return (acc[0] // covered, acc[1] // covered, acc[2] // covered, alpha)


def png(rows):
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    out = pathlib.Path(__file__).resolve().parent.parent / "assets" / "images" / "icon.png"
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_bytes(png(rows))


if __name__ == "__main__":
    main()
