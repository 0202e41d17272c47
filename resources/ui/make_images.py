#!/usr/bin/env python3
"""Draws the application's bitmaps and icons as XPM files beside this script, and the menu
entry's icon as PNG files in resources/icons.

The images are plain geometry (gradients, discs, rings, strokes and a 5x7 pixel font), so
they can be remade at any time with: python3 resources/ui/make_images.py
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

GLYPHS = {
    "?": ["01110", "10001", "00001", "00110", "00100", "00000", "00100"],
    "i": ["00100", "00000", "01100", "00100", "00100", "00100", "01110"],
}


class Image:
    def __init__(self, w, h, fill=None):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def set(self, x, y, rgb):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = rgb

    def rect(self, x0, y0, x1, y1, rgb):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.set(x, y, rgb)

    def disc(self, cx, cy, r, rgb, inner=0.0):
        for y in range(self.h):
            for x in range(self.w):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if inner <= d <= r:
                    self.set(x, y, rgb)

    def stroke(self, x0, y0, x1, y1, width, rgb):
        for y in range(self.h):
            for x in range(self.w):
                px, py = x + 0.5, y + 0.5
                dx, dy = x1 - x0, y1 - y0
                t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy)))
                if math.hypot(px - (x0 + t * dx), py - (y0 + t * dy)) <= width / 2:
                    self.set(x, y, rgb)

    def glyph(self, ch, x0, y0, scale, rgb):
        for row, bits in enumerate(GLYPHS[ch]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    self.rect(x0 + col * scale, y0 + row * scale,
                              x0 + (col + 1) * scale, y0 + (row + 1) * scale, rgb)

    def write_xpm(self, name):
        colours = {}
        for row in self.px:
            for rgb in row:
                colours.setdefault(rgb, None)
        alphabet = "".join(chr(c) for c in range(35, 127) if chr(c) not in '"\\')
        cpp = 1 if len(colours) <= len(alphabet) else 2
        keys = []
        for i in range(len(colours)):
            keys.append(alphabet[i] if cpp == 1 else alphabet[i // len(alphabet)] + alphabet[i % len(alphabet)])
        code = dict(zip(colours, keys))
        ident = name.replace("-", "_")
        lines = [f'"{self.w} {self.h} {len(colours)} {cpp}",']
        for rgb, key in code.items():
            value = "None" if rgb is None else "#%02X%02X%02X" % rgb
            lines.append(f'"{key} c {value}",')
        for row in self.px:
            lines.append('"' + "".join(code[rgb] for rgb in row) + '",')
        lines[-1] = lines[-1].rstrip(",")
        with open(os.path.join(HERE, name + ".xpm"), "w") as out:
            out.write("/* XPM */\nstatic const char* " + ident + "[] = {\n")
            out.write("\n".join(lines) + "\n};\n")


    def write_png(self, path):
        """Writes the image as an RGBA PNG (transparent where unset), for the desktop's menus."""
        rows = b"".join(
            b"\0" + b"".join(bytes((*rgb, 255)) if rgb else b"\0\0\0\0" for rgb in row) for row in self.px)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
                      + chunk(b"IEND", b""))


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def vertical_gradient(w, h, top, bottom, steps=32):
    img = Image(w, h)
    for y in range(h):
        t = round(y / max(1, h - 1) * steps) / steps
        img.rect(0, y, w, y + 1, mix(top, bottom, t))
    return img


def horizontal_gradient(w, h, left, right, steps=48):
    img = Image(w, h)
    for x in range(w):
        t = round(x / max(1, w - 1) * steps) / steps
        img.rect(x, 0, x + 1, h, mix(left, right, t))
    return img


def progress_track():
    img = vertical_gradient(128, 16, (250, 250, 250), (214, 218, 224), 15)
    img.rect(0, 0, 128, 1, (160, 166, 176))
    img.rect(0, 15, 128, 16, (160, 166, 176))
    img.rect(0, 0, 1, 16, (160, 166, 176))
    img.rect(127, 0, 128, 16, (160, 166, 176))
    return img


