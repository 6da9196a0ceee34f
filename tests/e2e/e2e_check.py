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

Exits 2 on a usage fault.
"""

import struct
import sys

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


def main(argv):
    command, args = (argv[1], argv[2:]) if len(argv) > 1 else ("", [])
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
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
