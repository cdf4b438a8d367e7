#!/usr/bin/env python3
"""Makes the installed icons from the window's icon (resources/icon0.png,
32 x 32 pixels): a scalable SVG with one square per pixel, so it stays as
sharp as the original at any size, and a 64 x 64 PNG with each pixel
doubled. Run it again after changing the window's icon:

    packaging/icons/make_icons.py

Only the Python standard library: the PNG is read and written here.
"""
import pathlib
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCE = ROOT / "resources" / "icon0.png"
OUT = ROOT / "packaging" / "icons"
SCALE = 2  # 32 px doubled: 64 px, above the 48 px a menu needs


def chunks(data):
    pos = 8
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        yield kind, data[pos + 8:pos + 8 + length]
        pos += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def read_png(path):
    """Rows of (r, g, b, a) pixels of a non-interlaced palette, RGB or RGBA PNG."""
    data = path.read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path}: not a PNG file"
    idat, palette, alpha = b"", [], b""
    for kind, body in chunks(data):
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"tRNS":
            alpha = body
        elif kind == b"IDAT":
            idat += body
    assert interlace == 0, f"{path}: interlaced PNG files are not read here"
    channels = {3: 1, 2: 3, 6: 4}[colour]
    bits = depth * channels
    stride = (width * bits + 7) // 8
    step = max(1, bits // 8)
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            line[i] = (line[i] + [0, left, up, (left + up) // 2, paeth(left, up, corner)][kind]) & 0xFF
        previous = line
        pixels = []
        for x in range(width):
            if colour == 3:
                bit = x * depth
                index = (line[bit // 8] >> (8 - depth - bit % 8)) & ((1 << depth) - 1)
                a = alpha[index] if index < len(alpha) else 255
                pixels.append(palette[index] + (a,))
            else:
                size = depth // 8
                values = [line[(x * channels + c) * size] for c in range(channels)]  # high byte of 16-bit samples
                pixels.append(tuple(values) + ((255,) if channels == 3 else ()))
        rows.append(pixels)
    return rows


def write_png(path, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rows)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
                     chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_svg(path, rows):
    height, width = len(rows), len(rows[0])
    lines = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
             f'viewBox="0 0 {width} {height}" shape-rendering="crispEdges">']
    for y, row in enumerate(rows):
        x = 0
        while x < width:  # one rectangle for each run of equal pixels
            run = x
            while run < width and row[run] == row[x]:
                run += 1
            r, g, b, a = row[x]
            if a:
                opacity = "" if a == 255 else f' fill-opacity="{a / 255:.3f}"'
                lines.append(f'<rect x="{x}" y="{y}" width="{run - x}" height="1" fill="#{r:02x}{g:02x}{b:02x}"{opacity}/>')
            x = run
    lines.append("</svg>")
    path.write_text("\n".join(lines) + "\n")


def main():
    rows = read_png(SOURCE)
    write_svg(OUT / "velmora-configurator.svg", rows)
    big = [[pixel for pixel in row for _ in range(SCALE)] for row in rows for _ in range(SCALE)]
    write_png(OUT / "velmora-configurator.png", big)


if __name__ == "__main__":
    main()
