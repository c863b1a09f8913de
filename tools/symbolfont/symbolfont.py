#!/usr/bin/env python3
"""Builds the program's symbol font "Vorn Symbols" (a TrueType file).

The map and the section labels write a borehole's well symbol as one
character of this font, and the map's north arrows are characters of it
too. The glyphs are drawn here from circles, bars and polygons:

  36        borehole (the symbol of a borehole row that names none)
  37 .. 43  north arrows, designs 1 to 7 (43 doubles as the first well symbol)
  43 .. 122 well symbols: ten kinds of well (columns of the picker) in eight
            states (rows of the picker); code = 43 + 10 * state + kind

Usage: symbolfont.py OUTPUT.ttf   (needs Debian's python3-fonttools)
       symbolfont.py --table     prints the well-symbol codes as the HTML
                                 table of the help page 565.html
"""

import math
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

FAMILY = "Vorn Symbols"
UPM = 1000
ASCENT = 800
DESCENT = 200
# Every symbol is drawn about (CX, CY) and then centred in its character
# cell, so that a caller placing the cell by its top-left corner and half
# its height finds the middle. Well symbols are 0.8 em wide; the north
# arrows 0.6 em, as the map places an arrow's cell 0.6 of its width left of
# the arrow's anchor and the design picker writes them 20 pixels into cells
# of 80 (at 60 points); wider designs reach beyond their cell.
WELL_ADVANCE = 800
ARROW_ADVANCE = 600
CX = 0
CY = (ASCENT - DESCENT) / 2

# Well symbols: circle radius and stroke width.
R = 220
S = 70

KINDS = [
    "location",
    "oil well",
    "gas well",
    "oil and gas well",
    "dry hole",
    "water well",
    "injection well",
    "water injection well",
    "monitoring well",
    "core hole",
]
STATES = [
    "",
    "abandoned",
    "shut in",
    "proposed",
    "deviated",
    "deviated, abandoned",
    "deviated, shut in",
    "proposed, deviated",
]


# ---- outline helpers ------------------------------------------------------
# A glyph is a list of contours; a contour is a list of segments
# ("line", point) or ("qcurve", [off, ..., on]) after a start point.
# Filled parts run clockwise (in font units, y up), holes anticlockwise.


class Contour:
    def __init__(self, start):
        self.start = start
        self.segments = []


def signed_area(points):
    a = 0.0
    for i in range(len(points)):
        x1, y1 = points[i]
        x2, y2 = points[(i + 1) % len(points)]
        a += x1 * y2 - x2 * y1
    return a / 2


def polygon(points, hole=False):
    """A closed polygon, turned so that it fills (or cuts, when hole)."""
    pts = list(points)
    clockwise = signed_area(pts) < 0
    if clockwise == hole:
        pts.reverse()
    c = Contour(pts[0])
    for p in pts[1:]:
        c.segments.append(("line", p))
    return [c]


def circle(cx, cy, r, hole=False):
    """A circle of eight quadratic arcs."""
    n = 8
    step = 2 * math.pi / n
    k = r / math.cos(step / 2)
    sign = 1 if hole else -1  # anticlockwise for a hole
    def on(i):
        a = math.pi / 2 + sign * i * step
        return (cx + r * math.cos(a), cy + r * math.sin(a))
    def off(i):
        a = math.pi / 2 + sign * (i + 0.5) * step
        return (cx + k * math.cos(a), cy + k * math.sin(a))
    c = Contour(on(0))
    for i in range(n):
        c.segments.append(("qcurve", [off(i), on(i + 1)]))
    return [c]


def disc(cx, cy, r):
    return circle(cx, cy, r)


def ring(cx, cy, r, width=S):
    return circle(cx, cy, r) + circle(cx, cy, r - width, hole=True)


