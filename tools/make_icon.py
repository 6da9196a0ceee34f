#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draw the Morrowlin program icon and write it as a Windows .ico file.

Usage: python3 tools/make_icon.py OUTPUT.ico

The icon holds, for today's Windows (the tray and Explorer pick 16 to 64
pixels by the display scaling, and 256 for large views):

    32-bit images with alpha at 16, 20, 24, 32, 40, 48 and 64 pixels,
    each a BMP-style entry (BITMAPINFOHEADER with doubled height, BGRA
    pixels, AND mask), and a 256x256 PNG image;

and for older systems the classic palette images:

    16x16 256 colours, 32x32 16 colours, 32x32 256 colours,
    48x48 16 colours, 48x48 256 colours

The glyph is a dark-blue rounded tile with a white dashed selection rectangle
framed by red viewfinder corners. It is drawn procedurally, with geometry
snapped to whole pixels at every size so the small images stay crisp. The
256-colour images get a soft vertical shade and smoothed tile corners; the
16-colour images use the standard 16-colour palette with hard edges. The
32-bit images blend the tile's rounded edge into transparency. The output
depends only on this script, byte for byte.
"""

import struct
import sys
import zlib

# The standard 16-colour palette, in the order Windows uses it.
VGA16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
VGA_NAVY, VGA_RED, VGA_WHITE = 4, 9, 15

# 256-colour artwork.
TILE_TOP = (46, 84, 150)
TILE_BOTTOM = (18, 42, 92)
TILE_EDGE = (12, 28, 64)
FRAME = (255, 255, 255)
CORNER = (232, 44, 44)

SUBSAMPLES = 4  # per axis, for the smoothed tile corners


class Layout:
    """Pixel-snapped geometry of the glyph for one icon size."""

    def __init__(self, size):
        s = size
        self.size = s
        # Tile: a rounded square with a small transparent margin.
        self.margin = max(1, round(s / 24))
        self.radius = s * 0.2
        # Thin darker rim just inside the tile edge (not at 16 px).
        self.rim = 0 if s < 24 else 1 if s <= 64 else round(s / 64)
        # Red viewfinder corners: L shapes hugging an outer square.
        self.c0 = max(3, round(s * 0.17))
        self.c1 = s - self.c0
        self.thick = 2 if s <= 32 else 3 if s <= 64 else round(s / 20)
        self.arm = max(4, round(s * 0.26))
        # White selection rectangle just inside the corners.
        self.f0 = self.c0 + self.thick + (1 if s <= 16 else 2 if s <= 64 else round(s / 32))
        self.f1 = s - self.f0
        self.fw = 1 if s <= 32 else 2 if s <= 64 else round(s / 40)
        # Dash length along the rectangle (solid at 16 px).
        self.dash = 0 if s < 24 else (2 if s <= 32 else 4 if s <= 64 else round(s / 14))
        # At least a dash, a gap and a dash along each side, so that the
        # outline never breaks up into corner marks alone.
        while self.dash > 1 and self.f1 - self.f0 < 5 * self.dash:
            self.dash -= 1


def inside_tile(lay, x, y):
    """Rounded square inside the margin; x, y are continuous coords."""
    lo, hi, r = lay.margin, lay.size - lay.margin, lay.radius
    if x < lo or y < lo or x >= hi or y >= hi:
        return False
    cx = min(max(x, lo + r), hi - r)
    cy = min(max(y, lo + r), hi - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def on_rim(lay, x, y):
    if lay.rim == 0:
        return False
    d = lay.rim
    return not (inside_tile(lay, x, y)
                and inside_tile(lay, x - d, y) and inside_tile(lay, x + d, y)
                and inside_tile(lay, x, y - d) and inside_tile(lay, x, y + d))


def on_corner(lay, px, py):
    """Red L-shaped corners; px, py are whole pixel indices."""
    a, b, t, arm = lay.c0, lay.c1, lay.thick, lay.arm
    for ex, dx in ((a, 1), (b - 1, -1)):
        for ey, dy in ((a, 1), (b - 1, -1)):
            # Offsets from the corner pixel, measured inwards.
            ox = (px - ex) * dx
            oy = (py - ey) * dy
            if ox < 0 or oy < 0:
                continue
            if (ox < arm and oy < t) or (oy < arm and ox < t):
                return True
    return False


def on_frame(lay, px, py):
    """White selection rectangle outline, dashed at the larger sizes."""
    a, b, w = lay.f0, lay.f1, lay.fw
    if px < a or py < a or px >= b or py >= b:
        return False
    on_x_edge = px < a + w or px >= b - w
    on_y_edge = py < a + w or py >= b - w
    if not (on_x_edge or on_y_edge):
        return False
    if lay.dash == 0:
        return True
    # Dashes start solid at each corner and run symmetrically from both ends.
    if on_x_edge and on_y_edge:
        return True
    along = py if on_x_edge else px
    d = min(along - a, b - 1 - along)
    return (d // lay.dash) % 2 == 0


def lerp(c0, c1, t):
    return tuple(round(a + (b - a) * t) for a, b in zip(c0, c1))


def render(size, bpp):
    """Return (rows of palette-free pixels, rows of transparency flags).

    Pixels are RGB tuples for 8 bpp and VGA16 indices for 4 bpp; rows run
    top to bottom here and are flipped when written.
    """
    lay = Layout(size)
    pixels, clear = [], []
    n = SUBSAMPLES
    for py in range(size):
        row, row_clear = [], []
        shade = lerp(TILE_TOP, TILE_BOTTOM, py / max(1, size - 1))
        for px in range(size):
            cx, cy = px + 0.5, py + 0.5
            if not inside_tile(lay, cx, cy):
                row.append((0, 0, 0) if bpp == 8 else 0)
                row_clear.append(True)
                continue
            row_clear.append(False)
            if on_corner(lay, px, py):
                row.append(CORNER if bpp == 8 else VGA_RED)
            elif on_frame(lay, px, py):
                row.append(FRAME if bpp == 8 else VGA_WHITE)
            elif bpp == 4:
                row.append(VGA_NAVY)
            else:
                # Blend the tile against its rim where the rounded corner
                # cuts through the pixel.
                hits = sum(
                    1
                    for sy in range(n)
                    for sx in range(n)
                    if inside_tile(lay, px + (sx + 0.5) / n, py + (sy + 0.5) / n)
                )
                edge = on_rim(lay, cx, cy)
                base = TILE_EDGE if edge else shade
                if hits < n * n:
                    base = lerp(TILE_EDGE, base, hits / (n * n))
                row.append(base)
        pixels.append(row)
        clear.append(row_clear)
    return pixels, clear


def row_bytes(bits_per_row):
    return ((bits_per_row + 31) // 32) * 4


def encode_image(size, bpp):
    pixels, clear = render(size, bpp)
    if bpp == 8:
        colours = sorted({c for row in pixels for c in row} - {(0, 0, 0)})
        palette = [(0, 0, 0)] + colours
        if len(palette) > 256:
            raise SystemExit("icon %dx%d uses %d colours" % (size, size, len(palette)))
        palette += [(0, 0, 0)] * (256 - len(palette))
        index = {c: i for i, c in reversed(list(enumerate(palette)))}
        indexed = [[index[c] for c in row] for row in pixels]
    else:
        palette = VGA16
        indexed = pixels

    xor_stride = row_bytes(size * bpp)
    and_stride = row_bytes(size)
    xor = bytearray()
    mask = bytearray()
    for y in reversed(range(size)):
        line = bytearray(xor_stride)
        if bpp == 8:
            line[:size] = bytes(indexed[y])
        else:
            for x in range(0, size, 2):
                line[x // 2] = (indexed[y][x] << 4) | indexed[y][x + 1]
        xor += line
        bits = bytearray(and_stride)
        for x in range(size):
            if clear[y][x]:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits

    header = struct.pack(
        "<IiiHHIIiiII",
        40,               # biSize
        size,             # biWidth
        size * 2,         # biHeight: XOR bitmap plus AND mask
        1,                # biPlanes
        bpp,              # biBitCount
        0,                # biCompression: BI_RGB
        len(xor) + len(mask),
        0, 0,             # resolution
        0, 0,             # all palette entries used and important
    )
    quads = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    return header + quads + bytes(xor) + bytes(mask)


def render_rgba(size):
    """Rows (top to bottom) of (r, g, b, a) pixels: the 256-colour artwork,
    with the tile's rounded edge as partial transparency instead of a blend
    into the rim colour."""
    lay = Layout(size)
    n = SUBSAMPLES
    rows = []
    for py in range(size):
        row = []
        shade = lerp(TILE_TOP, TILE_BOTTOM, py / max(1, size - 1))
        for px in range(size):
            hits = sum(
                1
                for sy in range(n)
                for sx in range(n)
                if inside_tile(lay, px + (sx + 0.5) / n, py + (sy + 0.5) / n)
            )
            if hits == 0:
                row.append((0, 0, 0, 0))
                continue
            alpha = round(255 * hits / (n * n))
            cx, cy = px + 0.5, py + 0.5
            if on_corner(lay, px, py):
                colour = CORNER
            elif on_frame(lay, px, py):
                colour = FRAME
            elif hits < n * n or on_rim(lay, cx, cy):
                colour = TILE_EDGE
            else:
                colour = shade
            row.append(colour + (alpha,))
        rows.append(row)
    return rows


def encode_rgba_image(size):
    """A 32-bit BMP-style entry: BGRA rows bottom-up, then the AND mask
    (set where the pixel is fully transparent, for systems that ignore
    alpha)."""
    rows = render_rgba(size)
    xor = bytearray()
    mask = bytearray()
    and_stride = row_bytes(size)
    for y in reversed(range(size)):
        bits = bytearray(and_stride)
        for x, (r, g, b, a) in enumerate(rows[y]):
            xor += bytes((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack(
        "<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return header + bytes(xor) + bytes(mask)


def png_chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def encode_png_image(size):
    """An 8-bit RGBA PNG, as Windows Vista and later read 256-pixel icons."""
    raw = bytearray()
    for row in render_rgba(size):
        raw.append(0)  # filter: none
        for pixel in row:
            raw += bytes(pixel)
    return (b"\x89PNG\r\n\x1a\n"
            + png_chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + png_chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + png_chunk(b"IEND", b""))


# (size, bits per pixel, encoding); 256 pixels only as PNG.
IMAGES = (
    [(size, 32, "bmp") for size in (16, 20, 24, 32, 40, 48, 64)]
    + [(256, 32, "png")]
    + [(16, 8, "bmp"), (32, 4, "bmp"), (32, 8, "bmp"), (48, 4, "bmp"), (48, 8, "bmp")]
)


def encode(size, bpp, encoding):
    if encoding == "png":
        return encode_png_image(size)
    if bpp == 32:
        return encode_rgba_image(size)
    return encode_image(size, bpp)


def build_icon():
    blobs = [encode(*image) for image in IMAGES]
    out = bytearray(struct.pack("<HHH", 0, 1, len(IMAGES)))
    offset = 6 + 16 * len(IMAGES)
    for (size, bpp, _), blob in zip(IMAGES, blobs):
        out += struct.pack(
            "<BBBBHHII",
            size % 256, size % 256,  # 0 means 256
            16 if bpp == 4 else 0,   # colour count; 0 means 256 or more
            0,
            1, bpp,
            len(blob), offset,
        )
        offset += len(blob)
    for blob in blobs:
        out += blob
    return bytes(out)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: make_icon.py OUTPUT.ico\n")
        return 2
    with open(argv[1], "wb") as f:
        f.write(build_icon())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
