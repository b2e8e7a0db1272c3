#!/usr/bin/env python3
"""Draws the about box picture (bitmap 203, 356 x 353).

Run from the res folder: python3 tools/make_about_image.py
A deep blue card face with a lighter inner panel, a folded-card emblem and
the program's name in block letters. Only the standard library is used.
The top-left pixel is the border colour, so a test can find the picture.
"""
import os
import struct
import zlib

W, H = 356, 353
BORDER = (24, 48, 112)
PANEL_TOP = (236, 240, 250)
PANEL_BOTTOM = (196, 212, 240)
INK = (24, 48, 112)
GOLD = (214, 160, 40)
CARD = (255, 252, 244)

FONT = {
    'V': ["10001", "10001", "10001", "10001", "01010", "01010", "00100"],
    'E': ["11111", "10000", "11110", "10000", "10000", "10000", "11111"],
    'L': ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    'U': ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    'M': ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    'O': ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    'R': ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    '2': ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    '.': ["00000", "00000", "00000", "00000", "00000", "00000", "00100"],
    '0': ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    ' ': ["00000"] * 7,
}


def write_png(path, rows):
    raw = b"".join(b"\x00" + b"".join(struct.pack("BBB", *px) for px in row) for row in rows)

    def chunk(tag, data):
        c = tag + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t + 0.5) for i in range(3))


def text(rows, s, x0, y0, scale, colour):
    x = x0
    for ch in s:
        glyph = FONT[ch]
        for gy, line in enumerate(glyph):
            for gx, bit in enumerate(line):
                if bit == "1":
                    for dy in range(scale):
                        for dx in range(scale):
                            rows[y0 + gy * scale + dy][x + gx * scale + dx] = colour
        x += 6 * scale


def text_width(s, scale):
    return len(s) * 6 * scale - scale


def main():
    rows = [[BORDER] * W for _ in range(H)]
    for y in range(12, H - 12):
        shade = mix(PANEL_TOP, PANEL_BOTTOM, (y - 12) / (H - 24))
        for x in range(12, W - 12):
            rows[y][x] = shade
    # A thin gold rule inside the panel.
    for x in range(20, W - 20):
        rows[20][x] = GOLD
        rows[H - 21][x] = GOLD
    for y in range(20, H - 20):
        rows[y][20] = GOLD
        rows[y][W - 21] = GOLD
    # The folded card: a front panel and the inside behind it.
    cx, top = W // 2, 60
    for y in range(top, top + 120):
        for x in range(cx - 70, cx):
            rows[y][x] = mix(CARD, PANEL_BOTTOM, 0.35)
        lean = (y - top) // 6
        for x in range(cx, cx + 60 - lean):
            rows[y][x] = CARD
    for y in range(top, top + 120):
        rows[y][cx] = INK
    # A heart on the front.
    hx, hy = cx + 28, top + 55
    for y in range(-28, 24):
        for x in range(-22, 23):
            fx, fy = x / 18.0, -y / 18.0
            if (fx * fx + fy * fy - 1) ** 3 - fx * fx * fy ** 3 <= 0:
                if 0 <= hy + y < H and 0 <= hx + x < W:
                    rows[hy + y][hx + x] = (196, 40, 72)
    name = "VELLUMORE"
    text(rows, name, (W - text_width(name, 5)) // 2, 210, 5, INK)
    version = "2.0"
    text(rows, version, (W - text_width(version, 4)) // 2, 268, 4, GOLD)
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "images", "about", "203.png")
    write_png(out, rows)


if __name__ == "__main__":
    main()
