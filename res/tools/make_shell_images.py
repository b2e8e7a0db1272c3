#!/usr/bin/env python3
"""Draws the main frame's tool-bar strips and the side-panel tab pictures.

Run from the res folder: python3 tools/make_shell_images.py
Each strip holds one image per button (no separators), left to right, on
the button-face grey; each image is a small picture of what the button does
(a page for New, a folder for Open, a magnifier for zoom, aligned bars for
the align commands ...), drawn on a 16-unit grid and scaled to the button.
Only the standard library is used.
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


# --- pictures -------------------------------------------------------------
# Each picture is drawn on a 16-unit square and scaled to the button: the
# drawing commands take unit coordinates, so one drawing serves 16 and 30
# pixel buttons alike.

INK = (0, 0, 0, 255)
PAPER = (255, 255, 255, 255)
BLUE = (0, 64, 192, 255)
RED = (192, 0, 0, 255)
GREEN = (0, 128, 0, 255)
YELLOW = (240, 200, 0, 255)
GREY = (128, 128, 128, 255)


class Pen:
    def __init__(self, rows, x0, y0, w, h):
        self.rows, self.x0, self.y0 = rows, x0, y0
        self.sx, self.sy = w / 16.0, h / 16.0
        self.w, self.h = w, h

    def px(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.rows[self.y0 + y][self.x0 + x] = c

    def box(self, x1, y1, x2, y2, c):
        """Filled rectangle from unit (x1, y1) to (x2, y2)."""
        for y in range(int(y1 * self.sy), max(int(y2 * self.sy), int(y1 * self.sy) + 1)):
            for x in range(int(x1 * self.sx), max(int(x2 * self.sx), int(x1 * self.sx) + 1)):
                self.px(x, y, c)

    def line(self, x1, y1, x2, y2, c, width=1):
        ax, ay = x1 * self.sx, y1 * self.sy
        bx, by = x2 * self.sx, y2 * self.sy
        n = int(max(abs(bx - ax), abs(by - ay))) + 1
        t = max(1, int(round(width * min(self.sx, self.sy) / 1.5))) if width > 1 else 1
        for i in range(n + 1):
            x = int(ax + (bx - ax) * i / n)
            y = int(ay + (by - ay) * i / n)
            for dy in range(t):
                for dx in range(t):
                    self.px(x + dx, y + dy, c)

    def frame(self, x1, y1, x2, y2, c, fill=None):
        if fill:
            self.box(x1, y1, x2, y2, fill)
        self.line(x1, y1, x2, y1, c)
        self.line(x1, y2, x2, y2, c)
        self.line(x1, y1, x1, y2, c)
        self.line(x2, y1, x2, y2, c)

    def poly(self, points, c):
        """Filled polygon (even-odd), unit coordinates."""
        pts = [(x * self.sx, y * self.sy) for x, y in points]
        for y in range(self.h):
            yc = y + 0.5
            xs = []
            for (ax, ay), (bx, by) in zip(pts, pts[1:] + pts[:1]):
                if (ay <= yc < by) or (by <= yc < ay):
                    xs.append(ax + (yc - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(int(round(a)), int(round(b))):
                    self.px(x, y, c)

    def ring(self, cx, cy, r, c, fill=None, width=1):
        import math
        for y in range(self.h):
            for x in range(self.w):
                dx = (x + 0.5) / self.sx - cx
                dy = (y + 0.5) / self.sy - cy
                d = math.hypot(dx, dy)
                if fill and d < r:
                    self.px(x, y, fill)
                if abs(d - r) <= 0.6 * width / min(self.sx, self.sy) + 0.35:
                    self.px(x, y, c)

    def glyph(self, ch, x, y, scale, c):
        for gy, line in enumerate(FONT[ch]):
            for gx, bit in enumerate(line):
                if bit == "1":
                    for sy in range(scale):
                        for sx in range(scale):
                            self.px(int(x * self.sx) + gx * scale + sx, int(y * self.sy) + gy * scale + sy, c)


def page(p, x1=3, y1=1, x2=13, y2=15, fill=PAPER):
    p.poly([(x1, y1), (x2 - 3, y1), (x2, y1 + 3), (x2, y2), (x1, y2)], fill)
    p.line(x1, y1, x2 - 3, y1, INK); p.line(x2 - 3, y1, x2, y1 + 3, INK)
    p.line(x2, y1 + 3, x2, y2, INK); p.line(x1, y2, x2, y2, INK); p.line(x1, y1, x1, y2, INK)
    p.line(x2 - 3, y1, x2 - 3, y1 + 3, INK); p.line(x2 - 3, y1 + 3, x2, y1 + 3, INK)


def text_lines(p, x1, x2, ys, c=GREY):
    for y in ys:
        p.line(x1, y, x2, y, c)


def magnifier(p, sign):
    p.ring(6.5, 6.5, 4.5, INK, fill=PAPER, width=2)
    p.line(10, 10, 14.5, 14.5, INK, width=3)
    p.line(4.5, 6.5, 8.5, 6.5, INK, width=2)
    if sign == "+":
        p.line(6.5, 4.5, 6.5, 8.5, INK, width=2)


def squares(p, first, second, front_first=False):
    a = (first, BLUE)
    b = (second, RED)
    for (x1, y1, x2, y2), col in ([b, a] if front_first else [a, b]):
        p.frame(x1, y1, x2, y2, INK, fill=col)


def aligned_bars(p, kind):
    if kind == "L":
        p.line(2, 1, 2, 15, INK); p.box(3, 3, 12, 6, BLUE); p.box(3, 9, 8, 12, RED)
    elif kind == "R":
        p.line(14, 1, 14, 15, INK); p.box(4, 3, 13, 6, BLUE); p.box(8, 9, 13, 12, RED)
    elif kind == "T":
        p.line(1, 2, 15, 2, INK); p.box(3, 3, 6, 12, BLUE); p.box(9, 3, 12, 8, RED)
    elif kind == "B":
        p.line(1, 14, 15, 14, INK); p.box(3, 4, 6, 13, BLUE); p.box(9, 8, 12, 13, RED)
    elif kind == "CH":
        p.line(8, 1, 8, 15, INK); p.box(3, 3, 13, 6, BLUE); p.box(5, 9, 11, 12, RED)
    elif kind == "CV":
        p.line(1, 8, 15, 8, INK); p.box(3, 3, 6, 13, BLUE); p.box(9, 5, 12, 11, RED)
    elif kind == "CP":
        p.frame(1, 1, 15, 15, GREY); p.box(5, 5, 11, 11, BLUE)
        p.line(8, 1, 8, 4, INK); p.line(8, 12, 8, 15, INK); p.line(1, 8, 4, 8, INK); p.line(12, 8, 15, 8, INK)


def triangle(p, left, x, bar=None):
    if left:
        p.poly([(x + 5, 3), (x + 5, 13), (x, 8)], INK)
    else:
        p.poly([(x, 3), (x, 13), (x + 5, 8)], INK)
    if bar is not None:
        p.box(bar, 3, bar + 1.5, 13, INK)


def card(p, kind):
    if kind == "F":      # the front: a card with a picture
        p.frame(3, 1, 13, 15, INK, fill=PAPER); p.ring(8, 6, 2.5, RED, fill=YELLOW); p.box(5, 11, 11, 12, GREEN)
    elif kind == "I":    # the inside: an open card with writing
        p.frame(1, 3, 8, 14, INK, fill=PAPER); p.frame(8, 3, 15, 14, INK, fill=PAPER)
        text_lines(p, 9.5, 13.5, [6, 8, 10])
    elif kind == "B":    # the back: a card with a small mark at the foot
        p.frame(3, 1, 13, 15, INK, fill=PAPER); p.box(6.5, 11, 9.5, 13, BLUE)
    elif kind == "E":    # the envelope
        p.frame(1, 4, 15, 13, INK, fill=PAPER); p.line(1, 4, 8, 9, INK); p.line(15, 4, 8, 9, INK)


def draw(p, code):
    if code == "N":
        page(p)
    elif code == "O":
        p.poly([(1, 4), (6, 4), (7, 6), (14, 6), (14, 14), (1, 14)], YELLOW)
        p.frame(1, 6, 14, 14, INK); p.line(1, 4, 6, 4, INK); p.line(6, 4, 7, 6, INK); p.line(1, 4, 1, 6, INK)
    elif code == "S":
        p.frame(2, 2, 14, 14, INK, fill=BLUE); p.box(5, 3, 11, 7, PAPER); p.box(5, 10, 11, 14, GREY)
    elif code == "P":
        p.frame(4, 1, 12, 6, INK, fill=PAPER); p.frame(1, 6, 15, 12, INK, fill=GREY)
        p.frame(4, 10, 12, 15, INK, fill=PAPER); p.box(12, 7.5, 13.5, 9, GREEN)
    elif code == "X":
        p.line(4, 1, 11, 10, INK); p.line(12, 1, 5, 10, INK)
        p.ring(4.5, 12, 2.5, INK, width=2); p.ring(11.5, 12, 2.5, INK, width=2)
    elif code == "C":
        page(p, 1, 1, 10, 11); page(p, 6, 5, 15, 15)
    elif code == "V":
        p.frame(2, 3, 12, 15, INK, fill=(176, 128, 64, 255)); p.box(5, 1, 9, 4, GREY)
        page(p, 7, 6, 15, 15)
    elif code == "U":     # undo: an arrow turning back
        p.ring(9, 9, 4.5, INK, width=2); p.box(9, 9, 16, 16, FACE); p.box(1, 9, 16, 16, FACE)
        p.box(9, 9, 14, 14, FACE)
        p.poly([(1, 9), (8, 9), (4.5, 13)], INK)
    elif code == "BOLD":
        p.glyph("B", 3, 1, max(1, p.w // 8), INK)
    elif code == "ITALIC":
        p.line(7, 3, 5, 13, INK, width=2); p.line(5, 3, 11, 3, INK); p.line(3, 13, 9, 13, INK)
    elif code == "UNDER":
        p.glyph("U", 4, 1, max(1, p.w // 10), INK); p.line(2, 14, 14, 14, INK, width=2)
    elif code == "FX":    # text effects: a letter with a sparkle
        p.poly([(2, 14), (6, 2), (8, 2), (12, 14), (10, 14), (7, 5), (4, 14)], BLUE)
        p.line(13, 1, 13, 7, YELLOW); p.line(10, 4, 16, 4, YELLOW)
    elif code in ("ALEFT", "ACENTER", "ARIGHT"):
        for i, (y, n) in enumerate([(3, 12), (6, 8), (9, 12), (12, 6)]):
            x = 2 if code == "ALEFT" else (14 - n if code == "ARIGHT" else 8 - n / 2)
            p.line(x, y, x + n, y, INK, width=2)
    elif code == "HELP":
        p.ring(8, 8, 6.5, BLUE, fill=PAPER, width=2); p.glyph("?", 5.5, 4, max(1, p.w // 12), BLUE)
    elif code in ("Z+", "Z-"):
        magnifier(p, code[1])
    elif code == "T":     # text: a framed block with a letter
        p.frame(1, 1, 15, 15, GREY, fill=PAPER); p.glyph("T", 3.5, 3, max(1, p.w // 10), INK)
    elif code == "ST":    # shaped text: letters along an arch
        p.ring(8, 16, 11, BLUE, width=3); p.box(0, 14, 16, 16, FACE)
        p.glyph("A", 5.5, 7, max(1, p.w // 16), INK)
    elif code == "VERSE":  # a verse: lines of writing in a frame
        p.frame(2, 1, 14, 15, INK, fill=PAPER); text_lines(p, 4, 12, [4, 6.5, 9, 11.5], BLUE)
    elif code == "SY":    # a symbol: a star
        p.poly([(8, 1), (10, 6), (15, 6), (11, 9.5), (12.5, 15), (8, 11.5), (3.5, 15), (5, 9.5), (1, 6), (6, 6)], YELLOW)
    elif code == "SE":    # selection: an arrow pointer
        p.poly([(4, 1), (4, 13), (7, 10), (9, 15), (11, 14), (9, 9), (13, 9)], INK)
    elif code == "AL":
        aligned_bars(p, "L")
    elif code == "NV":    # order: stacked squares
        squares(p, (1, 1, 10, 10), (6, 6, 15, 15))
    elif code == "SELT":  # select text: a pointer on a letter
        p.glyph("T", 1, 1, max(1, p.w // 10), GREY); p.poly([(8, 5), (8, 15), (10.5, 12.5), (12, 16), (13.5, 15), (12, 11.5), (15, 11.5)], INK)
    elif code == "SELA":  # select all: a dashed frame round two shapes
        for i in range(1, 15, 3):
            p.line(i, 1, i + 1.5, 1, INK); p.line(i, 15, i + 1.5, 15, INK); p.line(1, i, 1, i + 1.5, INK); p.line(15, i, 15, i + 1.5, INK)
        p.box(3, 3, 8, 8, BLUE); p.box(9, 9, 13, 13, RED)
    elif code == "GROUP":
        p.frame(1, 1, 15, 15, INK); p.box(3, 3, 8, 8, BLUE); p.box(8, 8, 13, 13, RED)
    elif code == "UNGROUP":
        p.box(1, 1, 7, 7, BLUE); p.box(9, 9, 15, 15, RED); p.line(9, 1, 15, 7, INK); p.line(1, 9, 7, 15, INK)
    elif code.startswith("AL_"):
        aligned_bars(p, code[3:])
    elif code == "FORWARD":
        squares(p, (1, 1, 10, 10), (6, 6, 15, 15), front_first=True)
    elif code == "BACK":
        squares(p, (1, 1, 10, 10), (6, 6, 15, 15))
        p.box(2, 2, 9, 9, BLUE)
    elif code == "FIRST":
        triangle(p, True, 6, bar=3)
    elif code == "PREV":
        triangle(p, True, 5)
    elif code == "NEXT":
        triangle(p, False, 6)
    elif code == "LAST":
        triangle(p, False, 5, bar=11.5)
    elif code == "GOTO":  # go to a page: an arrow into a page
        page(p, 6, 1, 15, 15); p.line(1, 8, 9, 8, GREEN, width=2); p.poly([(8, 5), (12, 8), (8, 11)], GREEN)
    elif code == "ADD":
        page(p); p.line(5, 9, 11, 9, GREEN, width=3); p.line(8, 6, 8, 12, GREEN, width=3)
    elif code == "DELETE":
        page(p); p.line(5, 6, 11, 12, RED, width=3); p.line(11, 6, 5, 12, RED, width=3)
    elif code.startswith("CARD_"):
        card(p, code[5:])
    elif code == "CLIPART":
        p.frame(2, 2, 14, 14, INK, fill=PAPER); p.ring(6, 6, 2, YELLOW, fill=YELLOW); p.poly([(3, 13), (7, 8), (10, 11), (12, 9), (14, 13)], GREEN)
    elif code == "CARDS":
        p.frame(4, 1, 14, 13, INK, fill=PAPER); p.frame(2, 3, 12, 15, INK, fill=PAPER); p.ring(7, 9, 2.5, RED, fill=RED)
    else:
        raise KeyError(code)


def strip(path, size, codes, tints):
    w, h = size
    rows = canvas(w * len(codes), h)
    for i, code in enumerate(codes):
        if not code:
            continue
        tile(rows, i * w, 0, w, h, tints[i % len(tints)])
        # The picture keeps a one-pixel margin inside its tile.
        side = min(w, h) - 2
        draw(Pen(rows, i * w + (w - side) // 2, (h - side) // 2, side, side), code)
    write_png(path, rows)


TINTS = [(232, 232, 232, 255)]


def tab(path, w, h, code, down):
    rows = canvas(w, h)
    tile(rows, 0, 0, w, h, (255, 255, 192, 255) if down else (232, 232, 232, 255))
    side = min(w, h) - 4
    draw(Pen(rows, (w - side) // 2, (h - side) // 2, side, side), code)
    if not down:
        # The tab not chosen shows its picture faded to greys.
        for y in range(h):
            for x in range(w):
                r, g, b, a = rows[y][x]
                v = (r + g + b) // 3
                rows[y][x] = ((v + 2 * 192) // 3, (v + 2 * 192) // 3, (v + 2 * 192) // 3, a)
    write_png(path, rows)


def main():
    out = "images/shell"
    os.makedirs(out, exist_ok=True)
    bitmaps = {
        # format bar: New, Open, Save, Print, Cut, Copy, Paste, Undo, three
        # images for the places the combo boxes and the colour button cover,
        # Bold, Italics, Underline, Text Effects, Left, Center, Right, Help
        199: ((16, 15), ["N", "O", "S", "P", "X", "C", "V", "U", "", "", "",
                         "BOLD", "ITALIC", "UNDER", "FX", "ALEFT", "ACENTER", "ARIGHT", "HELP"]),
        131: ((30, 30), ["Z+", "Z-", "T", "ST", "VERSE", "SY", "SE", "AL", "NV"]),
        204: ((32, 32), ["CARD_F", "CARD_I", "CARD_B", "CARD_E"]),
        344: ((32, 32), ["CARD_F", "CARD_I", "CARD_B", "CARD_E"]),
        235: ((30, 30), ["SELT", "SELA", "GROUP", "UNGROUP"]),
        236: ((30, 30), ["AL_L", "AL_R", "AL_T", "AL_B", "AL_CH", "AL_CV", "AL_CP"]),
        237: ((30, 30), ["FORWARD", "BACK"]),
        238: ((30, 30), ["Z+", "Z-"]),
        205: ((30, 30), ["FIRST", "PREV", "NEXT", "LAST", "GOTO", "ADD", "DELETE"]),
    }
    for number, (size, codes) in bitmaps.items():
        strip(f"{out}/{number}.png", size, codes, TINTS)
    tab(f"{out}/CLIPARTUP.png", 22, 20, "CLIPART", False)
    tab(f"{out}/CLIPARTDOWN.png", 22, 20, "CLIPART", True)
    tab(f"{out}/PAPERUP.png", 26, 19, "CARDS", False)
    tab(f"{out}/PAPERDOWN.png", 26, 19, "CARDS", True)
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
