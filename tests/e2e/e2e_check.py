#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks of the files a scenario finds, read byte by byte rather than pieced
together from od in bash. Called by scripts/e2e_env.sh's helpers and
the scenarios.

  e2e_check.py bmp-header FILE   prints "magic file_size pixel_offset width
                                 height bits compression" of a .bmp file
  e2e_check.py is-png FILE       exits 0 if FILE starts with the PNG signature
  e2e_check.py starts-with HEX FILE
                                 exits 0 if FILE starts with the bytes HEX
  e2e_check.py first-bytes N FILE
                                 prints FILE's first N bytes in hex, for a
                                 failure message
  e2e_check.py same-text A B     exits 0 if the two files hold the same
                                 lines, whatever their line ends
  e2e_check.py gif-frames FILE   decodes an animated GIF as a viewer shows
                                 it and prints "loop 1" (or 0) and its
                                 size, then one line per image: its delay in
                                 hundredths and the colours of the whole
                                 screen after it, as RRGGBB, sorted

Pictures below are binary PPM files (P6, as `import -window root x.ppm`
writes the screen), bitmap files of 24 or 32 bits (as the driver saves the
clipboard's bitmap) or PNG files of 8 or 16 bits a sample, not interlaced;
X, Y count from the picture's top-left pixel. A picture written (OUT) is a
PNG file when its name ends in .png, a 24-bit bitmap file when it ends in
.bmp, a PPM file otherwise. A rectangle
L T R B leaves out its right column and bottom row.

  e2e_check.py pattern W H OUT   writes the known picture of W x H in which
                                 every pixel differs from every other one
                                 near it (red x mod 256, green y mod 256,
                                 blue from the 256-pixel tile and a small
                                 diagonal), so a picture one pixel off
                                 differs everywhere
  e2e_check.py difference A B [L T R B]...
                                 prints how many pixels of two pictures of
                                 one size differ, leaving out the
                                 rectangles; "size WxH, not WxH" when the
                                 sizes differ
  e2e_check.py crop PICTURE X Y W H OUT
                                 writes the W x H region at X,Y
  e2e_check.py keep-only PICTURE OUT [L T R B]...
                                 writes PICTURE black outside the rectangles
  e2e_check.py dim PICTURE OUT LEVEL [L T R B]...
                                 writes PICTURE with every channel outside
                                 the rectangles scaled by LEVEL/255, rounded
                                 down, as the overlay dims the screen
  e2e_check.py outline PICTURE OUT L T R B [RRGGBB]
                                 writes PICTURE with a one-pixel outline
                                 (red unless told) whose corners are the
                                 pixels L,T and R,B, both included
  e2e_check.py pixel PICTURE X Y prints the colour at X,Y as RRGGBB
  e2e_check.py save-as PICTURE OUT
                                 writes PICTURE again in OUT's form, e.g. a
                                 screenshot as a PNG file for the user guide
  e2e_check.py negate PICTURE OUT
                                 writes PICTURE with every channel inverted
  e2e_check.py difference-in A B L T R B
                                 prints how many pixels of two pictures of
                                 one size differ inside the rectangle
  e2e_check.py colours PICTURE L T R B
                                 prints how many colours the rectangle holds
  e2e_check.py has-red PICTURE L T R B
                                 exits 0 if a pixel of the rectangle (cut to
                                 the picture) is strongly red: red 200 or
                                 more, green and blue 80 or less, as the
                                 marks' red stays when anti-aliased against
                                 a light background

  e2e_check.py region-diff PICTURE X Y EXPECTED
                                 prints how many pixels of EXPECTED differ
                                 from PICTURE's region of the same size at X,Y
  e2e_check.py changed-box A B   prints "LEFT TOP RIGHT BOTTOM" (both
                                 included) around the pixels in which two
                                 pictures of one size differ, or "none"
  e2e_check.py run-length PICTURE X Y DX DY
                                 prints how many pixels from X,Y on, a step
                                 of DX,DY at a time, have the colour of X,Y
  e2e_check.py distance-to PICTURE X Y DX DY RRGGBB
                                 prints how many steps of DX,DY from X,Y on
                                 the first pixel of colour RRGGBB lies, or
                                 -1 when none does before the picture's edge
  e2e_check.py make-bmp16 FORM W H OUT.bmp SHOWN.ppm
                                 writes a 16-bit bitmap file of a test
                                 picture, FORM 555 (plain) or 565 (with
                                 colour masks), and the picture the system
                                 shows for it (each channel's bits repeated
                                 downwards to fill eight)

Exits 2 on a usage fault.
"""

import os
import struct
import sys
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def first_bytes(path, count):
    try:
        with open(path, "rb") as f:
            return f.read(count)
    except OSError:
        return b""


def bmp_header(path):
    data = first_bytes(path, 54)
    if len(data) < 34:
        return "%s <short>" % data[:2].decode("latin-1")
    size, offset = struct.unpack_from("<I4xI", data, 2)
    width, height, _, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    return "%s %d %d %d %d %d %d" % (data[:2].decode("latin-1"), size, offset, width, height, bits, compression)


class Picture:
    """Rows of red, green, blue bytes, the top row first."""

    def __init__(self, width, height, rows):
        self.width, self.height, self.rows = width, height, rows

    def pixel(self, x, y):
        return self.rows[y][3 * x:3 * x + 3]


def _ppm_tokens(data, count):
    tokens, at = [], 2
    while len(tokens) < count:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        tokens.append(int(data[start:at]))
    return tokens, at + 1


def read_picture(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] == b"P6":
        (width, height, top), at = _ppm_tokens(data, 3)
        if top not in (255, 65535):
            raise ValueError("%s: only 8- and 16-bit PPM is read" % path)
        # ImageMagick writes 16 bits a sample by default; 8-bit values
        # widened to 16 keep them in the high byte.
        size = 1 if top == 255 else 2
        stride = 3 * width * size
        rows = [data[at + y * stride:at + (y + 1) * stride] for y in range(height)]
        return Picture(width, height, rows if size == 1 else [row[0::2] for row in rows])
    if data[:2] == b"BM":
        offset = struct.unpack_from("<I", data, 10)[0]
        width, height, _, bits, compression = struct.unpack_from("<iiHHI", data, 18)
        if bits not in (24, 32) or compression not in (0, 3):
            raise ValueError("%s: a %d-bit bitmap of compression %d is not read" % (path, bits, compression))
        size = bits // 8
        stride = (width * bits + 31) // 32 * 4
        rows = []
        for y in range(abs(height)):
            stored = y if height < 0 else abs(height) - 1 - y
            row = data[offset + stored * stride:offset + stored * stride + width * size]
            rgb = bytearray(3 * width)
            rgb[0::3], rgb[1::3], rgb[2::3] = row[2::size], row[1::size], row[0::size]
            rows.append(bytes(rgb))
        return Picture(width, abs(height), rows)
    if data[:8] == PNG_SIGNATURE:
        return _read_png(path, data)
    raise ValueError("%s is neither a PPM, a bitmap nor a PNG file" % path)


def _png_unfilter(data, width, height, bpp, stride):
    """The rows of a non-interlaced PNG's image data, each filter undone."""
    rows, prior, at = [], bytes(stride), 0
    for _ in range(height):
        kind, line = data[at], bytearray(data[at + 1:at + 1 + stride])
        at += 1 + stride
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 0xFF
        elif kind == 2:
            # Byte-wise sums without carries between bytes, on whole rows.
            low = (1 << 8 * stride) // 255 * 0x7F
            a, b = int.from_bytes(line, "big"), int.from_bytes(prior, "big")
            line = bytearray((((a & low) + (b & low)) ^ ((a ^ b) & ~low & ((1 << 8 * stride) - 1)))
                             .to_bytes(stride, "big"))
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prior[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b, c = prior[i], prior[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        elif kind != 0:
            raise ValueError("PNG filter %d" % kind)
        rows.append(bytes(line))
        prior = line
    return rows


def _read_png(path, data):
    at, chunks = 8, {}
    palette, idat = b"", []
    while at < len(data):
        length, kind = struct.unpack_from(">I4s", data, at)
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            chunks["IHDR"] = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = chunks["IHDR"]
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    if interlace or depth not in (8, 16) or (colour == 3 and depth != 8):
        raise ValueError("%s: a PNG of depth %d, colour type %d, interlace %d is not read"
                         % (path, depth, colour, interlace))
    size = depth // 8
    stride = width * channels * size
    rows = []
    for line in _png_unfilter(zlib.decompress(b"".join(idat)), width, height, channels * size, stride):
        if size == 2:
            line = line[0::2]
        if colour == 3:
            line = b"".join(palette[3 * i:3 * i + 3] for i in line)
        elif colour in (0, 4):
            grey = line[0::channels]
            rgb = bytearray(3 * width)
            rgb[0::3] = rgb[1::3] = rgb[2::3] = grey
            line = bytes(rgb)
        elif colour == 6:
            rgb = bytearray(3 * width)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[0::4], line[1::4], line[2::4]
            line = bytes(rgb)
        rows.append(line)
    return Picture(width, height, rows)


def write_picture(path, picture):
    if path.endswith(".png"):
        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
        header = struct.pack(">IIBBBBB", picture.width, picture.height, 8, 2, 0, 0, 0)
        pixels = zlib.compress(b"".join(b"\0" + row for row in picture.rows), 1)
        data = PNG_SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) + chunk(b"IEND", b"")
    elif path.endswith(".bmp"):
        # 24 bits, bottom-up, as the system's bitmaps are most often stored.
        stride = (3 * picture.width + 3) // 4 * 4
        rows = []
        for row in reversed(picture.rows):
            bgr = bytearray(row)
            bgr[0::3], bgr[2::3] = row[2::3], row[0::3]
            rows.append(bytes(bgr) + b"\0" * (stride - len(row)))
        pixels = b"".join(rows)
        header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, picture.width, picture.height, 1, 24, 0, len(pixels), 0, 0, 0, 0)
        data = header + info + pixels
    else:
        data = b"P6\n%d %d\n255\n" % (picture.width, picture.height) + b"".join(picture.rows)
    # Under a name of this process's own, then renamed: scenarios running at
    # once may make the same shared picture.
    partial = "%s.%d.part" % (path, os.getpid())
    with open(partial, "wb") as f:
        f.write(data)
    os.replace(partial, path)


def pattern(width, height):
    red = bytes(x % 256 for x in range(width))
    rows = []
    for y in range(height):
        row = bytearray(3 * width)
        row[0::3] = red
        row[1::3] = bytes((y % 256,)) * width
        row[2::3] = bytes((x // 256 * 4 + y // 256 * 16 + (x + y) % 4) % 256 for x in range(width))
        rows.append(bytes(row))
    return Picture(width, height, rows)


def _rectangles(numbers):
    if len(numbers) % 4:
        raise ValueError("rectangles are four numbers each: L T R B")
    return [tuple(numbers[i:i + 4]) for i in range(0, len(numbers), 4)]


def _spans(picture, y, rectangles):
    """The byte ranges of row y that the rectangles cover."""
    for left, top, right, bottom in rectangles:
        left, right = max(left, 0), min(right, picture.width)
        if top <= y < bottom and left < right:
            yield 3 * left, 3 * right


def difference(a, b, leave_out):
    if (a.width, a.height) != (b.width, b.height):
        return "size %dx%d, not %dx%d" % (a.width, a.height, b.width, b.height)
    differing = 0
    for y in range(a.height):
        first, second = a.rows[y], b.rows[y]
        if first == second:
            continue
        first, second = bytearray(first), bytearray(second)
        for start, end in _spans(a, y, leave_out):
            first[start:end] = second[start:end]
        if first != second:
            differing += sum(1 for i in range(0, len(first), 3) if first[i:i + 3] != second[i:i + 3])
    return differing


def crop(picture, x, y, width, height):
    if x < 0 or y < 0 or width <= 0 or height <= 0 or x + width > picture.width or y + height > picture.height:
        raise ValueError("the %dx%d region at %d,%d is not inside the %dx%d picture"
                         % (width, height, x, y, picture.width, picture.height))
    return Picture(width, height, [row[3 * x:3 * (x + width)] for row in picture.rows[y:y + height]])


def outside_changed(picture, table, keep):
    """Every byte outside the rectangles `keep` put through `table`."""
    rows = []
    for y, row in enumerate(picture.rows):
        changed = bytearray(row.translate(table))
        for start, end in _spans(picture, y, keep):
            changed[start:end] = row[start:end]
        rows.append(bytes(changed))
    return Picture(picture.width, picture.height, rows)


def dim_table(level):
    # The overlay's dimming: each channel times level/255, rounded down.
    return bytes(value * level // 255 for value in range(256))


def outline(picture, left, top, right, bottom, colour):
    rows = [bytearray(row) for row in picture.rows]

    def paint(x, y):
        if 0 <= x < picture.width and 0 <= y < picture.height:
            rows[y][3 * x:3 * x + 3] = colour

    for x in range(left, right + 1):
        paint(x, top)
        paint(x, bottom)
    for y in range(top, bottom + 1):
        paint(left, y)
        paint(right, y)
    return Picture(picture.width, picture.height, [bytes(row) for row in rows])


def _inside(picture, left, top, right, bottom):
    """The rows of the rectangle, cut to the picture."""
    left, top = max(left, 0), max(top, 0)
    right, bottom = min(right, picture.width), min(bottom, picture.height)
    if left >= right or top >= bottom:
        return []
    return [row[3 * left:3 * right] for row in picture.rows[top:bottom]]


def difference_in(a, b, rectangle):
    if (a.width, a.height) != (b.width, b.height):
        return "size %dx%d, not %dx%d" % (a.width, a.height, b.width, b.height)
    differing = 0
    for first, second in zip(_inside(a, *rectangle), _inside(b, *rectangle)):
        if first != second:
            differing += sum(1 for i in range(0, len(first), 3) if first[i:i + 3] != second[i:i + 3])
    return differing


def colours(picture, rectangle):
    return len({row[i:i + 3] for row in _inside(picture, *rectangle) for i in range(0, len(row), 3)})


def has_red(picture, rectangle):
    return any(row[i] >= 200 and row[i + 1] <= 80 and row[i + 2] <= 80
               for row in _inside(picture, *rectangle) for i in range(0, len(row), 3))


def region_diff(picture, x, y, expected):
    if x < 0 or y < 0 or x + expected.width > picture.width or y + expected.height > picture.height:
        raise ValueError("the %dx%d region at %d,%d is not inside the %dx%d picture"
                         % (expected.width, expected.height, x, y, picture.width, picture.height))
    differing = 0
    for row in range(expected.height):
        shown = picture.rows[y + row][3 * x:3 * (x + expected.width)]
        wanted = expected.rows[row]
        if shown != wanted:
            differing += sum(1 for i in range(0, len(wanted), 3) if shown[i:i + 3] != wanted[i:i + 3])
    return differing


def changed_box(a, b):
    if (a.width, a.height) != (b.width, b.height):
        raise ValueError("the pictures are %dx%d and %dx%d" % (a.width, a.height, b.width, b.height))
    box = None
    for y in range(a.height):
        if a.rows[y] == b.rows[y]:
            continue
        columns = [i // 3 for i in range(0, len(a.rows[y]), 3) if a.rows[y][i:i + 3] != b.rows[y][i:i + 3]]
        left, right = min(columns), max(columns)
        box = [left, y, right, y] if box is None else [min(box[0], left), box[1], max(box[2], right), y]
    return "none" if box is None else "%d %d %d %d" % tuple(box)


def run_length(picture, x, y, dx, dy):
    colour, count = picture.pixel(x, y), 0
    while 0 <= x < picture.width and 0 <= y < picture.height and picture.pixel(x, y) == colour:
        count, x, y = count + 1, x + dx, y + dy
    return count


def distance_to(picture, x, y, dx, dy, colour):
    steps = 0
    while 0 <= x < picture.width and 0 <= y < picture.height:
        if picture.pixel(x, y) == colour:
            return steps
        steps, x, y = steps + 1, x + dx, y + dy
    return -1


def _widened(value, bits):
    """A channel of fewer than eight bits as the system shows it."""
    wide = value << (8 - bits)
    filled = bits
    while filled < 8:
        wide |= wide >> bits
        filled += bits
    return wide & 0xFF


def make_bmp16(form, width, height, out, shown):
    """Red grows to the right, green downwards, blue along the diagonal,
    each over its whole range, so that every bit of every channel shows."""
    green_bits = 6 if form == "565" else 5
    rows, shown_rows = [], []
    for y in range(height):
        row, shown_row = bytearray(), bytearray()
        for x in range(width):
            r = x * 31 // max(width - 1, 1)
            g = y * ((1 << green_bits) - 1) // max(height - 1, 1)
            b = (x + y) % 32
            value = (r << 11 | g << 5 | b) if form == "565" else (r << 10 | g << 5 | b)
            row += struct.pack("<H", value)
            shown_row += bytes((_widened(r, 5), _widened(g, green_bits), _widened(b, 5)))
        row += b"\0" * (-len(row) % 4)
        rows.append(bytes(row))
        shown_rows.append(bytes(shown_row))
    masks = struct.pack("<III", 0xF800, 0x07E0, 0x001F) if form == "565" else b""
    offset = 14 + 40 + len(masks)
    pixels = b"".join(reversed(rows))  # bottom-up
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 16, 3 if masks else 0, len(pixels), 0, 0, 0, 0)
    with open(out, "wb") as f:
        f.write(header + info + masks + pixels)
    with open(shown, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height) + b"".join(shown_rows))


def _lzw_decode(data, min_code_size, pixels):
    """The indices of one GIF image: variable-width codes, clear and end."""
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    table = [bytes([i]) for i in range(clear)] + [b"", b""]
    width, out, previous, bit, accumulated, held = min_code_size + 1, bytearray(), None, 0, 0, 0
    for byte in data:
        accumulated |= byte << held
        held += 8
        while held >= width:
            code = accumulated & ((1 << width) - 1)
            accumulated >>= width
            held -= width
            if code == clear:
                table = table[: end + 1]
                width, previous = min_code_size + 1, None
                continue
            if code == end:
                return bytes(out[:pixels])
            if previous is None:
                entry = table[code]
            elif code < len(table):
                entry = table[code]
                table.append(previous + entry[:1])
            elif code == len(table):
                entry = previous + previous[:1]
                table.append(entry)
            else:
                raise ValueError("code %d beyond the table of %d" % (code, len(table)))
            out += entry
            previous = entry
            if len(table) == (1 << width) and width < 12:
                width += 1
    raise ValueError("the image data ends without an end code")


def gif_frames(path):
    """(loops, width, height, [(delay, screen pixels as RRGGBB bytes)])."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:6] != b"GIF89a":
        raise ValueError("%s is no GIF89a file" % path)
    width, height, flags = data[6] | data[7] << 8, data[8] | data[9] << 8, data[10]
    at, global_table = 13, None
    if flags & 0x80:
        size = 3 << ((flags & 7) + 1)
        global_table, at = data[at:at + size], at + size
    screen = [b"\0\0\0"] * (width * height)
    loops, frames, delay, transparent = False, [], 0, None

    def sub_blocks(at):
        joined = bytearray()
        while data[at]:
            joined += data[at + 1:at + 1 + data[at]]
            at += 1 + data[at]
        return bytes(joined), at + 1

    while True:
        introducer = data[at]
        if introducer == 0x3B:
            break
        if introducer == 0x21:
            label = data[at + 1]
            block, at = sub_blocks(at + 2)
            if label == 0xF9:
                delay = block[1] | block[2] << 8
                transparent = block[3] if block[0] & 1 else None
            elif label == 0xFF and block[:11] == b"NETSCAPE2.0":
                loops = True
            continue
        if introducer != 0x2C:
            raise ValueError("unknown block %#x at %d" % (introducer, at))
        left, top = data[at + 1] | data[at + 2] << 8, data[at + 3] | data[at + 4] << 8
        w, h, image_flags = data[at + 5] | data[at + 6] << 8, data[at + 7] | data[at + 8] << 8, data[at + 9]
        at += 10
        table = global_table
        if image_flags & 0x80:
            size = 3 << ((image_flags & 7) + 1)
            table, at = data[at:at + size], at + size
        if image_flags & 0x40:
            raise ValueError("interlaced images are not read")
        min_code_size = data[at]
        block, at = sub_blocks(at + 1)
        indices = _lzw_decode(block, min_code_size, w * h)
        for y in range(h):
            for x in range(w):
                index = indices[y * w + x]
                if index != transparent:
                    screen[(top + y) * width + left + x] = table[3 * index:3 * index + 3]
        frames.append((delay, list(screen)))
        delay, transparent = 0, None
    return loops, width, height, frames


def main(argv):
    command, args = (argv[1], argv[2:]) if len(argv) > 1 else ("", [])
    if command == "gif-frames" and len(args) == 1:
        loops, width, height, frames = gif_frames(args[0])
        print("loop %d %d %d" % (loops, width, height))
        for delay, screen in frames:
            print(delay, " ".join(sorted({pixel.hex() for pixel in screen})))
        return 0
    if command == "bmp-header" and len(args) == 1:
        print(bmp_header(args[0]))
        return 0
    if command == "is-png" and len(args) == 1:
        return 0 if first_bytes(args[0], 8) == PNG_SIGNATURE else 1
    if command == "starts-with" and len(args) == 2:
        wanted = bytes.fromhex(args[0])
        return 0 if first_bytes(args[1], len(wanted)) == wanted else 1
    if command == "first-bytes" and len(args) == 2:
        print(first_bytes(args[1], int(args[0])).hex(" "))
        return 0
    if command == "same-text" and len(args) == 2:
        texts = []
        for path in args:
            with open(path, "rb") as f:
                texts.append(f.read().replace(b"\r\n", b"\n").rstrip(b"\n"))
        return 0 if texts[0] == texts[1] else 1
    if command == "region-diff" and len(args) == 4:
        print(region_diff(read_picture(args[0]), int(args[1]), int(args[2]), read_picture(args[3])))
        return 0
    if command == "changed-box" and len(args) == 2:
        print(changed_box(read_picture(args[0]), read_picture(args[1])))
        return 0
    if command == "run-length" and len(args) == 5:
        print(run_length(read_picture(args[0]), *map(int, args[1:])))
        return 0
    if command == "distance-to" and len(args) == 6:
        print(distance_to(read_picture(args[0]), *map(int, args[1:5]), bytes.fromhex(args[5])))
        return 0
    if command == "pattern" and len(args) == 3:
        write_picture(args[2], pattern(int(args[0]), int(args[1])))
        return 0
    if command == "difference" and len(args) >= 2:
        print(difference(read_picture(args[0]), read_picture(args[1]), _rectangles([int(n) for n in args[2:]])))
        return 0
    if command == "crop" and len(args) == 6:
        write_picture(args[5], crop(read_picture(args[0]), *map(int, args[1:5])))
        return 0
    if command == "keep-only" and len(args) >= 2:
        keep = _rectangles([int(n) for n in args[2:]])
        write_picture(args[1], outside_changed(read_picture(args[0]), bytes(256), keep))
        return 0
    if command == "dim" and len(args) >= 3:
        keep = _rectangles([int(n) for n in args[3:]])
        write_picture(args[1], outside_changed(read_picture(args[0]), dim_table(int(args[2])), keep))
        return 0
    if command == "outline" and len(args) in (6, 7):
        colour = bytes.fromhex(args[6] if len(args) == 7 else "ff0000")
        write_picture(args[1], outline(read_picture(args[0]), *map(int, args[2:6]), colour))
        return 0
    if command == "pixel" and len(args) == 3:
        picture, x, y = read_picture(args[0]), int(args[1]), int(args[2])
        if not (0 <= x < picture.width and 0 <= y < picture.height):
            raise ValueError("%d,%d is not inside the %dx%d picture" % (x, y, picture.width, picture.height))
        print(picture.pixel(x, y).hex())
        return 0
    if command == "save-as" and len(args) == 2:
        write_picture(args[1], read_picture(args[0]))
        return 0
    if command == "negate" and len(args) == 2:
        write_picture(args[1], outside_changed(read_picture(args[0]), bytes(255 - v for v in range(256)), []))
        return 0
    if command == "difference-in" and len(args) == 6:
        print(difference_in(read_picture(args[0]), read_picture(args[1]), tuple(map(int, args[2:]))))
        return 0
    if command == "colours" and len(args) == 5:
        print(colours(read_picture(args[0]), tuple(map(int, args[1:]))))
        return 0
    if command == "has-red" and len(args) == 5:
        return 0 if has_red(read_picture(args[0]), tuple(map(int, args[1:]))) else 1
    if command == "make-bmp16" and len(args) == 5 and args[0] in ("555", "565"):
        make_bmp16(args[0], int(args[1]), int(args[2]), args[3], args[4])
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
