#!/usr/bin/env python3
"""Draws the pictures of the printing dialogs.

Run from the res folder: python3 tools/make_print_images.py
The printer with its feed tray, the sheets as they are fed (plain, card
sheets with numbered panels, envelopes), the page icon with its "Top" tab,
and the arrow faces of the print alignment dialog. Every picture is made of
plain shapes in a few flat colours. Only the standard library is used.
"""
import os
import struct
import zlib

GLYPHS = {
    'P': ["1110", "1001", "1110", "1000", "1000"],
    'R': ["1110", "1001", "1110", "1010", "1001"],
    'I': ["111", "010", "010", "010", "111"],
    'N': ["1001", "1101", "1011", "1001", "1001"],
    'T': ["111", "010", "010", "010", "010"],
    'E': ["111", "100", "110", "100", "111"],
    'O': ["0110", "1001", "1001", "1001", "0110"],
    '1': ["010", "110", "010", "010", "111"],
    '2': ["110", "001", "010", "100", "111"],
    '3': ["110", "001", "010", "001", "110"],
    '4': ["101", "101", "111", "001", "001"],
}

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
FACE = (192, 192, 192)
GREY = (128, 128, 128)
LIGHT = (224, 224, 224)
TRAY = (48, 64, 112)
TRAY_LINE = (120, 140, 200)
GREEN = (0, 160, 64)
STAMP = (200, 0, 0)
FLAP = (150, 120, 60)
PANELS = {'1': (255, 96, 96), '2': (96, 200, 96), '3': (255, 220, 64), '4': (96, 128, 255)}
ENVELOPE = (250, 240, 210)


def write_png(path, rows):
    h = len(rows)
    w = len(rows[0])
    raw = b"".join(b"\x00" + b"".join(struct.pack("BBB", *px) for px in row) for row in rows)

    def chunk(tag, data):
        c = tag + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def canvas(w, h, colour=WHITE):
    return [[colour] * w for _ in range(h)]


def put(rows, x, y, colour):
    if 0 <= y < len(rows) and 0 <= x < len(rows[0]):
        rows[y][x] = colour


def fill(rows, x0, y0, x1, y1, colour):
    for y in range(y0, y1):
        for x in range(x0, x1):
            put(rows, x, y, colour)


def frame(rows, x0, y0, x1, y1, colour=BLACK):
    for x in range(x0, x1):
        put(rows, x, y0, colour)
        put(rows, x, y1 - 1, colour)
    for y in range(y0, y1):
        put(rows, x0, y, colour)
        put(rows, x1 - 1, y, colour)


def text(rows, x0, y0, code, scale=1, colour=BLACK):
    x = x0
    for ch in code:
        glyph = GLYPHS[ch]
        for gy, line in enumerate(glyph):
            for gx, bit in enumerate(line):
                if bit == "1":
                    fill(rows, x + gx * scale, y0 + gy * scale, x + (gx + 1) * scale, y0 + (gy + 1) * scale, colour)
        x += (len(glyph[0]) + 1) * scale


def text_width(code, scale=1):
    return sum((len(GLYPHS[c][0]) + 1) * scale for c in code) - scale


def turned(rows):
    """The picture rotated by 180 degrees."""
    return [list(reversed(r)) for r in reversed(rows)]


