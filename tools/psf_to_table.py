#!/usr/bin/env python3
"""Turns an 8 x 14 PSF1 console font into the C++ table of character shapes."""
import gzip
import sys


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: psf_to_table.py FONT.psf[.gz] OUTPUT.cpp")
    source, target = sys.argv[1], sys.argv[2]
    opener = gzip.open if source.endswith(".gz") else open
    with opener(source, "rb") as f:
        data = f.read()
    if data[0:2] != b"\x36\x04":
        sys.exit("not a PSF1 font")
    height = data[3]
    if height != 14:
        sys.exit(f"expected 14 pixel lines a glyph, found {height}")
    glyphs = data[4:4 + 256 * height]
    lines = [
        "// The 8 x 14 character shapes of the PC screen, one byte a pixel line, bit 7 leftmost.",
        "// Made by tools/psf_to_table.py from the console font cp865-8x14; do not edit.",
        '#include "console/font_8x14.h"',
        "",
        "namespace quillow {",
        "",
        "const std::array<Glyph8x14, 256> kFont8x14 = {{",
    ]
    for code in range(256):
        rows = glyphs[code * height:(code + 1) * height]
        body = ", ".join(f"0x{b:02X}" for b in rows)
        lines.append(f"    {{{{{body}}}}},  // {code}")
    lines += ["}};", "", "}  // namespace quillow", ""]
    with open(target, "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
