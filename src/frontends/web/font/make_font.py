#!/usr/bin/env python3
"""Writes the page's font: the 256 glyphs of code page 437, 8x16 dots each, taken by their
Unicode characters from VGA console fonts of Debian's console-setup-linux (each glyph from
the first font that has it), as a script that defines KAROMATIK_FONT (4096 bytes in base64:
16 rows of 8 dots per glyph, top first).

Usage: make_font.py [FONT.psf.gz ...] > ../site/font.js
"""

import base64
import gzip
import struct
import sys

DEFAULT_FONTS = ["/usr/share/consolefonts/FullGreek-VGA16.psf.gz",
                 "/usr/share/consolefonts/Uni2-VGA16.psf.gz"]
# What the PC shows for codes 0 to 31 and 127; the rest is Python's cp437 codec.
LOW_CODES = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"


def cp437_character(code):
    if code < 32:
        return LOW_CODES[code]
    if code == 127:
        return "⌂"
    return bytes([code]).decode("cp437")


def read_psf(path):
    """Glyph bitmaps by Unicode character, from a PSF1 or PSF2 font with a Unicode table."""
    data = gzip.open(path).read() if path.endswith(".gz") else open(path, "rb").read()
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count, size, start = (512 if mode & 1 else 256), height, 4
        width = 8
        table = data[start + count * size:]
        glyphs = [data[start + i * size:start + (i + 1) * size] for i in range(count)]
        by_char = {}
        entries = table.decode("utf-16-le", errors="ignore") if mode & 2 else ""
        glyph = 0
        for ch in entries:
            if ch == "\uffff":
                glyph += 1
            elif ch != "\ufffe" and glyph < count:
                by_char.setdefault(ch, glyphs[glyph])
        return width, height, by_char
    if data[:4] == b"\x72\xb5\x4a\x86":
        _, header, flags, count, size, height, width = struct.unpack("<7I", data[4:32])
        glyphs = [data[header + i * size:header + (i + 1) * size] for i in range(count)]
        by_char = {}
        if flags & 1:
            table = data[header + count * size:]
            for glyph, entry in enumerate(table.split(b"\xff")[:count]):
                for sequence in entry.split(b"\xfe")[:1]:
                    for ch in sequence.decode("utf-8", errors="ignore"):
                        by_char.setdefault(ch, glyphs[glyph])
        return width, height, by_char
    raise ValueError(f"{path}: not a PSF font")


def main():
    paths = sys.argv[1:] or DEFAULT_FONTS
    fonts = []
    for path in paths:
        width, height, by_char = read_psf(path)
        if width != 8 or height != 16:
            raise SystemExit(f"{path}: {width}x{height} dots, not 8x16")
        fonts.append(by_char)
    out = bytearray()
    missing = []
    for code in range(256):
        ch = cp437_character(code)
        glyph = next((font[ch] for font in fonts if ch in font), None)
        if glyph is None:
            missing.append(f"{code}:{ch}")
            glyph = bytes(16) if code == 0 else fonts[0]["?"]
        out += glyph
    if missing:
        print("not in the font, drawn as '?': " + " ".join(missing), file=sys.stderr)
    encoded = base64.b64encode(bytes(out)).decode("ascii")
    print("// Code page 437 in 8x16 dots, made by src/frontends/web/font/make_font.py from")
    names = ", ".join(path.rsplit("/", 1)[-1] for path in paths)
    print(f"// {names} of Debian's console-setup-linux (see packaging/copyright).")
    print(f'const KAROMATIK_FONT = "{encoded}";')


if __name__ == "__main__":
    main()
