#!/usr/bin/env python3
"""Builds the screen's 8x8 font table, pc/font_8x8.cpp.

Each of the 256 codes gets the glyph of the Unicode character it shows (the
table in pc/code_page_437.cpp), taken from the first of the given 8x8 PSF
console fonts that has a glyph of its own for it, or drawn below.  The fonts
are the public-domain VGA8 fonts of Debian's console-setup-linux package:

    tools/font/make_font_table.py pc/code_page_437.cpp pc/font_8x8.cpp \\
        /usr/share/consolefonts/Uni2-VGA8.psf.gz /usr/share/consolefonts/FullGreek-VGA8.psf.gz \\
        /usr/share/consolefonts/FullCyrSlav-VGA8.psf.gz

Uni2-VGA8 covers most codes.  Where it draws a character with the glyph of
another (the double box lines as single ones, the triangles as arrows, some
Greek letters as Latin ones), the glyph is not its own and the next font is
asked.  The box-drawing characters that join single and double lines are
composed here from the strokes of the single and double lines themselves, so
that every box-drawing glyph meets its neighbours.  The output is committed,
so neither the build nor a user needs the fonts.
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


# The box-drawing characters that join single and double lines: their arms
# (up, down, left, right), each 0 none, 1 single or 2 double.
MIXED_BOX = {
    0x2561: (1, 1, 2, 0), 0x2562: (2, 2, 1, 0), 0x2556: (0, 2, 1, 0),  # ╡ ╢ ╖
    0x2555: (0, 1, 2, 0), 0x255C: (2, 0, 1, 0), 0x255B: (1, 0, 2, 0),  # ╕ ╜ ╛
    0x255E: (1, 1, 0, 2), 0x255F: (2, 2, 0, 1), 0x2567: (1, 0, 2, 2),  # ╞ ╟ ╧
    0x2568: (2, 0, 1, 1), 0x2564: (0, 1, 2, 2), 0x2565: (0, 2, 1, 1),  # ╨ ╤ ╥
    0x2559: (2, 0, 0, 1), 0x2558: (1, 0, 0, 2), 0x2552: (0, 1, 0, 2),  # ╙ ╘ ╒
    0x2553: (0, 2, 0, 1), 0x256B: (2, 2, 1, 1), 0x256A: (1, 1, 2, 2),  # ╓ ╫ ╪
}


def stroke_columns(glyph):
    """The columns lit in the top row of a vertical line's glyph."""
    return [c for c in range(8) if glyph[0] & 0x80 >> c]


def stroke_rows(glyph):
    """The rows lit in the left column of a horizontal line's glyph."""
    return [r for r in range(8) if glyph[r] & 0x80]


def arm_reach(from_start, from_end, crosses_line, lines):
    """The positions 0..7 along one axis that its arms cover.  An arm that
    meets a line running through the glyph stops at that line's near edge;
    an arm that meets the other axis's single arm (a corner) reaches its far
    edge."""
    if from_start and from_end:
        return range(8)
    if from_start:
        return range(min(lines) if crosses_line else max(lines) + 1)
    if from_end:
        return range(max(lines) + 1 if crosses_line else min(lines), 8)
    return range(0)


def compose_box(arms, columns, rows):
    """A glyph of the given arms, drawn with the vertical strokes in the
    columns and the horizontal ones in the rows that each kind of line uses."""
    up, down, left, right = arms
    vertical, horizontal = columns[max(up, down)], rows[max(left, right)]
    glyph = [0] * 8
    for row in arm_reach(up, down, left and right, horizontal):
        for column in vertical:
            glyph[row] |= 0x80 >> column
    for row in horizontal:
        for column in arm_reach(left, right, up and down, vertical):
            glyph[row] |= 0x80 >> column
    return bytes(glyph)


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
        '#include "pc/font_8x8.h"',
        "",
        "namespace bc {",
        "",
        "const std::array<Glyph, 256> kFont8x8 = {{",
    ]

    def from_fonts(character):
        found = next(((name, own[character]) for name, own in fonts if character in own), None)
        if found is None:
            sys.exit("no font has a glyph of its own for U+%04X" % character)
        return found[1], found[0].split(".")[0]

    columns = {1: stroke_columns(from_fonts(0x2502)[0]), 2: stroke_columns(from_fonts(0x2551)[0])}
    rows = {1: stroke_rows(from_fonts(0x2500)[0]), 2: stroke_rows(from_fonts(0x2550)[0])}
    for code, character in enumerate(code_page):
        if character not in wanted:
            glyph, source = bytes(8), "blank"
        elif character in DRAWN:
            glyph, source = drawn(DRAWN[character]), "drawn"
        elif character in MIXED_BOX:
            glyph, source = compose_box(MIXED_BOX[character], columns, rows), "composed"
        else:
            glyph, source = from_fonts(character)
        values = ", ".join("0x%02X" % b for b in glyph)
        lines.append("    {{%s}},  // %02X U+%04X %s" % (values, code, character, source))
    lines += ["}};", "", "}  // namespace bc", ""]
    with open(sys.argv[2], "w", encoding="utf-8") as out:
        out.write("\n".join(lines))


if __name__ == "__main__":
    main()