def progress_fill():
    img = vertical_gradient(128, 16, (140, 200, 255), (20, 100, 200), 15)
    img.rect(0, 0, 128, 1, (10, 70, 150))
    img.rect(0, 15, 128, 16, (10, 70, 150))
    return img


def banner(w, h, left, right):
    img = horizontal_gradient(w, h, left, right)
    for i in range(0, w, 24):
        img.stroke(i, h, i + h, 0, 1.0, mix(left, (255, 255, 255), 0.15))
    return img


def bullet():
    img = Image(11, 10, None)
    for y in range(10):
        reach = 5 - abs(y - 4.5) + 0.5
        img.rect(2, y, 2 + round(reach * 1.6), y + 1, (30, 90, 180))
    return img


def divider():
    img = Image(359, 3)
    img.rect(0, 0, 359, 1, (150, 160, 175))
    img.rect(0, 1, 359, 2, (205, 212, 222))
    img.rect(0, 2, 359, 3, (255, 255, 255))
    return img


def finish_mark():
    img = Image(21, 20, None)
    img.disc(10.5, 10, 9.5, (40, 160, 60))
    img.stroke(5.5, 10.5, 9, 14, 2.6, (255, 255, 255))
    img.stroke(9, 14, 15.5, 6, 2.6, (255, 255, 255))
    return img


def settings_icon():
    img = Image(32, 32, None)
    steel = (90, 110, 140)
    for k in range(8):
        a = k * math.pi / 4
        img.stroke(16 + 9 * math.cos(a), 16 + 9 * math.sin(a),
                   16 + 14 * math.cos(a), 16 + 14 * math.sin(a), 5, steel)
    img.disc(16, 16, 11, steel)
    img.disc(16, 16, 4.5, None)
    img.disc(16, 16, 11, (130, 150, 180), inner=9.5)
    return img


def letter_icon(ch, colour):
    img = Image(32, 32, None)
    img.disc(16, 16, 15, mix(colour, (0, 0, 0), 0.3))
    img.disc(16, 16, 13.5, colour)
    img.glyph(ch, 9, 6, 3, (255, 255, 255))
    return img


def app_icon(size=32):
    """The program's icon, drawn on a grid of 32 units scaled to size pixels."""
    k = size // 32
    img = Image(size, size, None)
    img.rect(5 * k, 2 * k, 23 * k, 30 * k, (120, 120, 120))
    img.rect(6 * k, 3 * k, 22 * k, 29 * k, (255, 255, 255))
    img.rect(6 * k, 3 * k, 22 * k, 9 * k, (200, 30, 30))
    for y in (12, 15, 18, 21, 24):
        img.rect(8 * k, y * k, 20 * k, (y + 1) * k, (150, 150, 150))
    img.disc(24 * k, 23 * k, 8 * k, (30, 90, 180))
    img.stroke(20 * k, 23 * k, 28 * k, 23 * k, 2.4 * k, (255, 255, 255))
    img.stroke(24.5 * k, 19 * k, 28 * k, 23 * k, 2.4 * k, (255, 255, 255))
    img.stroke(24.5 * k, 27 * k, 28 * k, 23 * k, 2.4 * k, (255, 255, 255))
    return img


if __name__ == "__main__":
    progress_track().write_xpm("progress-track")
    progress_fill().write_xpm("progress-fill")
    banner(425, 40, (20, 60, 130), (90, 160, 230)).write_xpm("main-banner")
    banner(218, 62, (30, 80, 150), (160, 200, 240)).write_xpm("about-banner")
    bullet().write_xpm("section-bullet")
    divider().write_xpm("section-divider")
    finish_mark().write_xpm("finish-mark")
    settings_icon().write_xpm("settings-icon")
    letter_icon("?", (40, 110, 200)).write_xpm("help-icon")
    letter_icon("i", (40, 150, 80)).write_xpm("about-icon")
    app_icon().write_xpm("app-icon")
    # The menu entry's icon, in the sizes of the desktop's icon theme.
    for size in (32, 64, 128, 256):
        app_icon(size).write_png(os.path.join(HERE, "..", "icons", f"{size}x{size}", "rivizeriz.png"))
