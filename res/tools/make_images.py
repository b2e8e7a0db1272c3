#!/usr/bin/env python3
"""Draws the program's own cursors and small bitmaps as PNG files.

Run from the res folder: python3 tools/make_images.py
Cursors are 32 by 32: black strokes with a white rim on transparency, so
they show on any background. Only the standard library is used.
"""
import math
import os
import struct
import zlib

T, B, W = 0, 1, 2


def write_png(path, rows):
    h = len(rows)
    w = len(rows[0])
    raw = b""
    for row in rows:
        raw += b"\x00" + b"".join(struct.pack("BBBB", *px) for px in row)

    def chunk(tag, data):
        c = tag + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


class Canvas:
    def __init__(self, w=32, h=32):
        self.w, self.h = w, h
        self.px = [[T] * w for _ in range(h)]

    def set(self, x, y, v=B):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = v

    def line(self, x0, y0, x1, y1, v=B):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.set(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), v)

    def rect(self, x0, y0, x1, y1, v=B, dash=0):
        pts = []
        for x in range(x0, x1 + 1):
            pts += [(x, y0), (x, y1)]
        for y in range(y0, y1 + 1):
            pts += [(x0, y), (x1, y)]
        for (x, y) in pts:
            if dash and ((x + y) // dash) % 2:
                continue
            self.set(x, y, v)

    def fill(self, x0, y0, x1, y1, v=B):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, v)

    def ring(self, cx, cy, r, v=B, a0=0.0, a1=360.0):
        steps = 200
        for i in range(steps + 1):
            a = math.radians(a0 + (a1 - a0) * i / steps)
            self.set(round(cx + r * math.cos(a)), round(cy - r * math.sin(a)), v)

    def arrow_head(self, x, y, dx, dy, size=4):
        # A filled triangle pointing along (dx, dy) with its tip at (x, y).
        for s in range(size + 1):
            bx, by = x - dx * s, y - dy * s
            px, py = -dy, dx
            for t in range(-s, s + 1):
                self.set(bx + px * t, by + py * t)

    def rim(self):
        # A white rim around every black pixel keeps the cursor visible on
        # dark paper and on black lines alike.
        out = [row[:] for row in self.px]
        for y in range(self.h):
            for x in range(self.w):
                if self.px[y][x] != T:
                    continue
                for dy in (-1, 0, 1):
                    for dx in (-1, 0, 1):
                        yy, xx = y + dy, x + dx
                        if 0 <= yy < self.h and 0 <= xx < self.w and self.px[yy][xx] == B:
                            out[y][x] = W
        self.px = out

    def rows(self):
        colours = {T: (0, 0, 0, 0), B: (0, 0, 0, 255), W: (255, 255, 255, 255)}
        return [[colours[v] for v in row] for row in self.px]


def arrow(c, x=0, y=0):
    # The ordinary pointer with its tip at (x, y).
    for i in range(12):
        c.line(x, y + i, x + i * 7 // 11, y + i)
    c.line(x + 3, y + 9, x + 7, y + 16)
    c.line(x + 4, y + 9, x + 8, y + 16)


def rotate():
    c = Canvas()
    c.ring(16, 16, 9, a0=-40, a1=220)
    c.ring(16, 16, 8, a0=-40, a1=220)
    c.arrow_head(24, 13, 0, 1, 4)  # tip at the hot spot (24, 13)
    c.rim()
    return c


def vertex():
    c = Canvas()
    c.ring(15, 15, 4)
    c.ring(15, 15, 5)
    c.set(15, 15)
    c.rim()
    return c


def guide_vert():
    c = Canvas()
    c.line(14, 6, 14, 24)
    c.line(16, 6, 16, 24)
    c.line(5, 15, 25, 15)
    c.arrow_head(4, 15, -1, 0, 3)
    c.arrow_head(26, 15, 1, 0, 3)
    c.rim()
    return c


def guide_horz():
    c = Canvas()
    c.line(6, 14, 24, 14)
    c.line(6, 16, 24, 16)
    c.line(15, 5, 15, 25)
    c.arrow_head(15, 4, 0, -1, 3)
    c.arrow_head(15, 26, 0, 1, 3)
    c.rim()
    return c


def place():
    c = Canvas()
    arrow(c, 0, 0)
    c.line(21, 12, 21, 28)
    c.line(13, 20, 29, 20)
    c.arrow_head(21, 11, 0, -1, 2)
    c.arrow_head(21, 29, 0, 1, 2)
    c.arrow_head(12, 20, -1, 0, 2)
    c.arrow_head(30, 20, 1, 0, 2)
    c.rim()
    return c


def drag_art():
    c = Canvas()
    arrow(c, 12, 11)
    c.rect(2, 2, 22, 20, dash=2)
    c.ring(8, 8, 2)
    c.line(4, 17, 9, 12)
    c.line(9, 12, 12, 15)
    c.rim()
    return c


def drag_paper():
    c = Canvas()
    c.rect(4, 2, 20, 24)
    c.line(16, 2, 20, 6)
    c.line(16, 2, 16, 6)
    c.line(16, 6, 20, 6)
    for y in (10, 13, 16, 19):
        c.line(7, y, 17, y)
    arrow(c, 14, 8)
    c.rim()
    return c


def icon():
    # The program icon: a folded card with a heart.
    c = Canvas()
    c.rect(6, 3, 26, 28)
    c.line(16, 3, 16, 28)
    for y in range(10, 20):
        for x in range(7, 26):
            dx, dy = (x - 16) / 7.0, (y - 13) / 6.0
            if (dx * dx + dy * dy - 1) ** 3 - dx * dx * dy * dy * dy < 0:
                c.set(x, y)
    rows = []
    for row in c.px:
        rows.append([(255, 255, 255, 255) if v == T else (200, 30, 60, 255) for v in row])
    return rows


def go_back():
    # The wizard's "Go Back" picture: a left arrow on a button face.
    rows = [[(192, 192, 192, 255)] * 32 for _ in range(32)]
    c = Canvas()
    for y in range(12, 21):
        c.line(12, y, 26, y)
    c.arrow_head(4, 16, -1, 0, 8)
    for y in range(32):
        for x in range(32):
            if c.px[y][x] == B:
                rows[y][x] = (0, 0, 128, 255)
    return rows


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "images")
    cursors = {103: rotate, 331: vertex, 175: guide_vert, 176: guide_horz, 177: place,
               1020: drag_art, 1021: drag_paper}
    for rid, draw in cursors.items():
        write_png(os.path.join(out, "cursors", "%d.png" % rid), draw().rows())
    write_png(os.path.join(out, "icons", "128.png"), icon())
    os.makedirs(os.path.join(out, "bitmaps"), exist_ok=True)
    write_png(os.path.join(out, "bitmaps", "GOBACKUP.png"), go_back())


if __name__ == "__main__":
    main()