def stroke(p, q, width=S):
    """A straight bar of the given width from p to q (flat ends)."""
    (x1, y1), (x2, y2) = p, q
    length = math.hypot(x2 - x1, y2 - y1)
    nx, ny = -(y2 - y1) / length * width / 2, (x2 - x1) / length * width / 2
    return polygon([(x1 + nx, y1 + ny), (x2 + nx, y2 + ny), (x2 - nx, y2 - ny), (x1 - nx, y1 - ny)])


def outline(points, width=S):
    """The edges of a closed polygon as bars with round joints."""
    out = []
    for i in range(len(points)):
        out += stroke(points[i], points[(i + 1) % len(points)], width)
        out += disc(points[i][0], points[i][1], width / 2)
    return out


def frame(h, width):
    """A square outline of half side h around the centre."""
    o, i = h + width / 2, h - width / 2
    return (polygon([(CX - o, CY - o), (CX - o, CY + o), (CX + o, CY + o), (CX + o, CY - o)])
            + polygon([(CX - i, CY - i), (CX - i, CY + i), (CX + i, CY + i), (CX + i, CY - i)], hole=True))


def arc_piece(cx, cy, r, a0, a1, width=S):
    """A piece of a ring between the angles a0 and a1 (degrees)."""
    steps = 6
    outer, inner = [], []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        outer.append((cx + (r + width / 2) * math.cos(a), cy + (r + width / 2) * math.sin(a)))
        inner.append((cx + (r - width / 2) * math.cos(a), cy + (r - width / 2) * math.sin(a)))
    return polygon(outer + inner[::-1])


def at(angle_deg, dist, cx=CX, cy=CY):
    a = math.radians(angle_deg)
    return (cx + dist * math.cos(a), cy + dist * math.sin(a))


def letter_n(left, bottom, width, height, w=48):
    """The letter N, as a caption of a north arrow."""
    right, top = left + width, bottom + height
    return (stroke((left + w / 2, bottom), (left + w / 2, top), w)
            + stroke((right - w / 2, bottom), (right - w / 2, top), w)
            + stroke((left + w / 2, top - w / 4), (right - w / 2, bottom + w / 4), w))


# ---- well symbols ---------------------------------------------------------

def rays(filled_inside):
    out = disc(CX, CY, R) if filled_inside else ring(CX, CY, R)
    for k in range(8):
        out += stroke(at(45 * k, R - S / 2), at(45 * k, 1.75 * R))
    return out


def arrow_in(cx=CX, cy=CY):
    """An arrow from the upper right pointing into the circle."""
    tip = at(45, R + 10)
    base = at(45, R + 170)
    tail = at(45, 2.1 * R)
    left, right = at(135, 95, *base), at(-45, 95, *base)
    return stroke(at(45, R + 140), tail, 56) + polygon([tip, left, right])


def water_mark():
    h = 0.95 * R * 0.6
    return polygon([(CX, CY - h * 0.75), (CX - h * 0.8, CY + h * 0.55), (CX + h * 0.8, CY + h * 0.55)])


def kind_shape(kind):
    if kind == 0:
        return ring(CX, CY, R)
    if kind == 1:
        return disc(CX, CY, R)
    if kind == 2:
        return rays(False)
    if kind == 3:
        return rays(True)
    if kind == 4:
        return ring(CX, CY, R) + stroke(at(225, 1.7 * R), at(45, 1.7 * R))
    if kind == 5:
        return ring(CX, CY, R) + water_mark()
    if kind == 6:
        return ring(CX, CY, R) + arrow_in()
    if kind == 7:
        return ring(CX, CY, R) + water_mark() + arrow_in()
    if kind == 8:
        h = 1.4 * R
        return ring(CX, CY, R) + frame(h, 50)
    if kind == 9:
        half = [(CX, CY + R)]
        for i in range(1, 12):
            half.append(at(90 + 180 * i / 12, R))
        half.append((CX, CY - R))
        return ring(CX, CY, R) + polygon(half)
    raise ValueError(kind)


