#!/usr/bin/env python3
"""Builds the stroke font in data/Internal_Vector_Font from the Hershey fonts.

Reads the simplex Roman and simplex Greek faces of the Debian package hershey-fonts-data
(/usr/share/hershey-fonts/*.jhf), scales every glyph into the glyph grid (x 0..19, y -14..5,
baseline at row 0, y downwards in memory, upwards in the files) and writes one "<code>.chr"
file per character. Accented Latin-1 letters are composed from their base letter and an accent
drawn here; the few Latin-1 letters and signs that have no base are drawn here as well.

Only needed to regenerate the font: the generated files are kept in the repository.

    python3 scripts/make-vector-font.py [--source /usr/share/hershey-fonts] [--out data/Internal_Vector_Font]
"""

import argparse
import os
import sys

# Hershey simplex capitals run from y = -12 to the baseline at y = 9 (21 units); the editor's
# text metrics (a line is 12 grid rows) put the capital height at 12 rows.
SCALE = 12.0 / 21.0
BASELINE = 9
GRID_X = (0, 19)
GRID_Y = (-14, 5)


def parse_jhf(path):
    """One entry per line of a .jhf file: (left, right, [polyline, ...]) in Hershey units."""
    glyphs = []
    with open(path, encoding="latin-1") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if not line:
                continue
            data = line[8:]
            left = ord(data[0]) - ord("R")
            right = ord(data[1]) - ord("R")
            strokes, current = [], []
            for i in range(2, len(data) - 1, 2):
                pair = data[i:i + 2]
                if pair == " R":
                    if current:
                        strokes.append(current)
                    current = []
                else:
                    current.append((ord(pair[0]) - ord("R"), ord(pair[1]) - ord("R")))
            if current:
                strokes.append(current)
            glyphs.append((left, right, strokes))
    return glyphs


class Glyph:
    def __init__(self, width, dots=None, segments=None):
        self.width = width
        self.dots = list(dots or [])
        self.segments = list(segments or [])

    def copy(self):
        return Glyph(self.width, self.dots, self.segments)

    def shifted(self, dx, dy):
        return Glyph(self.width, [(x + dx, y + dy) for x, y in self.dots],
                     [(a + dx, b + dy, c + dx, d + dy) for a, b, c, d in self.segments])

    def add(self, other):
        for d in other.dots:
            if d not in self.dots:
                self.dots.append(d)
        for s in other.segments:
            if s not in self.segments and (s[2], s[3], s[0], s[1]) not in self.segments:
                self.segments.append(s)
        return self

    def bounds(self):
        xs = [x for x, _ in self.dots] + [v for s in self.segments for v in (s[0], s[2])]
        ys = [y for _, y in self.dots] + [v for s in self.segments for v in (s[1], s[3])]
        if not xs:
            return (0, 0, 0, 0)
        return (min(xs), min(ys), max(xs), max(ys))


def polyline(*points):
    return [(a[0], a[1], b[0], b[1]) for a, b in zip(points, points[1:])]


def same_direction(s, t):
    """t continues s in the same direction (collinear, joined end to start)."""
    ax, ay = s[2] - s[0], s[3] - s[1]
    bx, by = t[2] - t[0], t[3] - t[1]
    return (s[2], s[3]) == (t[0], t[1]) and ax * by - ay * bx == 0 and ax * bx + ay * by > 0


