#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks the built program's image for what a release needs, reading the PE
file itself:

  - address-space randomisation, no-execute data and terminal-server
    awareness are on;
  - the load configuration carries the dependent-load flag (system folder);
  - no symbol table is left in it;
  - comdlg32.dll is not imported at start (it is loaded when the save dialog
    opens, from the system folder);
  - the icon group holds the 32-bit images 16 to 64, the 256-pixel image and
    the palette images;
  - the version block's file and product versions are VERSION.

Usage: check_image.py IMAGE.exe VERSION (x.y.z). Prints what is wrong and
exits 1, or exits 0.
"""

import struct
import sys

DYNAMIC_BASE, NX_COMPAT, TERMINAL_SERVER_AWARE = 0x40, 0x100, 0x8000
LOAD_LIBRARY_SEARCH_SYSTEM32 = 0x800
RT_GROUP_ICON = 14
WANTED_ICONS = [(size, 32) for size in (16, 20, 24, 32, 40, 48, 64, 256)] + [
    (16, 8), (32, 4), (32, 8), (48, 4), (48, 8)]


class Image:
    def __init__(self, data):
        self.data = data
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise SystemExit("not a PE image")
        self.coff = pe + 4
        sections = struct.unpack_from("<H", data, self.coff + 2)[0]
        optional_size = struct.unpack_from("<H", data, self.coff + 16)[0]
        self.optional = self.coff + 20
        self.pe32_plus = struct.unpack_from("<H", data, self.optional)[0] == 0x20B
        self.directories = self.optional + (112 if self.pe32_plus else 96)
        table = self.optional + optional_size
        self.sections = [struct.unpack_from("<IIII", data, table + 40 * i + 8) for i in range(sections)]

    def offset(self, rva):
        for virtual_size, address, raw_size, raw_offset in self.sections:
            if address <= rva < address + max(virtual_size, raw_size):
                return raw_offset + rva - address
        raise ValueError("RVA 0x%x in no section" % rva)

    def directory(self, index):
        return struct.unpack_from("<II", self.data, self.directories + 8 * index)

    def dll_characteristics(self):
        return struct.unpack_from("<H", self.data, self.optional + 70)[0]

    def dependent_load_flags(self):
        rva, size = self.directory(10)
        if rva == 0:
            return None
        field = 78 if self.pe32_plus else 54
        if size < field + 2:
            return None
        return struct.unpack_from("<H", self.data, self.offset(rva) + field)[0]

    def symbol_count(self):
        return struct.unpack_from("<I", self.data, self.coff + 12)[0]

    def imported_dlls(self):
        rva, _ = self.directory(1)
        names, at = [], self.offset(rva)
        while True:
            name_rva = struct.unpack_from("<I", self.data, at + 12)[0]
            if name_rva == 0:
                return names
            start = self.offset(name_rva)
            names.append(self.data[start:self.data.index(b"\0", start)].decode("ascii").lower())
            at += 20

    def resources(self, type_id):
        """The data of every resource of TYPE_ID, all names and languages."""
        rva, _ = self.directory(2)
        if rva == 0:
            return []
        base = self.offset(rva)

        def entries(at):
            count = sum(struct.unpack_from("<HH", self.data, at + 12))
            return [struct.unpack_from("<II", self.data, at + 16 + 8 * i) for i in range(count)]

        found = []
        for name, target in entries(base):
            if name != type_id:
                continue
            for _, names in entries(base + (target & 0x7FFFFFFF)):
                for _, leaf in entries(base + (names & 0x7FFFFFFF)):
                    data_rva, size = struct.unpack_from("<II", self.data, base + leaf)
                    start = self.offset(data_rva)
                    found.append(self.data[start:start + size])
        return found


def icon_group(data):
    count = struct.unpack_from("<H", data, 4)[0]
    out = []
    for i in range(count):
        width, _, _, _, _, bits = struct.unpack_from("<BBBBHH", data, 6 + 14 * i)
        out.append((width or 256, bits))
    return out


def fixed_versions(data):
    at = data.find(struct.pack("<I", 0xFEEF04BD))
    if at < 0:
        return None
    file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIII", data, at + 8)
    split = lambda ms, ls: (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
    return split(file_ms, file_ls), split(product_ms, product_ls)


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: check_image.py IMAGE.exe VERSION\n")
        return 2
    with open(argv[1], "rb") as f:
        image = Image(f.read())
    version = tuple(int(part) for part in argv[2].split(".")) + (0,)
    faults = []

    characteristics = image.dll_characteristics()
    for flag, name in ((DYNAMIC_BASE, "DYNAMIC_BASE"), (NX_COMPAT, "NX_COMPAT"),
                       (TERMINAL_SERVER_AWARE, "TERMINAL_SERVER_AWARE")):
        if not characteristics & flag:
            faults.append("%s is off (DllCharacteristics 0x%04x)" % (name, characteristics))
    flags = image.dependent_load_flags()
    if flags != LOAD_LIBRARY_SEARCH_SYSTEM32:
        faults.append("DependentLoadFlags is %s, expected 0x800" % (None if flags is None else hex(flags)))
    if image.symbol_count():
        faults.append("the image keeps %d symbols" % image.symbol_count())
    if "comdlg32.dll" in image.imported_dlls():
        faults.append("comdlg32.dll is imported at start")

    groups = [icon_group(data) for data in image.resources(RT_GROUP_ICON)]
    if len(groups) != 1 or sorted(groups[0]) != sorted(WANTED_ICONS):
        faults.append("icon groups %s, expected one with %s" % (groups, WANTED_ICONS))

    versions = [fixed_versions(data) for data in image.resources(16)]
    if versions != [(version, version)]:
        faults.append("version blocks %s, expected file and product version %s" % (versions, version))

    for fault in faults:
        print("FAIL: " + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
