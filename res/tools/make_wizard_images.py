#!/usr/bin/env python3
"""Draws the pictures of the new-card wizard and the card rack as PNG files.

Run from the res folder: python3 tools/make_wizard_images.py
Simple flat drawings of cards, sheets and folds; only the standard library
is used.
"""
import os
import struct
import zlib

FACE = (192, 192, 192)
WHITE = (255, 255, 255)
INK = (0, 0, 128)
LINE = (96, 96, 96)
RED = (200, 40, 40)
GREEN = (40, 150, 60)
GOLD = (230, 180, 30)
SKY = (70, 130, 210)


def write_png(path, px):
    h = len(px)
    w = len(px[0])
    raw = b"".join(b"\x00" + b"".join(struct.pack("BBB", *p) for p in row) for row in px)

    def chunk(tag, data):
        c = tag + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


class Pic:
    def __init__(self, w, h, bg=FACE):
        self.w, self.h = w, h
        self.px = [[bg] * w for _ in range(h)]

    def fill(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.px[y][x] = c

    def frame(self, x0, y0, x1, y1, c=LINE):
        self.fill(x0, y0, x1, y0 + 1, c)
        self.fill(x0, y1 - 1, x1, y1, c)
        self.fill(x0, y0, x0 + 1, y1, c)
        self.fill(x1 - 1, y0, x1, y1, c)

    def card(self, x0, y0, x1, y1, art=None):
        self.fill(x0 + 3, y0 + 3, x1 + 3, y1 + 3, LINE)  # shadow
        self.fill(x0, y0, x1, y1, WHITE)
        self.frame(x0, y0, x1, y1)
        if art:
            w, h = x1 - x0, y1 - y0
            self.fill(x0 + w // 5, y0 + h // 6, x1 - w // 5, y0 + h // 2, art)
            for i in range(3):
                yy = y0 + h // 2 + 8 + i * max(4, h // 10)
                self.fill(x0 + w // 5, yy, x1 - w // 5 - i * 4, yy + 2, LINE)

    def dashed_v(self, x, y0, y1):
        for y in range(y0, y1, 6):
            self.fill(x, y, x + 1, min(y + 3, y1), RED)

    def dashed_h(self, y, x0, x1):
        for x in range(x0, x1, 6):
            self.fill(x, y, min(x + 3, x1), y + 1, RED)

    def arrow(self, left):
        cx, cy = self.w // 2, self.h // 2
        for i in range(8):
            x = cx - 4 + i if left else cx + 4 - i
            self.fill(x, cy - i, x + 1, cy + i + 1, INK)
        if left:
            self.fill(cx + 3, cy - 3, cx + 10, cy + 4, INK)
        else:
            self.fill(cx - 10, cy - 3, cx - 3, cy + 4, INK)


def ready_made():
    p = Pic(165, 198)
    p.card(20, 40, 90, 130, RED)
    p.card(50, 25, 120, 115, GREEN)
    p.card(80, 60, 150, 150, SKY)
    p.fill(20, 170, 145, 174, INK)
    return p


def construct():
    p = Pic(165, 198)
    p.card(35, 30, 130, 160)
    for i in range(40):  # a pencil across the card
        p.fill(60 + i * 2, 130 - i * 2, 66 + i * 2, 136 - i * 2, GOLD)
    p.fill(56, 134, 62, 140, INK)
    return p


def open_card():
    p = Pic(180, 56)
    p.fill(20, 14, 70, 48, GOLD)
    p.fill(20, 10, 40, 14, GOLD)
    p.card(48, 6, 76, 42, SKY)
    p.fill(90, 24, 165, 28, INK)
    return p


def fold(landscape, quarter, stock=False, printed=False):
    p = Pic(100, 100)
    if landscape:
        x0, y0, x1, y1 = 10, 22, 90, 78
    else:
        x0, y0, x1, y1 = 22, 10, 78, 90
    p.card(x0, y0, x1, y1, GREEN if printed else None)
    if stock:
        p.fill(x0 + 6, y0 + 6, x1 - 6, y1 - 6, (235, 225, 200))
    if quarter or not landscape:
        p.dashed_h((y0 + y1) // 2, x0, x1)
    if quarter or landscape:
        p.dashed_v((x0 + x1) // 2, y0, y1)
    return p


def new_project(down):
    p = Pic(60, 40, (160, 160, 160) if down else FACE)
    p.card(20, 6, 40, 32, GOLD)
    return p


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "images", "wizard")
    os.makedirs(out, exist_ok=True)
    pictures = {
        "TEMPLATEBITMAPUP": ready_made(),
        "CREATECARDBITMAPUP": construct(),
        "OPENCARDUP": open_card(),
        "FFPORT": fold(False, True),
        "FFLAND": fold(True, True),
        "TRADITIONALPORT": fold(False, False),
        "TRADITIONALLAND": fold(True, False),
        "BLANKPAPER": fold(False, False, stock=True),
        "PREPRINTED": fold(False, False, printed=True),
        "NEWPROJUP": new_project(False),
        "NEWPROJDOWN": new_project(True),
    }
    prev = Pic(28, 26)
    prev.arrow(True)
    nxt = Pic(28, 26)
    nxt.arrow(False)
    pictures["PREVUP"] = prev
    pictures["NEXTUP"] = nxt
    for name, pic in pictures.items():
        write_png(os.path.join(out, name + ".png"), pic.px)
    with open(os.path.join(here, "..", "wizard_images.qrc"), "w") as f:
        f.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n')
        f.write("  <!-- The new-card wizard's and the card rack's pictures"
                " (tools/make_wizard_images.py). -->\n")
        f.write('  <qresource prefix="/res">\n')
        for name in sorted(pictures):
            f.write('    <file alias="bitmaps/%s.png">images/wizard/%s.png</file>\n' % (name, name))
        f.write("  </qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
