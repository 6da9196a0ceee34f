#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks MorrowlinText.dll's image, reading the PE file itself:

  - it needs no DLL beyond Windows' own: it imports KERNEL32.dll and
    msvcrt.dll only (the engine, the C++ and GCC runtimes and winpthread are
    linked in);
  - address-space randomisation and no-execute data are on;
  - no symbol table is left in it.

Usage: check_text_dll.py MorrowlinText.dll. Prints what is wrong and exits 1,
or exits 0.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_image import DYNAMIC_BASE, NX_COMPAT, Image  # noqa: E402

# All the engine and the runtimes linked into the DLL call on.
EXPECTED_IMPORTS = {"kernel32.dll", "msvcrt.dll"}


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: check_text_dll.py MorrowlinText.dll\n")
        return 2
    with open(argv[1], "rb") as f:
        image = Image(f.read())
    faults = []
    others = sorted(set(image.imported_dlls()) - EXPECTED_IMPORTS)
    if others:
        faults.append("imports more than KERNEL32.dll and msvcrt.dll: %s" % ", ".join(others))
    characteristics = image.dll_characteristics()
    for flag, name in ((DYNAMIC_BASE, "DYNAMIC_BASE"), (NX_COMPAT, "NX_COMPAT")):
        if not characteristics & flag:
            faults.append("%s is off (DllCharacteristics 0x%04x)" % (name, characteristics))
    if image.symbol_count():
        faults.append("the image keeps %d symbols" % image.symbol_count())
    for fault in faults:
        print("FAIL: " + fault)
    print("imports: %s; %d bytes" % (", ".join(image.imported_dlls()), os.path.getsize(argv[1])))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