def abandoned_bar():
    return stroke((CX - 1.8 * R, CY), (CX + 1.8 * R, CY))


def shut_in_bar():
    y = CY + 2.0 * R
    return stroke((CX - 1.3 * R, y), (CX + 1.3 * R, y))


def proposed_ring():
    out = []
    for k in range(8):
        mid = 22.5 + 45 * k
        out += arc_piece(CX, CY, 1.5 * R, mid - 12, mid + 12, 48)
    return out


def deviated_tail():
    end = at(-45, 2.0 * R)
    return stroke(at(-45, R - S / 2), end, 48) + disc(end[0], end[1], 0.3 * R)


def state_marks(state):
    marks = {
        0: [],
        1: [abandoned_bar],
        2: [shut_in_bar],
        3: [proposed_ring],
        4: [deviated_tail],
        5: [deviated_tail, abandoned_bar],
        6: [deviated_tail, shut_in_bar],
        7: [proposed_ring, deviated_tail],
    }[state]
    out = []
    for m in marks:
        out += m()
    return out


def borehole():
    return ring(CX, CY, R) + disc(CX, CY, 0.32 * R)


def surveyed_location():
    """Code 43: a location with cross hairs whose north arm is an arrow.

    It is the first well symbol (the plain location) and north-arrow
    design 7 (a compass cross), since both name this one character."""
    reach = 2.0 * R
    out = ring(CX, CY, R)
    out += stroke((CX - 1.3 * R, CY), (CX + 1.3 * R, CY), 48)
    out += stroke((CX, CY - reach), (CX, CY + reach - 60), 48)
    tip = (CX, CY + reach + 50)
    out += polygon([tip, (CX - 70, CY + reach - 100), (CX + 70, CY + reach - 100)])
    return out


# ---- north arrows ---------------------------------------------------------

def north_simple():
    out = letter_n(CX - 75, 630, 150, 150)
    out += polygon([(CX, 590), (CX - 125, 370), (CX + 125, 370)])
    out += stroke((CX, -150), (CX, 380), 70)
    return out


def north_split():
    apex, right, notch, left = (CX, 760), (CX + 170, -140), (CX, 50), (CX - 170, -140)
    return polygon([apex, notch, left]) + outline([apex, right, notch], 40)


def compass_star(reach, inner, fill_all_north=True):
    out = []
    for k in range(4):
        a = 90 - 90 * k  # N, E, S, W
        tip = at(a, reach)
        l, r = at(a + 45, inner), at(a - 45, inner)
        if k == 0 and fill_all_north:
            out += polygon([tip, l, (CX, CY), r])
        else:
            out += polygon([tip, (CX, CY), r])
            out += outline([tip, l, (CX, CY)], 30)
    return out


def north_star():
    return compass_star(440, 100)


def north_ring():
    out = ring(CX, CY - 60, 250, 50)
    out += stroke((CX, -150), (CX, 560), 60)
    out += polygon([(CX, 770), (CX - 110, 540), (CX + 110, 540)])
    return out


def north_rose():
    out = compass_star(450, 95)
    for k in range(4):
        a = 45 + 90 * k
        tip = at(a, 250)
        out += polygon([tip, at(a + 30, 80), (CX, CY), at(a - 30, 80)])
    return out


def north_chevron():
    apex = (CX, 760)
    out = stroke((CX, 170), (CX, apex[1] - 30), 56)
    out += stroke(apex, (CX - 150, 560), 56) + stroke(apex, (CX + 150, 560), 56)
    out += disc(apex[0], apex[1] - 20, 28)
    out += letter_n(CX - 80, -150, 160, 220)
    return out


NORTH_ARROWS = {
    37: north_simple,
    38: north_split,
    39: north_star,
    40: north_ring,
    41: north_rose,
    42: north_chevron,
    43: surveyed_location,
}