def convert(hershey):
    """Scales a Hershey glyph into the grid. A stroke that shrinks to at most one grid step
    becomes a dot (the pen is round and wide: the small circles of "." and "i" read as dots)."""
    left, right, strokes = hershey
    glyph = Glyph(int(round((right - left) * SCALE)))
    for stroke in strokes:
        pts = [(int(round((x - left) * SCALE)), int(round((y - BASELINE) * SCALE)))
               for x, y in stroke]
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        small = max(xs) - min(xs) <= 2 and max(ys) - min(ys) <= 2
        if len(stroke) > 2 and small and (stroke[0] == stroke[-1] or
                                          max(max(xs) - min(xs), max(ys) - min(ys)) <= 1):
            dot = ((max(xs) + min(xs)) // 2, (max(ys) + min(ys)) // 2)
            glyph.add(Glyph(0, [dot]))
            continue
        segments = []
        for a, b in zip(pts, pts[1:]):
            if a == b:
                continue
            seg = (a[0], a[1], b[0], b[1])
            if segments and same_direction(segments[-1], seg):
                last = segments.pop()
                seg = (last[0], last[1], b[0], b[1])
            segments.append(seg)
        if not segments:
            glyph.add(Glyph(0, [pts[0]]))
        glyph.add(Glyph(0, [], segments))
    return glyph


# --- accents, drawn on the grid: centred on cx, lowest row `low` ---
def accent(kind, cx, low, high):
    """An accent between rows high (top) and low (bottom)."""
    if kind == "grave":
        return Glyph(0, [], polyline((cx - 1, high), (cx + 1, low)))
    if kind == "acute":
        return Glyph(0, [], polyline((cx - 1, low), (cx + 1, high)))
    if kind == "circumflex":
        return Glyph(0, [], polyline((cx - 2, low), (cx, high), (cx + 2, low)))
    if kind == "tilde":
        return Glyph(0, [], polyline((cx - 3, low), (cx - 1, high), (cx + 1, low), (cx + 3, high)))
    if kind == "diaeresis":
        return Glyph(0, [(cx - 2, high), (cx + 2, high)])
    if kind == "ring":
        return Glyph(0, [], polyline((cx, low), (cx + 1, low - 1), (cx, high), (cx - 1, low - 1),
                                     (cx, low)))
    raise ValueError(kind)


def with_accent(base, kind, capital):
    x0, y0, x1, _ = base.bounds()
    cx = (x0 + x1 + 1) // 2
    if kind == "cedilla":
        return base.copy().add(Glyph(0, [], polyline((cx, 0), (cx, 1), (cx + 1, 2), (cx - 1, 3))))
    if capital:
        if kind == "ring":  # the ring sits on the apex of the A
            return base.copy().add(accent(kind, cx, y0, y0 - 2))
        return base.copy().add(accent(kind, cx, -13, -14))
    # Small letters reach row -8 (round tops) and the ascenders row -12: accents go between.
    if kind == "diaeresis":
        return base.copy().add(accent(kind, cx, -11, -11))
    return base.copy().add(accent(kind, cx, -10, -12))


# Latin-1 letters composed from a base letter and an accent.
ACCENTED = {
    0xC0: ("A", "grave"), 0xC1: ("A", "acute"), 0xC2: ("A", "circumflex"), 0xC3: ("A", "tilde"),
    0xC4: ("A", "diaeresis"), 0xC5: ("A", "ring"), 0xC7: ("C", "cedilla"),
    0xC8: ("E", "grave"), 0xC9: ("E", "acute"), 0xCA: ("E", "circumflex"),
    0xCB: ("E", "diaeresis"), 0xCC: ("I", "grave"), 0xCD: ("I", "acute"),
    0xCE: ("I", "circumflex"), 0xCF: ("I", "diaeresis"), 0xD1: ("N", "tilde"),
    0xD2: ("O", "grave"), 0xD3: ("O", "acute"), 0xD4: ("O", "circumflex"), 0xD5: ("O", "tilde"),
    0xD6: ("O", "diaeresis"), 0xD9: ("U", "grave"), 0xDA: ("U", "acute"),
    0xDB: ("U", "circumflex"), 0xDC: ("U", "diaeresis"), 0xDD: ("Y", "acute"),
    0xE0: ("a", "grave"), 0xE1: ("a", "acute"), 0xE2: ("a", "circumflex"), 0xE3: ("a", "tilde"),
    0xE4: ("a", "diaeresis"), 0xE5: ("a", "ring"), 0xE7: ("c", "cedilla"),
    0xE8: ("e", "grave"), 0xE9: ("e", "acute"), 0xEA: ("e", "circumflex"),
    0xEB: ("e", "diaeresis"), 0xEC: ("ı", "grave"), 0xED: ("ı", "acute"),
    0xEE: ("ı", "circumflex"), 0xEF: ("ı", "diaeresis"), 0xF1: ("n", "tilde"),
    0xF2: ("o", "grave"), 0xF3: ("o", "acute"), 0xF4: ("o", "circumflex"), 0xF5: ("o", "tilde"),
    0xF6: ("o", "diaeresis"), 0xF9: ("u", "grave"), 0xFA: ("u", "acute"),
    0xFB: ("u", "circumflex"), 0xFC: ("u", "diaeresis"), 0xFD: ("y", "acute"),
    0xFF: ("y", "diaeresis"),
}

# Greek capitals Alpha..Omega and small alpha..omega in the order of the simplex Greek face
# (capitals from its entry 33, small letters from its entry 65).
GREEK_CAPITALS = [0x391, 0x392, 0x393, 0x394, 0x395, 0x396, 0x397, 0x398, 0x399, 0x39A, 0x39B,
                  0x39C, 0x39D, 0x39E, 0x39F, 0x3A0, 0x3A1, 0x3A3, 0x3A4, 0x3A5, 0x3A6, 0x3A7,
                  0x3A8, 0x3A9]
GREEK_SMALL = [c + 0x20 for c in GREEK_CAPITALS]


# Punctuation taken from the simplex Roman face: full stop, comma, colon and semicolon sit on
# the baseline, the comma's and semicolon's tails go below it, the underscore just under it.
ON_BASELINE = ".,:;_"


def clip_at_baseline(s):
    """The part of a segment on or above the baseline (y <= 0), or None."""
    x1, y1, x2, y2 = s
    if y1 > 0 and y2 > 0 or (max(y1, y2) > 0 and min(y1, y2) == 0):
        return None
    if y1 > 0:
        x1, y1, x2, y2 = x2, y2, x1, y1
    if y2 > 0:
        x2 = int(round(x1 + (x2 - x1) * (0 - y1) / (y2 - y1)))
        y2 = 0
    return (x1, y1, x2, y2)


def split_stem(glyph):
    """The vertical segments at the glyph's left edge, and the rest."""
    x0 = glyph.bounds()[0]
    stem = [s for s in glyph.segments if s[0] == s[2] == x0]
    rest = [s for s in glyph.segments if s not in stem]
    return stem, rest


def build(source):
    roman = parse_jhf(os.path.join(source, "futural.jhf"))
    simplex = parse_jhf(os.path.join(source, "rowmans.jhf"))
    greek = parse_jhf(os.path.join(source, "greeks.jhf"))
    mathlow = parse_jhf(os.path.join(source, "mathlow.jhf"))
    font = {}
    for i, g in enumerate(roman):
        code = 32 + i
        if code > 126:
            continue
        if chr(code) in ON_BASELINE:
            # This face draws these three units too high (a full stop floating above the line,
            # the underscore far below it); the simplex Roman face of the same design has them
            # where they belong. Its strokes, this face's advance.
            g = (g[0], g[1], simplex[i][2])
        font[code] = convert(g)
    for i, code in enumerate(GREEK_CAPITALS):
        font[code] = convert(greek[33 + i])
    for i, code in enumerate(GREEK_SMALL):
        font[code] = convert(greek[65 + i])
    font[0x3C2] = font[0x3C3].copy()  # final sigma drawn as sigma
    font[0x2126] = font[0x3A9].copy()  # OHM SIGN
    font[0xB5] = font[0x3BC].copy()  # MICRO SIGN

    # A dotless i for the accented small i: the i without its dot.
    dotless = font[ord("i")].copy()
    dotless.dots = []
    font_ext = dict(font)
    font_ext["ı"] = dotless

    def base(ch):
        return font_ext[ch] if ch in font_ext else font[ord(ch)]

    for code, (letter, kind) in ACCENTED.items():
        font[code] = with_accent(base(letter), kind, letter.isupper())

    # Signs.
    font[0xB1] = convert(mathlow[1])  # plus-minus
    font[0xD7] = convert(mathlow[3])  # multiplication
    minus = font[ord("-")]
    x0, _, x1, y = minus.bounds()
    cx = (x0 + x1) // 2
    font[0xF7] = minus.copy().add(Glyph(0, [(cx, y - 4), (cx, y + 4)]))  # division
    font[0xB0] = Glyph(8, [], polyline((3, -12), (5, -12), (6, -11), (6, -9), (5, -8), (3, -8),
                                       (2, -9), (2, -11), (3, -12)))  # degree
    font[0xB7] = Glyph(font[ord(".")].width, [(font[ord(".")].dots[0][0], -5)])  # middle dot
    font[0xA0] = Glyph(font[32].width)  # no-break space

    # Latin-1 letters without a base letter.
    d = font[ord("D")]
    dx0 = d.bounds()[0]
    font[0xD0] = d.copy().add(Glyph(0, [], polyline((dx0 - 2, -6), (dx0 + 4, -6))))  # Eth
    o_cap = font[ord("O")]
    ox0, oy0, ox1, oy1 = o_cap.bounds()
    font[0xD8] = o_cap.copy().add(Glyph(0, [], polyline((ox0, oy1 + 1), (ox1, oy0 - 1))))
    o_small = font[ord("o")]
    sx0, sy0, sx1, sy1 = o_small.bounds()
    font[0xF8] = o_small.copy().add(Glyph(0, [], polyline((sx0, sy1 + 1), (sx1, sy0 - 1))))
    # Thorn: the bowl of P lowered onto a full stem.
    stem, bowl = split_stem(font[ord("P")])
    px0 = font[ord("P")].bounds()[0]
    font[0xDE] = Glyph(font[ord("P")].width, [],
                       polyline((px0, -12), (px0, 0))).add(Glyph(0, [], bowl).shifted(0, 3))
    # Small thorn: p with its stem carried up to the ascender line.
    stem, bowl = split_stem(font[ord("p")])
    qx0, _, _, qy1 = font[ord("p")].bounds()
    font[0xFE] = Glyph(font[ord("p")].width, [], polyline((qx0, -12), (qx0, qy1))).add(
        Glyph(0, [], bowl))
    # Small eth: an o with a rising, crossed back.
    ex = (sx0 + sx1 + 1) // 2
    font[0xF0] = o_small.copy().add(
        Glyph(0, [], polyline((sx1, sy0 + 1), (ex - 1, -11)) + polyline((ex - 2, -9), (ex + 2, -11))))
    # AE and ae.
    font[0xC6] = Glyph(17, [], polyline((1, 0), (9, -12), (16, -12)) + polyline((9, -12), (9, 0),
                       (16, 0)) + polyline((9, -6), (14, -6)) + polyline((4, -4), (9, -4)))
    a = font[ord("a")]
    e = font[ord("e")]
    ax1 = a.bounds()[2]
    ex0 = e.bounds()[0]
    font[0xE6] = a.copy().add(e.shifted(ax1 - ex0, 0))
    font[0xE6].width = ax1 - ex0 + e.width
    # Sharp s: the simplex Greek small beta without its descender.
    beta = convert(greek[66])
    font[0xDF] = Glyph(beta.width, beta.dots, [c for c in map(clip_at_baseline, beta.segments) if c])
    return font


def chr_text(glyph):
    lines = [str(glyph.width)]
    for x, y in glyph.dots:
        lines.append("%d;%d;%d;%d" % (x, -y, x, -y))
    for x1, y1, x2, y2 in glyph.segments:
        lines.append("%d;%d;%d;%d" % (x1, -y1, x2, -y2))
    return "\n".join(lines) + "\n"


def check(code, glyph):
    x0, y0, x1, y1 = glyph.bounds()
    if glyph.dots or glyph.segments:
        if x0 < GRID_X[0] or x1 > GRID_X[1] or y0 < GRID_Y[0] or y1 > GRID_Y[1]:
            sys.exit("glyph %04X leaves the grid: %r" % (code, (x0, y0, x1, y1)))
    if not -128 <= glyph.width <= 127:
        sys.exit("glyph %04X: width %d" % (code, glyph.width))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", default="/usr/share/hershey-fonts")
    parser.add_argument("--out", default=os.path.join(here, "..", "data", "Internal_Vector_Font"))
    args = parser.parse_args()
    font = build(args.source)
    os.makedirs(args.out, exist_ok=True)
    for name in os.listdir(args.out):
        if name.endswith(".chr"):
            os.remove(os.path.join(args.out, name))
    for code in sorted(font):
        check(code, font[code])
        with open(os.path.join(args.out, "%04X.chr" % code), "w", encoding="utf-8",
                  newline="\n") as f:
            f.write(chr_text(font[code]))
    print("%d glyphs written to %s" % (len(font), os.path.normpath(args.out)))


if __name__ == "__main__":
    main()
