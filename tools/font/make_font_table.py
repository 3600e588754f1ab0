#!/usr/bin/env python3
"""Builds the screen's 8x8 font table, platform/screen/font_8x8.cpp.

Each of the 256 codes gets the glyph of the Unicode character it shows (the
table in host/code_page_437.cpp), taken from the first of the given 8x8 PSF
console fonts that has a glyph of its own for it, or drawn below.  The fonts
are the public-domain VGA8 fonts of Debian's console-setup-linux package:

    tools/font/make_font_table.py host/code_page_437.cpp platform/screen/font_8x8.cpp \\
        /usr/share/consolefonts/Uni2-VGA8.psf.gz /usr/share/consolefonts/FullGreek-VGA8.psf.gz

Uni2-VGA8 covers most codes.  Where it draws a character with the glyph of
another (the double box lines as single ones, the triangles as arrows, some
Greek letters as Latin ones), the glyph is not its own and the next font is
asked.  The output is committed, so neither the build nor a user needs the
fonts.
"""

import gzip
import re
import sys

# Characters drawn here ("#" a lit pixel): those no font has a glyph of its
# own for, and the Greek letters, whose glyphs in these fonts show other
# characters (Uni2-VGA8 draws δ as Σ and ε as σ, for one).
DRAWN = {
    0x25BA: ["#.......", "###.....", "#####...", "#######.",  # ► pointer right
             "#####...", "###.....", "#.......", "........"],
    0x25C4: [".......#", ".....###", "...#####", ".#######",  # ◄ pointer left
             "...#####", ".....###", ".......#", "........"],
    0x20A7: ["#####...", "##..##..", "##..##..", "#####.#.",  # ₧ peseta
             "##...##.", "##..####", "##...##.", "##...###"],
    0x2310: ["........", "........", "........", "######..",  # ⌐ reversed not
             "##......", "##......", "........", "........"],
    0x03B1: ["........", "........", ".###.##.", "##.###..",  # α alpha
             "##..#...", "##.###..", ".###.##.", "........"],
    0x0393: ["........", "#######.", "##...##.", "##......",  # Γ Gamma
             "##......", "##......", "##......", "........"],
    0x03A9: ["..###...", ".##.##..", "##...##.", "##...##.",  # Ω Omega
             ".##.##..", ".##.##..", "###.###.", "........"],
    0x03C0: ["........", "#######.", ".##.##..", ".##.##..",  # π pi
             ".##.##..", ".##.##..", ".##.##..", "........"],
    0x03A3: ["#######.", "##...##.", ".##.....", "..##....",  # Σ Sigma
             ".##.....", "##...##.", "#######.", "........"],
    0x03C3: ["........", "........", ".######.", "##.##...",  # σ sigma
             "##.##...", "##.##...", ".###....", "........"],
    0x03C4: ["........", ".###.##.", "##.###..", "...##...",  # τ tau
             "...##...", "...##...", "...##...", "........"],
    0x03A6: [".######.", "...##...", "..####..", ".##..##.",  # Φ Phi
             ".##..##.", "..####..", "...##...", ".######."],
    0x0398: ["..###...", ".##.##..", "##...##.", "#######.",  # Θ Theta
             "##...##.", ".##.##..", "..###...", "........"],
    0x03B4: ["...####.", "..##....", "...##...", ".#####..",  # δ delta
             "##..##..", "##..##..", ".####...", "........"],
    0x03B5: ["...###..", "..##....", ".##.....", ".#####..",  # ε epsilon
             ".##.....", "..##....", "...###..", "........"],
    0x221E: ["........", "........", ".######.", "##.##.##",  # ∞ infinity
             "##.##.##", ".######.", "........", "........"],
    0x03C6: [".....##.", "....##..", ".######.", "##.##.##",  # φ phi
             "##.##.##", ".######.", ".##.....", "##......"],
    0x2229: [".####...", "##..##..", "##..##..", "##..##..",  # ∩ intersection
             "##..##..", "##..##..", "##..##..", "........"],
    0x2261: ["........", "######..", "........", "######..",  # ≡ identical to
             "........", "######..", "........", "........"],
}


