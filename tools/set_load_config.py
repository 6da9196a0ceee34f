#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Point a linked PE image's load-configuration directory at its structure.

Usage: python3 tools/set_load_config.py IMAGE.exe LINK.map SYMBOL

GNU ld before 2.42 leaves the directory empty even when the program defines
the structure (SYMBOL: _load_config_used, as the map names it on every
architecture). This reads the symbol's address from the linker's map file
and writes the directory entry: the structure's RVA and its size, which is
the structure's own first field. Fails, leaving the image as it was, when
the symbol is missing or the entry is already set to something else.
"""

import re
import struct
import sys

LOAD_CONFIG_ENTRY = 10


def symbol_address(map_text, symbol):
    match = re.search(r"^\s+0x([0-9a-fA-F]+)\s+" + re.escape(symbol) + r"\s*$", map_text, re.M)
    if not match:
        raise SystemExit("set_load_config: %s is not in the link map" % symbol)
    return int(match.group(1), 16)


def main(argv):
    if len(argv) != 4:
        sys.stderr.write("usage: set_load_config.py IMAGE.exe LINK.map SYMBOL\n")
        return 2
    image_path, map_path, symbol = argv[1:]
    with open(map_path, encoding="utf-8", errors="replace") as f:
        address = symbol_address(f.read(), symbol)
    with open(image_path, "rb") as f:
        image = bytearray(f.read())

    pe = struct.unpack_from("<I", image, 0x3C)[0]
    if image[pe:pe + 4] != b"PE\0\0":
        raise SystemExit("set_load_config: %s is not a PE image" % image_path)
    sections = struct.unpack_from("<H", image, pe + 6)[0]
    optional_size = struct.unpack_from("<H", image, pe + 20)[0]
    optional = pe + 24
    magic = struct.unpack_from("<H", image, optional)[0]
    if magic == 0x10B:
        image_base = struct.unpack_from("<I", image, optional + 28)[0]
        directories = optional + 96
    elif magic == 0x20B:
        image_base = struct.unpack_from("<Q", image, optional + 24)[0]
        directories = optional + 112
    else:
        raise SystemExit("set_load_config: unknown optional header 0x%x" % magic)
    if struct.unpack_from("<I", image, directories - 4)[0] <= LOAD_CONFIG_ENTRY:
        raise SystemExit("set_load_config: the image has no load-configuration entry")

    rva = address - image_base
    # The file offset of the structure, to read its size.
    table = optional + optional_size
    for i in range(sections):
        entry = table + 40 * i
        virtual_size, virtual_address, raw_size, raw_offset = struct.unpack_from("<IIII", image, entry + 8)
        if virtual_address <= rva < virtual_address + max(virtual_size, raw_size):
            offset = raw_offset + rva - virtual_address
            break
    else:
        raise SystemExit("set_load_config: %s lies in no section" % symbol)
    size = struct.unpack_from("<I", image, offset)[0]
    if not 0x40 <= size <= 0x200:
        raise SystemExit("set_load_config: %s starts with the size %d" % (symbol, size))

    slot = directories + 8 * LOAD_CONFIG_ENTRY
    current = struct.unpack_from("<II", image, slot)
    if current not in ((0, 0), (rva, size)):
        raise SystemExit("set_load_config: the entry already points at 0x%x" % current[0])
    struct.pack_into("<II", image, slot, rva, size)
    with open(image_path, "wb") as f:
        f.write(image)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