def printer():
    rows = canvas(185, 200)
    x0, y0, x1, y1 = 18, 66, 167, 124
    fill(rows, x0, y0, x1, y1, LIGHT)
    # Curved corners: cut each corner on a quarter circle of radius 8.
    r = 8
    for cy, cx, sy, sx in ((y0, x0, 1, 1), (y0, x1 - 1, 1, -1), (y1 - 1, x0, -1, 1), (y1 - 1, x1 - 1, -1, -1)):
        for dy in range(r):
            for dx in range(r):
                if (r - dx) ** 2 + (r - dy) ** 2 > r * r:
                    put(rows, cx + sx * dx, cy + sy * dy, WHITE)
    for x in range(x0 + r, x1 - r):
        put(rows, x, y0, BLACK)
        put(rows, x, y1 - 1, BLACK)
    for y in range(y0 + r, y1 - r):
        put(rows, x0, y, BLACK)
        put(rows, x1 - 1, y, BLACK)
    import math
    for i in range(0, 91, 3):
        a = math.radians(i)
        for cx, cy, sx, sy in ((x0 + r, y0 + r, -1, -1), (x1 - 1 - r, y0 + r, 1, -1),
                               (x0 + r, y1 - 1 - r, -1, 1), (x1 - 1 - r, y1 - 1 - r, 1, 1)):
            put(rows, int(round(cx + sx * r * math.cos(a))), int(round(cy + sy * r * math.sin(a))), BLACK)
    label = "PRINTER"
    text(rows, (185 - text_width(label, 2)) // 2, 90, label, 2, GREY)
    return rows


def tray():
    rows = canvas(84, 33, TRAY)
    for y in range(4, 33, 7):
        fill(rows, 4, y, 80, y + 1, TRAY_LINE)
    frame(rows, 0, 0, 84, 33, BLACK)
    return rows


def plain_sheet(face_down):
    rows = canvas(45, 59)
    if face_down:
        for y in range(59):
            for x in range(45):
                if (x + y) % 6 == 0:
                    rows[y][x] = GREY
    frame(rows, 0, 0, 45, 59)
    return rows


def panel(rows, x0, y0, x1, y1, code, upside_down=False):
    fill(rows, x0, y0, x1, y1, PANELS[code])
    frame(rows, x0, y0, x1, y1)
    w = x1 - x0
    h = y1 - y0
    mark = canvas(text_width(code), 5, PANELS[code])
    text(mark, 0, 0, code)
    if upside_down:
        mark = turned(mark)
    mx = x0 + (w - len(mark[0])) // 2
    my = y0 + (h - 5) // 2
    for dy, line in enumerate(mark):
        for dx, px in enumerate(line):
            put(rows, mx + dx, my + dy, px)


def card_portrait(inside):
    # The quarter-fold sheet: the upper half carries its panels upside down.
    rows = canvas(45, 59)
    if inside:
        panel(rows, 0, 0, 45, 30, '2', True)
        panel(rows, 0, 29, 45, 59, '3')
    else:
        panel(rows, 0, 0, 23, 30, '4', True)
        panel(rows, 22, 0, 45, 30, '1', True)
    frame(rows, 0, 0, 45, 59)
    return rows


def card_landscape(inside):
    rows = canvas(45, 59)
    if inside:
        panel(rows, 0, 0, 23, 59, '2')
        panel(rows, 22, 0, 45, 59, '3')
    else:
        panel(rows, 0, 0, 45, 30, '4', True)
        panel(rows, 0, 29, 45, 59, '1')
    frame(rows, 0, 0, 45, 59)
    return rows


def envelope_wide(back):
    rows = canvas(59, 45, ENVELOPE)
    frame(rows, 0, 0, 59, 45)
    if back:
        for y in range(1, 20):
            half = (20 - y) * 29 // 20
            fill(rows, 29 - half, y, 30 + half, y + 1, FLAP)
    else:
        fill(rows, 46, 4, 55, 13, STAMP)
        fill(rows, 14, 24, 40, 25, GREY)
        fill(rows, 14, 29, 40, 30, GREY)
    return rows


def envelope_tall(back, turned_round):
    # Standing: the wide envelope turned a quarter clockwise.
    wide = envelope_wide(back)
    rows = [[wide[44 - x][y] for x in range(45)] for y in range(59)]
    return turned(rows) if turned_round else rows


def page_icon():
    rows = canvas(40, 55)
    frame(rows, 0, 0, 40, 55)
    for y in range(14, 48, 6):
        fill(rows, 6, y, 34, y + 1, LIGHT)
    return rows


def top_tab(down):
    rows = canvas(20, 28, GREEN)
    frame(rows, 0, 0, 20, 28, BLACK)
    # "TOP" running along the tab, read from the bottom (up) or the top (down).
    word = canvas(text_width("TOP"), 5, GREEN)
    text(word, 0, 0, "TOP", 1, WHITE)
    upward = [[word[y][len(word[0]) - 1 - x] for y in range(5)] for x in range(len(word[0]))]
    mark = upward if not down else turned(upward)
    ox = (20 - len(mark[0])) // 2
    oy = (28 - len(mark)) // 2
    for dy, line in enumerate(mark):
        for dx, px in enumerate(line):
            put(rows, ox + dx, oy + dy, px)
    return rows


def arrow(w, h, direction, pressed):
    rows = canvas(w, h, FACE)
    colour = BLACK if not pressed else GREY
    shift = 1 if pressed else 0
    cx = w // 2 + shift
    cy = h // 2 + shift
    if direction == "reset":
        for y in range(h):
            for x in range(w):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if 9 <= d <= 20:
                    put(rows, x, y, colour)
        return rows
    size = min(w, h) // 2 - 1
    for i in range(size):
        for j in range(-i, i + 1):
            if direction == "up":
                put(rows, cx + j, cy - size // 2 + i, colour)
            elif direction == "down":
                put(rows, cx + j, cy + size // 2 - i, colour)
            elif direction == "left":
                put(rows, cx - size // 2 + i, cy + j, colour)
            elif direction == "right":
                put(rows, cx + size // 2 - i, cy + j, colour)
    return rows


def main():
    out = "images/print"
    os.makedirs(out, exist_ok=True)
    pictures = {
        "336": printer(),
        "337": tray(),
        "404": plain_sheet(False),
        "405": plain_sheet(True),
        "386": card_portrait(False),
        "387": card_portrait(True),
        "388": turned(card_portrait(False)),
        "389": turned(card_portrait(True)),
        "338": card_landscape(False),
        "339": card_landscape(True),
        "345": turned(card_landscape(False)),
        "346": turned(card_landscape(True)),
        "391": envelope_wide(False),
        "394": envelope_wide(True),
        "390": turned(envelope_wide(False)),
        "395": turned(envelope_wide(True)),
        "393": envelope_tall(False, False),
        "396": envelope_tall(True, False),
        "392": envelope_tall(False, True),
        "397": envelope_tall(True, True),
        "340": page_icon(),
        "341": top_tab(False),
        "401": top_tab(True),
    }
    for direction, name, size in (("up", "UP", (16, 16)), ("left", "LEFT", (16, 16)), ("down", "DOWN", (16, 16)),
                                  ("reset", "RESET", (16, 16)), ("right", "RIGHT", (12, 9))):
        pictures["PA_%sU" % name] = arrow(size[0], size[1], direction, False)
        pictures["PA_%sD" % name] = arrow(size[0], size[1], direction, True)
    for name, rows in pictures.items():
        write_png(os.path.join(out, name + ".png"), rows)
    with open("print_images.qrc", "w") as f:
        f.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n')
        f.write('  <!-- The pictures of the printing dialogs (tools/make_print_images.py). -->\n')
        f.write('  <qresource prefix="/res">\n')
        for name in sorted(pictures):
            f.write('    <file alias="bitmaps/%s.png">images/print/%s.png</file>\n' % (name, name))
        f.write('  </qresource>\n</RCC>\n')


if __name__ == "__main__":
    main()