def read_psf(path):
    """Returns the glyphs of an 8x8 PSF1 font and, for each, the Unicode
    characters its table lists for it, the one it is drawn for first."""
    data = gzip.open(path).read() if path.endswith(".gz") else open(path, "rb").read()
    if data[:2] != b"\x36\x04":
        sys.exit("not a PSF1 font: " + path)
    mode, height = data[2], data[3]
    if height != 8 or not mode & 2:
        sys.exit("need an 8x8 font with a Unicode table: " + path)
    count = 512 if mode & 1 else 256
    glyphs = [data[4 + i * 8:4 + i * 8 + 8] for i in range(count)]
    characters = [[] for _ in range(count)]
    pos, index, in_sequence = 4 + count * 8, 0, False
    while index < count and pos + 1 < len(data):
        value = data[pos] | data[pos + 1] << 8
        pos += 2
        if value == 0xFFFF:
            index, in_sequence = index + 1, False
        elif value == 0xFFFE:
            in_sequence = True  # combining sequences are of no use here
        elif not in_sequence:
            characters[index].append(value)
    return glyphs, characters


def own_glyphs(path, wanted):
    """The glyphs of one font that are a character's own: the font draws the
    glyph for that character first, and no other wanted character's own glyph
    has the same pixels."""
    glyphs, characters = read_psf(path)
    primary = {}
    for index, listed in enumerate(characters):
        if listed and listed[0] in wanted:
            primary.setdefault(listed[0], glyphs[index])
    for index, listed in enumerate(characters):
        for character in listed[1:]:
            if character in wanted and character not in primary:
                # Drawn second on this glyph: its own only if no other wanted
                # character comes first on any glyph of these pixels.
                if glyphs[index] not in primary.values():
                    primary[character] = glyphs[index]
    shapes = {}
    for character, glyph in primary.items():
        shapes.setdefault(glyph, []).append(character)
    return {c: g for c, g in primary.items() if len(shapes[g]) == 1}


def read_code_page(path):
    text = open(path, encoding="utf-8").read()
    block = re.search(r"kCp437ToUnicode = \{(.*?)\};", text, re.S)
    if not block:
        sys.exit("no kCp437ToUnicode table in " + path)
    codes = [int(v, 16) for v in re.findall(r"0x([0-9A-Fa-f]+),", block.group(1))]
    if len(codes) != 256:
        sys.exit("the code page table has %d entries, not 256" % len(codes))
    return codes


def drawn(rows):
    return bytes(int(row.replace("#", "1").replace(".", "0"), 2) for row in rows)


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    code_page = read_code_page(sys.argv[1])
    wanted = set(code_page) - {0x0000, 0x0020, 0x00A0}
    fonts = [(path.rsplit("/", 1)[-1], own_glyphs(path, wanted)) for path in sys.argv[3:]]
    lines = [
        "// The 8x8 glyphs of the 256 character codes, top row first, leftmost",
        "// pixel in the high bit.  Made by tools/font/make_font_table.py from the",
        "// public-domain console fonts named below; edit the tool, not this file.",
        '#include "platform/screen/font_8x8.h"',
        "",
        "namespace bc {",
        "",
        "const std::array<Glyph, 256> kFont8x8 = {{",
    ]
    for code, character in enumerate(code_page):
        if character not in wanted:
            glyph, source = bytes(8), "blank"
        elif character in DRAWN:
            glyph, source = drawn(DRAWN[character]), "drawn"
        else:
            found = next(((name, own[character]) for name, own in fonts if character in own), None)
            if found is None:
                sys.exit("no font has a glyph of its own for U+%04X" % character)
            source, glyph = found
            source = source.split(".")[0]
        values = ", ".join("0x%02X" % b for b in glyph)
        lines.append("    {{%s}},  // %02X U+%04X %s" % (values, code, character, source))
    lines += ["}};", "", "}  // namespace bc", ""]
    with open(sys.argv[2], "w", encoding="utf-8") as out:
        out.write("\n".join(lines))


if __name__ == "__main__":
    main()
