#!/usr/bin/env python3
"""Renders a tmux `capture-pane -e` dump of an 80x25 pane to a PNG that looks like the PC
text screen the game is made for: 9x16 character cells drawn with a VGA console font, the
16 VGA colours, and the shade and block characters drawn as the text mode draws them.

Usage: screenshot_render.py CAPTURE.ans OUT.png [--font FONT.psf.gz] [--scale N]
Only the Python standard library is used; the font comes from Debian's console-setup-linux.
"""

import argparse
import gzip
import re
import struct
import sys
import zlib

COLUMNS, ROWS = 80, 25
CELL_WIDTH, CELL_HEIGHT = 9, 16
DEFAULT_FONT = "/usr/share/consolefonts/FullGreek-VGA16.psf.gz"

# The VGA palette in the terminal's ANSI order (0 black, 1 red, 2 green, 3 brown, 4 blue,
# 5 magenta, 6 cyan, 7 light grey, then the bright eight).
PALETTE = [
    (0x00, 0x00, 0x00), (0xAA, 0x00, 0x00), (0x00, 0xAA, 0x00), (0xAA, 0x55, 0x00),
    (0x00, 0x00, 0xAA), (0xAA, 0x00, 0xAA), (0x00, 0xAA, 0xAA), (0xAA, 0xAA, 0xAA),
    (0x55, 0x55, 0x55), (0xFF, 0x55, 0x55), (0x55, 0xFF, 0x55), (0xFF, 0xFF, 0x55),
    (0x55, 0x55, 0xFF), (0xFF, 0x55, 0xFF), (0x55, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
DEFAULT_FG, DEFAULT_BG = 7, 0

# Shade and block characters as dot patterns of a 9x16 cell (1 = foreground), the way the
# text mode shows them: a regular dither rather than a font's idea of grey.
SHADES = {
    "░": lambda x, y: (x % 4 == 0 and y % 2 == 0) or (x % 4 == 2 and y % 2 == 1),
    "▒": lambda x, y: (x + y) % 2 == 0,
    "▓": lambda x, y: not ((x % 4 == 0 and y % 2 == 0) or (x % 4 == 2 and y % 2 == 1)),
    "█": lambda x, y: True,
    "▀": lambda x, y: y < CELL_HEIGHT // 2,
    "▄": lambda x, y: y >= CELL_HEIGHT // 2,
    "▌": lambda x, y: x < 4,
    "▐": lambda x, y: x >= 4,
}


class Font:
    """A PSF1 or PSF2 console font with its Unicode table: glyph rows by character."""

    def __init__(self, path):
        data = gzip.open(path).read() if path.endswith(".gz") else open(path, "rb").read()
        self.glyph_of = {}
        if data[:2] == b"\x36\x04":
            self._load_psf1(data)
        elif data[:4] == b"\x72\xb5\x4a\x86":
            self._load_psf2(data)
        else:
            raise ValueError(f"{path}: not a PSF font")

    def _load_psf1(self, data):
        mode, self.height = data[2], data[3]
        count = 512 if mode & 1 else 256
        self.width, offset, self.row_bytes = 8, 4, 1
        self.glyphs = [data[offset + i * self.height:offset + (i + 1) * self.height]
                       for i in range(count)]
        if not mode & 2:
            return
        pos = offset + count * self.height
        for index in range(count):
            in_sequence = False
            while True:
                (code,) = struct.unpack_from("<H", data, pos)
                pos += 2
                if code == 0xFFFF:
                    break
                if code == 0xFFFE:
                    in_sequence = True
                elif not in_sequence:
                    self.glyph_of.setdefault(chr(code), index)

    def _load_psf2(self, data):
        _, _, header, flags, count, size, self.height, self.width = struct.unpack_from(
            "<8I", data)
        row_bytes = (self.width + 7) // 8
        self.glyphs = []
        for i in range(count):
            raw = data[header + i * size:header + (i + 1) * size]
            self.glyphs.append([int.from_bytes(raw[r * row_bytes:(r + 1) * row_bytes], "big")
                                for r in range(self.height)])
        self.row_bytes = row_bytes
        if not flags & 1:
            return
        table = data[header + count * size:]
        for index, entry in enumerate(table.split(b"\xff")[:count]):
            for char in entry.split(b"\xfe")[0].decode("utf-8", "replace"):
                self.glyph_of.setdefault(char, index)

    def pixel(self, char, x, y):
        """Whether the glyph of `char` sets the dot at (x, y) of a 9-dot-wide cell."""
        index = self.glyph_of.get(char, self.glyph_of.get("?", 0))
        if x == 8:
            # The ninth column repeats the eighth for line-drawing characters only.
            if not 0x2500 <= ord(char) <= 0x259F:
                return False
            x = 7
        return bool(self.glyphs[index][y] >> (self.row_bytes * 8 - 1 - x) & 1)


class Cell:
    __slots__ = ("char", "fg", "bg")

    def __init__(self, char=" ", fg=DEFAULT_FG, bg=DEFAULT_BG):
        self.char, self.fg, self.bg = char, fg, bg


SGR = re.compile(r"\x1b\[([0-9;:]*)m")
OTHER_ESCAPE = re.compile(r"\x1b(\[[0-9;?]*[A-Za-z]|\][^\x07]*\x07|[()][0-9A-Za-z])")


class Pen:
    """The attributes set by SGR sequences, reduced to a VGA foreground and background."""

    def __init__(self):
        self.reset()

    def reset(self):
        self.fg, self.bg, self.bold, self.reverse = None, None, False, False

    def apply(self, params):
        codes = [int(p) if p else 0 for p in re.split("[;:]", params)] if params else [0]
        i = 0
        while i < len(codes):
            code = codes[i]
            if code == 0:
                self.reset()
            elif code == 1:
                self.bold = True
            elif code == 22:
                self.bold = False
            elif code == 7:
                self.reverse = True
            elif code == 27:
                self.reverse = False
            elif 30 <= code <= 37:
                self.fg = code - 30
            elif 90 <= code <= 97:
                self.fg = code - 90 + 8
            elif code == 39:
                self.fg = None
            elif 40 <= code <= 47:
                self.bg = code - 40
            elif 100 <= code <= 107:
                self.bg = code - 100 + 8
            elif code == 49:
                self.bg = None
            elif code in (38, 48) and i + 1 < len(codes):
                colour, used = extended_colour(codes[i + 1:])
                if code == 38:
                    self.fg = colour
                else:
                    self.bg = colour
                i += used
            i += 1

    def colours(self):
        fg = DEFAULT_FG if self.fg is None else self.fg
        bg = DEFAULT_BG if self.bg is None else self.bg
        if self.bold and isinstance(fg, int) and fg < 8:
            fg += 8
        return (bg, fg) if self.reverse else (fg, bg)


def extended_colour(rest):
    """An SGR 38/48 colour: a palette index or an RGB triple, and how many codes it used."""
    if rest[0] == 5 and len(rest) >= 2:
        index = rest[1]
        return (index if index < 16 else nearest_palette_index(xterm_rgb(index))), 2
    if rest[0] == 2 and len(rest) >= 4:
        return nearest_palette_index(tuple(rest[1:4])), 4
    return DEFAULT_FG, 1


def xterm_rgb(index):
    if index < 232:
        index -= 16
        steps = [0, 95, 135, 175, 215, 255]
        return steps[index // 36], steps[index // 6 % 6], steps[index % 6]
    level = 8 + 10 * (index - 232)
    return level, level, level


def nearest_palette_index(rgb):
    return min(range(16), key=lambda i: sum((a - b) ** 2 for a, b in zip(PALETTE[i], rgb)))


def parse_capture(text):
    """The 80x25 cells of a capture-pane -e dump."""
    lines = text.split("\n")
    screen = [[Cell() for _ in range(COLUMNS)] for _ in range(ROWS)]
    pen = Pen()
    for row, line in enumerate(lines[:ROWS]):
        col, pos = 0, 0
        while pos < len(line):
            match = SGR.match(line, pos)
            if match:
                pen.apply(match.group(1))
                pos = match.end()
                continue
            other = OTHER_ESCAPE.match(line, pos)
            if other:
                pos = other.end()
                continue
            char = line[pos]
            pos += 1
            if char in "\r\x0f\x0e":
                continue
            if col < COLUMNS:
                fg, bg = pen.colours()
                screen[row][col] = Cell(char, fg, bg)
            col += 1
    return screen


def render(screen, font, scale):
    """Raw RGB rows of the whole screen, each cell 9x16 dots, every dot scale x scale."""
    rows = []
    for cells in screen:
        for y in range(CELL_HEIGHT):
            line = bytearray()
            for cell in cells:
                fg, bg = PALETTE[cell.fg], PALETTE[cell.bg]
                shade = SHADES.get(cell.char)
                for x in range(CELL_WIDTH):
                    lit = shade(x, y) if shade else font.pixel(cell.char, x, y)
                    line += bytes(fg if lit else bg) * scale
            rows.extend([bytes(line)] * scale)
    return rows


def write_png(path, rows):
    width = len(rows[0]) // 3

    def chunk(kind, payload):
        body = kind + payload
        return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\x00" + row for row in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, len(rows), 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("capture")
    parser.add_argument("png")
    parser.add_argument("--font", default=DEFAULT_FONT)
    parser.add_argument("--scale", type=int, default=1)
    args = parser.parse_args()
    with open(args.capture, encoding="utf-8", errors="replace") as dump:
        screen = parse_capture(dump.read())
    write_png(args.png, render(screen, Font(args.font), args.scale))
    return 0


if __name__ == "__main__":
    sys.exit(main())
