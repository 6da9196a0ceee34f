#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Write a UTF-8 text file in the encoding and line ends a Windows user's
tools expect.

Usage: python3 tools/encode_text.py IN OUT ENCODING

ENCODING is a Python codec name: "gbk" for config.ini (the system code page
of the program's users, which the profile functions read), "utf-8-sig" for
a text file that Notepad must recognise as UTF-8 by its byte-order mark.
Line ends become CRLF. Fails on a character the encoding cannot hold.
"""

import sys


def main(argv):
    if len(argv) != 4:
        sys.stderr.write("usage: encode_text.py IN OUT ENCODING\n")
        return 2
    source, target, encoding = argv[1:]
    with open(source, encoding="utf-8") as f:
        text = f.read()
    lines = text.splitlines()
    data = ("\r\n".join(lines) + "\r\n").encode(encoding)
    with open(target, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