def glyph_contours(code):
    if code == 36:
        return borehole()
    if code in NORTH_ARROWS:
        return NORTH_ARROWS[code]()
    i = code - 43
    return kind_shape(i % 10) + state_marks(i // 10)


def code_table():
    """The well-symbol codes as the HTML table of the help pages."""
    def cell(code):
        text = {"<": "&lt;", ">": "&gt;", "&": "&amp;"}.get(chr(code), chr(code))
        return "<td>%d <code>%s</code></td>" % (code, text)
    rows = ['<table class="codes">',
            "<tr><th></th>" + "".join("<th>%s</th>" % k for k in KINDS) + "</tr>"]
    for r, state in enumerate(STATES):
        rows.append("<tr><th>%s</th>" % (state or "in use")
                    + "".join(cell(43 + 10 * r + k) for k in range(10)) + "</tr>")
    rows.append("</table>")
    return "\n".join(rows)


# ---- font -----------------------------------------------------------------

def advance(code):
    return ARROW_ADVANCE if 37 <= code <= 42 else WELL_ADVANCE


def draw(contours, dx):
    """The glyph of the contours, moved dx to the right."""
    def pt(p):
        return (round(p[0] + dx), round(p[1]))
    pen = TTGlyphPen(None)
    for c in contours:
        pen.moveTo(pt(c.start))
        for kind, data in c.segments:
            if kind == "line":
                pen.lineTo(pt(data))
            else:
                pen.qCurveTo(*[pt(p) for p in data])
        pen.closePath()
    return pen.glyph()


def notdef():
    pen = TTGlyphPen(None)
    for pts in ([(100, -200), (100, 800), (900, 800), (900, -200)],
                [(160, -140), (840, -140), (840, 740), (160, 740)]):
        pen.moveTo(pts[0])
        for p in pts[1:]:
            pen.lineTo(p)
        pen.closePath()
    return pen.glyph()


def build(path):
    codes = list(range(36, 123))
    names = [".notdef", "space"] + ["sym%03d" % c for c in codes]
    glyphs = {".notdef": notdef(), "space": TTGlyphPen(None).glyph()}
    for c in codes:
        glyphs["sym%03d" % c] = draw(glyph_contours(c), advance(c) / 2)
    cmap = {32: "space"}
    cmap.update({c: "sym%03d" % c for c in codes})

    fb = FontBuilder(UPM, isTTF=True)
    # A fixed date keeps the file the same from build to build.
    fb.setupHead(unitsPerEm=UPM, created=0, modified=0)
    fb.font.recalcTimestamp = False
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    metrics = {}
    glyf = fb.font["glyf"]
    widths = {".notdef": 1000, "space": WELL_ADVANCE}
    widths.update({"sym%03d" % c: advance(c) for c in codes})
    for n in names:
        glyf[n].recalcBounds(glyf)
        metrics[n] = (widths[n], getattr(glyf[n], "xMin", 0))
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT, lineGap=0)
    fb.setupNameTable({
        "familyName": FAMILY,
        "styleName": "Regular",
        "uniqueFontIdentifier": "Cordwane: Vorn Symbols Regular 1.0",
        "fullName": FAMILY,
        "psName": "VornSymbols-Regular",
        "version": "Version 1.000",
        "copyright": "Well symbols and north arrows of Cordwane",
    })
    fb.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, sTypoLineGap=0,
                usWinAscent=ASCENT, usWinDescent=DESCENT, fsType=0, version=4,
                achVendID="CRDW", ulCodePageRange1=1, fsSelection=0x40 | 0x80)
    fb.setupPost()
    fb.save(path)


def main(argv):
    if len(argv) == 2 and argv[1] == "--table":
        print(code_table())
        return 0
    if len(argv) != 2 or argv[1].startswith("-"):
        sys.stderr.write("usage: symbolfont.py OUTPUT.ttf | --table\n")
        return 2
    build(argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
