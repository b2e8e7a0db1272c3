#!/usr/bin/env python3
"""Draws the pictures of the text editor's writing-tool buttons as PNG files.

Run from the res folder: python3 tools/make_writing_images.py
Each is 32 by 32 on the button face's grey: Spell (a page of lines with a
check mark), Synonyms (two equal pages), Antonyms (two arrows apart) and
Rhymes (two notes).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_images import write_png  # noqa: E402

FACE = (192, 192, 192, 255)
INK = (0, 0, 0, 255)
PAPER = (255, 255, 255, 255)
RED = (200, 0, 0, 255)
GREEN = (0, 128, 0, 255)
BLUE = (0, 0, 160, 255)


class Picture:
    def __init__(self):
        self.px = [[FACE] * 32 for _ in range(32)]

    def set(self, x, y, c):
        if 0 <= x < 32 and 0 <= y < 32:
            self.px[y][x] = c

    def fill(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.set(x, y0, c)
            self.set(x, y1, c)
        for y in range(y0, y1 + 1):
            self.set(x0, y, c)
            self.set(x1, y, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            x = round(x0 + (x1 - x0) * i / n)
            y = round(y0 + (y1 - y0) * i / n)
            for d in range(width):
                self.set(x, y + d, c)

    def page(self, x0, y0, x1, y1, lines):
        self.fill(x0, y0, x1, y1, PAPER)
        self.frame(x0, y0, x1, y1, INK)
        for i, y in enumerate(range(y0 + 3, y1 - 1, 3)):
            if i < lines:
                self.line(x0 + 2, y, x1 - 2 - (i % 2) * 3, y, BLUE)


def spell():
    p = Picture()
    p.page(4, 3, 21, 28, 7)
    p.line(13, 18, 18, 25, GREEN, 2)
    p.line(18, 25, 29, 8, GREEN, 2)
    return p.px


def synonym():
    p = Picture()
    p.page(2, 6, 13, 25, 6)
    p.page(18, 6, 29, 25, 6)
    p.fill(14, 13, 17, 14, RED)
    p.fill(14, 17, 17, 18, RED)
    return p.px


def antonym():
    p = Picture()
    p.fill(3, 15, 13, 16, RED)
    p.fill(18, 15, 28, 16, GREEN)
    for s in range(5):
        p.line(3 + s, 15 - s, 3 + s, 16 + s, RED)
        p.line(28 - s, 15 - s, 28 - s, 16 + s, GREEN)
    p.fill(15, 6, 16, 25, INK)
    return p.px


def rhyme():
    p = Picture()
    for (x, y) in ((5, 22), (19, 19)):
        p.fill(x, y, x + 5, y + 3, INK)
        p.fill(x + 1, y - 1, x + 4, y + 4, INK)
        p.fill(x + 5, y - 14, x + 6, y + 1, INK)
    p.line(11, 8, 25, 5, INK, 3)
    return p.px


def main():
    out = os.path.join(os.path.dirname(__file__), "..", "images", "writing")
    os.makedirs(out, exist_ok=True)
    for name, draw in (("SPELLUP", spell), ("SYNONYMUP", synonym), ("ANTONYMUP", antonym), ("RHYMEUP", rhyme)):
        write_png(os.path.join(out, name + ".png"), draw())


if __name__ == "__main__":
    main()
