#!/usr/bin/env python3
"""Draws the main frame's tool-bar strips and the side-panel tab pictures.

Run from the res folder: python3 tools/make_shell_images.py
Each strip holds one image per button (no separators), left to right, on
the button-face grey; each image is a dark letter code on a coloured tile,
simple enough to read at 16 pixels. Only the standard library is used.
"""
import os
import struct
import zlib

FONT = {
    'A': ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    'B': ["11110", "10001", "11110", "10001", "10001", "10001", "11110"],
    'C': ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    'D': ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    'E': ["11111", "10000", "11110", "10000", "10000", "10000", "11111"],
    'F': ["11111", "10000", "11110", "10000", "10000", "10000", "10000"],
    'G': ["01111", "10000", "10000", "10011", "10001", "10001", "01111"],
    'H': ["10001", "10001", "11111", "10001", "10001", "10001", "10001"],
    'I': ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    'J': ["00111", "00010", "00010", "00010", "10010", "10010", "01100"],
    'L': ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    'M': ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    'N': ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    'O': ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    'P': ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    'R': ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    'S': ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    'T': ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    'U': ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    'V': ["10001", "10001", "10001", "10001", "01010", "01010", "00100"],
    'X': ["10001", "01010", "00100", "00100", "00100", "01010", "10001"],
    'Z': ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    '+': ["00000", "00100", "00100", "11111", "00100", "00100", "00000"],
    '-': ["00000", "00000", "00000", "11111", "00000", "00000", "00000"],
    '?': ["01110", "10001", "00001", "00110", "00100", "00000", "00100"],
    '<': ["00010", "00100", "01000", "10000", "01000", "00100", "00010"],
    '>': ["01000", "00100", "00010", "00001", "00010", "00100", "01000"],
    'Y': ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    '1': ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
}

FACE = (192, 192, 192, 255)
DARK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)
SHADOW = (128, 128, 128, 255)


def write_png(path, rows):
    h = len(rows)
    w = len(rows[0])
    raw = b"".join(b"\x00" + b"".join(struct.pack("BBBB", *px) for px in row) for row in rows)

    def chunk(tag, data):
        c = tag + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def canvas(w, h, colour=FACE):
    return [[colour] * w for _ in range(h)]


def text(rows, x0, y0, code, scale, colour=DARK):
    x = x0
    for ch in code:
        glyph = FONT[ch]
        for gy, line in enumerate(glyph):
            for gx, bit in enumerate(line):
                if bit != "1":
                    continue
                for sy in range(scale):
                    for sx in range(scale):
                        px, py = x + gx * scale + sx, y0 + gy * scale + sy
                        if 0 <= py < len(rows) and 0 <= px < len(rows[0]):
                            rows[py][px] = colour
        x += 6 * scale


def tile(rows, x0, y0, w, h, colour):
    for y in range(y0 + 1, y0 + h - 1):
        for x in range(x0 + 1, x0 + w - 1):
            rows[y][x] = colour


def strip(path, size, codes, tints):
    w, h = size
    rows = canvas(w * len(codes), h)
    for i, code in enumerate(codes):
        if not code:
            continue
        tile(rows, i * w, 0, w, h, tints[i % len(tints)])
        scale = 1 if w < 24 else 2
        tw = (6 * len(code) - 1) * scale
        th = 7 * scale
        if tw > w - 2:
            scale = 1
            tw = 6 * len(code) - 1
            th = 7
        text(rows, i * w + (w - tw) // 2, (h - th) // 2, code, scale)
    write_png(path, rows)


TINTS = [(255, 255, 192, 255), (192, 224, 255, 255), (208, 255, 208, 255), (255, 216, 232, 255)]


def tab(path, w, h, code, down):
    rows = canvas(w, h)
    tile(rows, 0, 0, w, h, (255, 255, 192, 255) if down else (232, 232, 232, 255))
    text(rows, (w - (6 * len(code) - 1)) // 2, (h - 7) // 2, code, 1, DARK if down else SHADOW)
    write_png(path, rows)


def main():
    out = "images/shell"
    os.makedirs(out, exist_ok=True)
    bitmaps = {
        # format bar: New, Open, Save, Print, Cut, Copy, Paste, Undo, three
        # images for the places the combo boxes and the colour button cover,
        # Bold, Italics, Underline, Text Effects, Left, Center, Right, Help
        199: ((16, 15), ["N", "O", "S", "P", "X", "C", "V", "U", "", "", "",
                         "B", "I", "U", "FX", "L", "C", "R", "?"]),
        131: ((30, 30), ["Z+", "Z-", "T", "ST", "V", "SY", "SE", "AL", "NV"]),
        204: ((32, 32), ["F", "I", "B", "E"]),
        344: ((32, 32), ["F", "I", "B", "E"]),
        235: ((30, 30), ["ST", "SA", "G", "UG"]),
        236: ((30, 30), ["L", "R", "T", "B", "CH", "CV", "CP"]),
        237: ((30, 30), ["BF", "SB"]),
        238: ((30, 30), ["Z+", "Z-"]),
        205: ((30, 30), ["<<", "<", ">", ">>", "G", "A", "D"]),
    }
    for number, (size, codes) in bitmaps.items():
        strip(f"{out}/{number}.png", size, codes, TINTS)
    tab(f"{out}/CLIPARTUP.png", 22, 20, "CA", False)
    tab(f"{out}/CLIPARTDOWN.png", 22, 20, "CA", True)
    tab(f"{out}/PAPERUP.png", 26, 19, "CD", False)
    tab(f"{out}/PAPERDOWN.png", 26, 19, "CD", True)
    names = sorted(os.listdir(out))
    with open("shell_images.qrc", "w") as f:
        f.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n')
        f.write("  <!-- The main frame's bar strips and side-panel tabs (tools/make_shell_images.py). -->\n")
        f.write('  <qresource prefix="/res">\n')
        for n in names:
            f.write(f'    <file alias="bitmaps/{n}">images/shell/{n}</file>\n')
        f.write("  </qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
