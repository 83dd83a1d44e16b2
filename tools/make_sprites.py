"""Generates every SVG sprite in Resources/Sprites (run from the repo root)."""
# Sprites are rasterised by nanosvg, so only plain shapes, transforms and
# linear/radial gradients are emitted here: no filters, masks, text or CSS.

import math
import os
import random

OUT = os.path.join("Resources", "Sprites")


def f(v):
    """Compact number formatting keeps files small."""
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


def hexc(c):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in c)


def rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    a, b = rgb(a), rgb(b)
    return hexc(tuple(a[i] + (b[i] - a[i]) * t for i in range(3)))


def stops(*items):
    out = []
    for it in items:
        off, col = it[0], it[1]
        op = it[2] if len(it) > 2 else 1
        s = '<stop offset="%s" stop-color="%s"' % (f(off), col)
        if op != 1:
            s += ' stop-opacity="%s"' % f(op)
        out.append(s + "/>")
    return "".join(out)


def lin(gid, x1, y1, x2, y2, *st):
    return ('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
            % (gid, f(x1), f(y1), f(x2), f(y2), stops(*st)))


def rad(gid, cx, cy, r, *st):
    return ('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s">%s</radialGradient>'
            % (gid, f(cx), f(cy), f(r), stops(*st)))


def svg(name, about, w, h, defs, body, vw=None, vh=None, out=None):
    vw = w if vw is None else vw
    vh = h if vh is None else vh
    text = ('<!-- %s -->\n<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            % (about, w, h, vw, vh))
    if defs:
        text += "<defs>" + "".join(defs) + "</defs>\n"
    text += "\n".join(body) + "\n</svg>\n"
    with open(os.path.join(OUT if out is None else out, name), "w") as fh:
        fh.write(text)


def ngon(n, cx, cy, r, start=-90.0):
    return [(cx + r * math.cos(math.radians(start + 360.0 * i / n)),
             cy + r * math.sin(math.radians(start + 360.0 * i / n))) for i in range(n)]


def star_pts(n, cx, cy, ro, ri, start=-90.0):
    out = []
    for i in range(2 * n):
        a = math.radians(start + 180.0 * i / n)
        r = ro if i % 2 == 0 else ri
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def scale_about(poly, p, s):
    return [(p[0] + (x - p[0]) * s, p[1] + (y - p[1]) * s) for x, y in poly]


def centroid(poly):
    return (sum(x for x, _ in poly) / len(poly), sum(y for _, y in poly) / len(poly))


def twinkle(cx, cy, r, col="#ffffff", op=1.0):
    """Four-point concave sparkle."""
    k = r * 0.18
    d = ("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
        f(cx), f(cy - r), f(cx + k), f(cy - k), f(cx + r), f(cy),
        f(cx + k), f(cy + k), f(cx), f(cy + r),
        f(cx - k), f(cy + k), f(cx - r), f(cy),
        f(cx - k), f(cy - k), f(cx), f(cy - r)))
    extra = ' opacity="%s"' % f(op) if op != 1 else ""
    return '<path d="%s" fill="%s"%s/>' % (d, col, extra)


# Light comes from the upper left everywhere so every piece shares one lighting.
LIGHT = (-0.55, -0.83)


def shade(light, mid, dark, normal, strength=1.0, jitter=0.0):
    t = (normal[0] * LIGHT[0] + normal[1] * LIGHT[1]) * strength + jitter
    t = max(-1.0, min(1.0, t))
    return mix(mid, light, t) if t >= 0 else mix(mid, dark, -t)


def outward_normal(a, b, c):
    ex, ey = b[0] - a[0], b[1] - a[1]
    nx, ny = ey, -ex
    mx, my = (a[0] + b[0]) / 2 - c[0], (a[1] + b[1]) / 2 - c[1]
    if nx * mx + ny * my < 0:
        nx, ny = -nx, -ny
    ln = math.hypot(nx, ny) or 1.0
    return (nx / ln, ny / ln)


# ---------------------------------------------------------------- jewels

GEMS = [
    # light, mid, dark, outline
    ("#ff9c9c", "#e8283a", "#7d0a1c", "#4a0410"),   # red
    ("#ffd08a", "#f57c12", "#8a3704", "#4d1d00"),   # orange
    ("#fff7b0", "#f5cf1a", "#9a7404", "#5a4000"),   # yellow
    ("#a8ffbc", "#1fbf55", "#0a6028", "#033a16"),   # green
    ("#aedbff", "#2f7ff0", "#0f3190", "#071a55"),   # blue
    ("#ecb6ff", "#a23fe2", "#4a1080", "#2a0650"),   # purple
    ("#ffffff", "#c6f2ff", "#4c9fc4", "#1d4a66"),   # white / cyan
]


def faceted_gem(idx, outer, base_path=None, rings=(0.6,), centre=None, about=""):
    light, mid, dark, edge = GEMS[idx]
    c = centre or centroid(outer)
    defs = [
        lin("b", 10, 10, 90, 90, (0, light), (0.45, mid), (1, dark)),
        lin("t", c[0] - 25, c[1] - 25, c[0] + 25, c[1] + 25,
            (0, mix(light, "#ffffff", 0.4)), (0.55, mix(mid, light, 0.45)), (1, mid)),
        lin("g", c[0] - 20, c[1] - 20, c[0] + 5, c[1] + 5,
            (0, "#ffffff", 0.75), (1, "#ffffff", 0)),
    ]
    body = []
    base = base_path or '<polygon points="%s"/>' % pts(outer)
    # A soft drop shadow lifts the gem off the tile.
    body.append(base.replace("/>", ' fill="#000010" opacity="0.28" transform="translate(1.5,3)"/>', 1))
    body.append(base.replace("/>", ' fill="url(#b)"/>', 1))
    levels = [1.0] + list(rings)
    n = len(outer)
    for li in range(len(levels) - 1):
        po = scale_about(outer, c, levels[li])
        pi = scale_about(outer, c, levels[li + 1])
        strength = 0.95 - 0.3 * li
        for i in range(n):
            j = (i + 1) % n
            nrm = outward_normal(po[i], po[j], c)
            col = shade(light, mid, dark, nrm, strength, 0.07 if i % 2 else -0.05)
            body.append('<polygon points="%s" fill="%s"/>' % (pts([po[i], po[j], pi[j], pi[i]]), col))
    table = scale_about(outer, c, levels[-1])
    body.append('<polygon points="%s" fill="url(#t)"/>' % pts(table))
    # Glossy highlight: a shrunken copy of the table pulled toward the light.
    tc = centroid(table)
    gp = (tc[0] - 6, tc[1] - 7)
    body.append('<polygon points="%s" fill="url(#g)"/>' % pts(scale_about(table, gp, 0.55)))
    outline = base.replace("/>", ' fill="none" stroke="%s" stroke-width="2.6" stroke-linejoin="round"/>' % edge, 1)
    body.append(outline)
    tw = (tc[0] - 9, tc[1] - 9)
    body.append(twinkle(tw[0], tw[1], 7))
    svg("jewel_%d.svg" % idx, about, 100, 100, defs, body)


def star_gem(idx, about):
    light, mid, dark, edge = GEMS[idx]
    c = (50, 50)
    outer = star_pts(6, 50, 50, 45, 25)
    defs = [lin("g", 30, 25, 55, 50, (0, "#ffffff", 0.8), (1, "#ffffff", 0)),
            rad("t", 46, 46, 16, (0, "#ffffff"), (1, mix(mid, light, 0.3)))]
    body = ['<polygon points="%s" fill="#000010" opacity="0.28" transform="translate(1.5,3)"/>' % pts(outer)]
    n = len(outer)
    for i in range(n):
        j = (i + 1) % n
        nrm = outward_normal(outer[i], outer[j], c)
        col = shade(light, mid, dark, nrm, 1.0, 0.0)
        body.append('<polygon points="%s" fill="%s"/>' % (pts([c, outer[i], outer[j]]), col))
    table = ngon(6, 50, 50, 12, -60)
    body.append('<polygon points="%s" fill="url(#t)"/>' % pts(table))
    body.append('<polygon points="%s" fill="url(#g)"/>' % pts([outer[10], outer[11], outer[0], c]))
    body.append('<polygon points="%s" fill="none" stroke="%s" stroke-width="2.6" stroke-linejoin="round"/>'
                % (pts(outer), edge))
    body.append(twinkle(40, 40, 7))
    svg("jewel_%d.svg" % idx, about, 100, 100, defs, body)


def teardrop_outline(samples):
    # Classic drop curve: point at the top, round at the bottom.
    out = []
    for i in range(samples):
        t = 2 * math.pi * i / samples
        x = math.sin(t) * math.sin(t / 2)
        y = -math.cos(t)
        out.append((50 + 54 * x, 50 + 42 * y))
    return out


def jewels():
    faceted_gem(0, ngon(16, 50, 50, 41.5, -90 + 11.25),
                base_path='<circle cx="50" cy="50" r="42"/>', rings=(0.62,),
                about="Red jewel: round brilliant gem.")
    faceted_gem(1, ngon(6, 50, 50, 43, 0), rings=(0.58,),
                about="Orange jewel: flat-topped hexagon gem.")
    faceted_gem(2, [(50, 7), (85, 50), (50, 93), (15, 50)], rings=(0.52,),
                about="Yellow jewel: tall diamond-shaped gem.")
    sq = []
    for (x, y, dx, dy) in ((10, 10, 1, 1), (90, 10, -1, 1), (90, 90, -1, -1), (10, 90, 1, -1)):
        # Chamfered corners give the step-cut look; round joins soften them.
        if (dx, dy) in ((1, 1), (-1, -1)):
            sq += [(x, y + 12 * dy), (x + 12 * dx, y)]
        else:
            sq += [(x + 12 * dx, y), (x, y + 12 * dy)]
    faceted_gem(3, sq, rings=(0.8, 0.58), about="Green jewel: square emerald-cut gem.")
    drop = teardrop_outline(48)
    base = '<polygon points="%s"/>' % pts(drop)
    facet = [drop[i] for i in range(0, 48, 4)]
    faceted_gem(4, scale_about(facet, (50, 58), 0.97), base_path=base, rings=(0.56,), centre=(50, 60),
                about="Blue jewel: teardrop gem, point up.")
    faceted_gem(5, ngon(3, 50, 61, 51), rings=(0.5,), centre=(50, 61),
                about="Purple jewel: upward triangle gem.")
    star_gem(6, "White jewel: six-point star gem with a cyan tint.")


# ---------------------------------------------------------------- board

def cells():
    # Tiles stay in neutral slate so no jewel's hue is ever lost on them; each layer is one more slab
    # stacked on the tile, shown by a stepped bevel and a pip in the corner a piece leaves free.
    svg("cell_0.svg", "Bare board tile: a dark empty recess.", 100, 100,
        [lin("r", 0, 2, 0, 98, (0, "#05060f"), (1, "#1a1c30"))],
        ['<rect x="3" y="3" width="94" height="94" rx="12" fill="url(#r)" opacity="0.55"/>',
         '<rect x="4" y="4" width="92" height="92" rx="11" fill="none" stroke="#ffffff" stroke-opacity="0.1" '
         'stroke-width="1.5"/>'])
    slate = [("cell_1.svg", "Board tile with one slate layer.", "#5b5f6b"),
             ("cell_2.svg", "Board tile with two stacked slate layers.", "#727683"),
             ("cell_3.svg", "Board tile with three stacked slate layers and frost.", "#8b8f9b")]
    for layers, (name, about, col) in enumerate(slate, 1):
        defs = [lin("b", 0, 2, 0, 98, (0, mix(col, "#ffffff", 0.3)), (1, mix(col, "#000000", 0.45))),
                lin("t", 0, 10, 0, 90, (0, mix(col, "#ffffff", 0.08)), (1, mix(col, "#000000", 0.12)))]
        body = ['<rect x="2" y="2" width="96" height="96" rx="12" fill="url(#b)"/>']
        for k in range(layers):
            inset = 2 + 6 * (k + 1)
            shade_col = mix(col, "#ffffff", 0.06 * (k + 1))
            body.append('<rect x="%d" y="%d" width="%d" height="%d" rx="%d" fill="%s" stroke="%s" '
                        'stroke-width="1.5"/>' % (inset, inset, 100 - 2 * inset, 100 - 2 * inset, max(4, 11 - 2 * k),
                                                  shade_col, mix(col, "#000000", 0.4)))
            body.append('<path d="M%d,%d H%d" stroke="#ffffff" stroke-opacity="0.35" stroke-width="1.5" '
                        'stroke-linecap="round"/>' % (inset + 5, inset + 1.5, 100 - inset - 5))
        inner = 2 + 6 * layers
        body.append('<rect x="%d" y="%d" width="%d" height="%d" rx="6" fill="url(#t)"/>'
                    % (inner + 1, inner + 1, 98 - 2 * inner, 98 - 2 * inner))
        if layers == 3:
            rnd = random.Random(3)
            for _ in range(9):
                body.append('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="%s"/>' % (
                    f(rnd.uniform(24, 76)), f(rnd.uniform(24, 76)), f(rnd.uniform(1.2, 2.6)), f(rnd.uniform(0.2, 0.45))))
            body.append('<path d="M22,30 L34,22 M66,78 L78,70" stroke="#ffffff" stroke-opacity="0.4" '
                        'stroke-width="2" stroke-linecap="round"/>')
        for k in range(layers):
            body.append('<circle cx="%d" cy="10" r="4.5" fill="#f2f4fa" stroke="%s" stroke-width="1.2"/>'
                        % (11 + 11 * k, mix(col, "#000000", 0.6)))
        body.append('<rect x="2" y="2" width="96" height="96" rx="12" fill="none" stroke="%s" stroke-width="2"/>'
                    % mix(col, "#000000", 0.55))
        svg(name, about, 100, 100, defs, body)


def chain(x0, y0, x1, y1, links):
    out = []
    ang = math.degrees(math.atan2(y1 - y0, x1 - x0))
    for i in range(links):
        t = (i + 0.5) / links
        x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        w = 6.5 if i % 2 else 4
        out.append('<ellipse cx="0" cy="0" rx="8" ry="%s" transform="translate(%s,%s) rotate(%s)" fill="none" '
                   'stroke="#394050" stroke-width="5.5"/>' % (f(w), f(x), f(y), f(ang)))
        out.append('<ellipse cx="0" cy="0" rx="8" ry="%s" transform="translate(%s,%s) rotate(%s)" fill="none" '
                   'stroke="url(#s)" stroke-width="3"/>' % (f(w), f(x), f(y), f(ang)))
    return out


def bolt_head(cx, cy):
    """Round steel bolt head with a slot, lit from the upper left."""
    return ['<circle cx="%s" cy="%s" r="6.5" fill="#1c2230"/>' % (f(cx), f(cy + 1)),
            '<circle cx="%s" cy="%s" r="5.5" fill="url(#bh)" stroke="#262c3a" stroke-width="1.2"/>' % (f(cx), f(cy)),
            '<path d="M%s,%s L%s,%s" stroke="#2a3040" stroke-width="1.8" stroke-linecap="round"/>'
            % (f(cx - 3), f(cy + 2), f(cx + 3), f(cy - 2)),
            '<circle cx="%s" cy="%s" r="1.6" fill="#ffffff" opacity="0.8"/>' % (f(cx - 2.2), f(cy - 2.4))]


def overlays():
    # The lock is a cover bolted over the cell: a steel frame, chains crossed between its corner bolts and
    # the world map's padlock in the middle. A dark tint under the gaps dims whatever jewel is held, so the
    # cover reads over every colour.
    defs, lock_body = padlock(GOLD_LOCK)
    defs += [lin("s", 0, 0, 100, 100, (0, "#f4f7ff"), (0.5, "#9aa4b8"), (1, "#5a6274")),
             lin("fr", 0, 0, 100, 100, (0, "#aab4c8"), (0.45, "#525c72"), (1, "#262c3c")),
             rad("bh", 48, 48, 8, (0, "#ffffff"), (0.5, "#c4cad8"), (1, "#6a7284"))]
    body = ['<rect x="4" y="4" width="92" height="92" rx="13" fill="#0a0c1a" opacity="0.34"/>',
            '<rect x="7" y="7" width="86" height="86" rx="11" fill="none" stroke="#10141e" stroke-width="10"/>',
            '<rect x="7" y="7" width="86" height="86" rx="11" fill="none" stroke="url(#fr)" stroke-width="7"/>',
            '<path d="M12,5.5 H88" stroke="#ffffff" stroke-opacity="0.6" stroke-width="1.5" stroke-linecap="round"/>',
            '<path d="M5.5,12 V88" stroke="#ffffff" stroke-opacity="0.45" stroke-width="1.5" stroke-linecap="round"/>']
    body += chain(14, 14, 86, 86, 7) + chain(86, 14, 14, 86, 7)
    for cx, cy in ((12, 12), (88, 12), (12, 88), (88, 88)):
        body += bolt_head(cx, cy)
    body.append('<g transform="translate(50,52) scale(0.5) translate(-50,-62)">%s</g>' % "".join(lock_body))
    svg("overlay_lock.svg", "Lock: a steel cover bolted over the cell, chained across, with a gold padlock.",
        100, 100, defs, body)

    # Ice is a frosted plate laid over the cell: the jewel shows through its middle, the rim and the frost
    # gathered at the edges and corners mark the cell, and a dark blue edge keeps it apart from pale jewels.
    rnd = random.Random(5)
    defs = [lin("i", 0, 0, 100, 100, (0, "#f2feff", 0.72), (0.45, "#b4ecfb", 0.34), (1, "#6cc6ea", 0.6)),
            lin("h", 0, 0, 60, 60, (0, "#ffffff", 0.75), (1, "#ffffff", 0)),
            lin("e", 0, 0, 100, 100, (0, "#ffffff"), (0.5, "#cdf4ff"), (1, "#7fcdef"))]
    body = ['<rect x="3" y="3" width="94" height="94" rx="13" fill="url(#i)"/>',
            '<rect x="3" y="3" width="94" height="94" rx="13" fill="none" stroke="#1f6e9e" stroke-opacity="0.85" '
            'stroke-width="2.5"/>',
            '<rect x="6" y="6" width="88" height="88" rx="11" fill="none" stroke="url(#e)" stroke-width="3"/>',
            '<path d="M10,92 H84 A8,8 0 0 0 92,84 V14" fill="none" stroke="#2f86b8" stroke-opacity="0.45" '
            'stroke-width="2.5" stroke-linecap="round"/>']
    for _ in range(46):
        # Frost gathers along the rim: each speck sits near one edge, a little inside it.
        edge = rnd.randrange(4)
        along, depth = rnd.uniform(9, 91), 9 + abs(rnd.gauss(0, 6))
        x, y = [(along, depth), (100 - depth, along), (along, 100 - depth), (depth, along)][edge]
        body.append('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="%s"/>'
                    % (f(x), f(y), f(rnd.uniform(0.8, 2.2)), f(rnd.uniform(0.35, 0.8))))
    # Frost thickest in the corners, fading out before the plate's rounded edge.
    for k, (cx, cy) in enumerate(((16, 16), (84, 84), (84, 16), (16, 84))):
        defs.append(rad("fc%d" % k, cx, cy, 18, (0, "#ffffff", 0.6), (0.5, "#ffffff", 0.22), (1, "#ffffff", 0)))
        body.append('<circle cx="%d" cy="%d" r="18" fill="url(#fc%d)"/>' % (cx, cy, k))
    body += [
        '<polygon points="9,36 36,9 52,9 9,52" fill="url(#h)"/>',
        '<polygon points="9,62 62,9 69,9 9,69" fill="#ffffff" opacity="0.22"/>',
        '<polygon points="60,91 91,60 91,70 70,91" fill="#ffffff" opacity="0.3"/>',
        '<polyline points="64,9 60,24 68,34" fill="none" stroke="#ffffff" stroke-opacity="0.7" stroke-width="1.4" '
        'stroke-linejoin="round" stroke-linecap="round"/>',
        '<polyline points="68,34 82,38 91,34" fill="none" stroke="#ffffff" stroke-opacity="0.55" stroke-width="1.2" '
        'stroke-linecap="round"/>',
        twinkle(24, 22, 7, "#ffffff", 0.95),
        twinkle(76, 74, 4, "#ffffff", 0.7),
    ]
    svg("overlay_ice.svg", "Ice: a frosted translucent plate over the cell, with frost at the rim and highlights.",
        100, 100, defs, body)

    body = [
        '<rect x="10" y="10" width="80" height="80" rx="14" fill="none" stroke="#5dffd0" stroke-opacity="0.12" stroke-width="17"/>',
        '<rect x="10" y="10" width="80" height="80" rx="14" fill="none" stroke="#5dffd0" stroke-opacity="0.28" stroke-width="11"/>',
        '<rect x="10" y="10" width="80" height="80" rx="14" fill="none" stroke="#3cf0c0" stroke-width="6"/>',
        '<rect x="10" y="10" width="80" height="80" rx="14" fill="none" stroke="#e8fff8" stroke-width="1.8"/>',
    ]
    svg("select_frame.svg", "Selection frame: glowing green-cyan rounded outline.", 100, 100, [], body)


# ---------------------------------------------------------------- markers

def markers():
    # The bomb is drawn over its jewel, whose colour shows around a dark glowing core.
    defs = [rad("c", 50, 50, 30, (0, "#1a0a14"), (0.55, "#2a0c18", 0.95), (0.8, "#ff6a1a", 0.75),
                (1, "#ff9a2a", 0)),
            rad("e", 50, 50, 50, (0.6, "#ffb040", 0), (0.82, "#ffb040", 0.55), (1, "#ffb040", 0))]
    body = ['<circle cx="50" cy="50" r="50" fill="url(#e)"/>',
            '<circle cx="50" cy="50" r="30" fill="url(#c)"/>',
            '<circle cx="50" cy="50" r="9" fill="#ffcf6a" opacity="0.9"/>']
    for i, (r, sz) in enumerate(((42, 8), (40, 6), (43, 7), (39, 5), (42, 6), (41, 8))):
        ang = math.radians(i * 60 + 15)
        body.append(twinkle(50 + r * math.cos(ang), 50 + r * math.sin(ang), sz, "#fff2b0"))
    svg("marker_bomb.svg", "Bomb: dark glowing core and sparks over the jewel.", 100, 100, defs, body)

    # Colour bomb: swirled rainbow segments under a glossy sphere shade.
    cols = ["#ff3b4e", "#ff9a1f", "#ffe02a", "#3fd66a", "#2f9bff", "#8b4dff", "#ff4fd0", "#ffffff"]
    defs = [rad("sh", 42, 40, 50, (0, "#ffffff", 0.35), (0.45, "#ffffff", 0), (0.8, "#10062a", 0.25), (1, "#10062a", 0.75)),
            rad("gl", 50, 50, 50, (0.7, "#ffffff", 0.5), (1, "#ffffff", 0))]
    body = ['<circle cx="50" cy="50" r="48" fill="url(#gl)"/>']
    r = 42
    for i, col in enumerate(cols):
        a0 = math.radians(i * 45 - 90)
        a1 = math.radians(i * 45 - 45)
        p0 = (50 + r * math.cos(a0), 50 + r * math.sin(a0))
        p1 = (50 + r * math.cos(a1), 50 + r * math.sin(a1))
        c0 = (50 + 30 * math.cos(a0 - 0.9), 50 + 30 * math.sin(a0 - 0.9))
        c1 = (50 + 30 * math.cos(a1 - 0.9), 50 + 30 * math.sin(a1 - 0.9))
        d = "M50,50 Q%s,%s %s,%s A%d,%d 0 0 1 %s,%s Q%s,%s 50,50 Z" % (
            f(c0[0]), f(c0[1]), f(p0[0]), f(p0[1]), r, r, f(p1[0]), f(p1[1]), f(c1[0]), f(c1[1]))
        body.append('<path d="%s" fill="%s"/>' % (d, col))
    body += [
        '<circle cx="50" cy="50" r="42" fill="url(#sh)"/>',
        '<circle cx="50" cy="50" r="9" fill="#ffffff" opacity="0.85"/>',
        '<ellipse cx="36" cy="30" rx="13" ry="7" fill="#ffffff" opacity="0.55" transform="rotate(-35 36 30)"/>',
        '<circle cx="50" cy="50" r="42" fill="none" stroke="#2a0f55" stroke-width="2.5"/>',
        twinkle(33, 29, 6),
    ]
    svg("marker_colour_bomb.svg", "Colour bomb: glossy rainbow swirl orb.", 100, 100, defs, body)
    defs = [lin("h", 20, 0, 80, 0, (0, "#ffffff", 0), (0.5, "#ffffff", 0.8), (1, "#ffffff", 0))]
    svg("sheen.svg", "Crescent of light that turns over the colour bomb.", 100, 100, defs,
        ['<path d="M14,40 A38,38 0 0 1 86,40 A44,44 0 0 0 14,40 Z" fill="url(#h)"/>'])

    defs = [lin("r", 15, 10, 85, 90, (0, "#fff1a0"), (0.5, "#e8a81c"), (1, "#8a5206")),
            rad("fc", 44, 42, 40, (0, "#ffffff"), (1, "#dfe4f2"))]
    body = ['<circle cx="50" cy="52" r="44" fill="#000010" opacity="0.3"/>',
            '<circle cx="50" cy="50" r="44" fill="url(#r)" stroke="#5a3404" stroke-width="2.5"/>',
            '<circle cx="50" cy="50" r="35" fill="url(#fc)" stroke="#7a4a06" stroke-width="2"/>']
    for i in range(12):
        a = math.radians(i * 30)
        r0 = 27 if i % 3 else 24
        body.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#2a2f4a" stroke-width="%s" stroke-linecap="round"/>' % (
            f(50 + r0 * math.sin(a)), f(50 - r0 * math.cos(a)), f(50 + 31 * math.sin(a)), f(50 - 31 * math.cos(a)),
            "4" if i % 3 == 0 else "2"))
    body += ['<line x1="50" y1="50" x2="50" y2="26" stroke="#1c2038" stroke-width="4.5" stroke-linecap="round"/>',
             '<line x1="50" y1="50" x2="67" y2="58" stroke="#1c2038" stroke-width="4.5" stroke-linecap="round"/>',
             '<circle cx="50" cy="50" r="4.5" fill="#e8a81c" stroke="#5a3404" stroke-width="1.5"/>',
             '<ellipse cx="36" cy="24" rx="10" ry="4" fill="#ffffff" opacity="0.6" transform="rotate(-30 36 24)"/>']
    svg("marker_clock.svg", "Clock badge: white face, gold rim, hands.", 100, 100, defs, body)

    # Bright stripes along x over the whole jewel; the game turns them to its line.
    defs = [lin("gw", 0, 0, 100, 0, (0, "#bff6ff", 0), (0.15, "#bff6ff", 0.9), (0.85, "#bff6ff", 0.9),
                (1, "#bff6ff", 0))]
    body = []
    for y, h, op in ((26, 7, 0.75), (46.5, 7, 1), (67, 7, 0.75)):
        body.append('<rect x="0" y="%s" width="100" height="%s" rx="3.5" fill="#4fd8ff" opacity="%s"/>'
                    % (f(y - 3), f(h + 6), f(op * 0.35)))
        body.append('<rect x="0" y="%s" width="100" height="%s" rx="3.5" fill="url(#gw)" opacity="%s"/>'
                    % (f(y), f(h), f(op)))
    body += ['<polygon points="2,50 14,38 14,62" fill="#ffffff"/>',
             '<polygon points="98,50 86,38 86,62" fill="#ffffff"/>']
    svg("marker_line.svg", "Line piece: bright stripes along its axis with arrow tips.", 100, 100, defs, body)

    star_piece()

    defs = [rad("g", 50, 50, 50, (0, "#ffd34a", 0), (0.45, "#ffd34a", 0.05), (0.66, "#ffcf3a", 0.85),
                (0.78, "#ffb020", 0.45), (1, "#ff9a10", 0))]
    svg("star_glow.svg", "Soft golden glow ring behind the star piece.", 100, 100, defs,
        ['<circle cx="50" cy="50" r="50" fill="url(#g)"/>'])

    defs = [rad("g", 50, 50, 50, (0, "#ffffff"), (0.3, "#ffffff", 0.85), (0.65, "#ffffff", 0.3), (1, "#ffffff", 0))]
    svg("jewel_flash.svg", "White soft glow disc used when jewels clear.", 100, 100, defs,
        ['<circle cx="50" cy="50" r="50" fill="url(#g)"/>'])

    defs = [rad("g", 50, 50, 50, (0, "#fff6c8", 0.7), (1, "#ffcf40", 0)),
            rad("c", 50, 50, 44, (0, "#ffffff"), (0.5, "#fff4b8"), (1, "#ffc830"))]
    svg("spark.svg", "Small white-gold four-point twinkle.", 100, 100, defs,
        ['<circle cx="50" cy="50" r="36" fill="url(#g)"/>',
         twinkle(50, 50, 46).replace('fill="#ffffff"', 'fill="url(#c)"'),
         twinkle(50, 50, 22, "#ffffff", 0.8).replace("/>", ' transform="rotate(45 50 50)"/>'),
         '<circle cx="50" cy="50" r="6" fill="#ffffff"/>'])


GOLD_STAR = ("#fff2a0", "#f2a614", "#a35a04", "#6a3602")


def star_body(cx, cy, ro, ri, colours=GOLD_STAR):
    """Five-point star split into lit and shadowed halves per arm."""
    light, mid, dark, edge = colours
    p = star_pts(5, cx, cy, ro, ri)
    out = []
    for i in range(10):
        a, b = p[i], p[(i + 1) % 10]
        nrm = outward_normal(a, b, (cx, cy))
        t = nrm[0] * LIGHT[0] + nrm[1] * LIGHT[1]
        col = mix(mid, light, t) if t >= 0 else mix(mid, dark, -t)
        out.append('<polygon points="%s" fill="%s"/>' % (pts([(cx, cy), a, b]), col))
    out.append('<polygon points="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
               % (pts(p), edge, f(ro * 0.06)))
    return out, p


def star_socket(cx, cy, ro, ri):
    # Lighting is reversed so the arms read as walls of a hollow rather than a raised star.
    s, p = star_body(cx, cy, ro, ri, ("#0a0b2a", "#1c1f56", "#4a54a8", "#8a9cff"))
    k = ro / 43
    return (['<polygon points="%s" fill="#000010" opacity="0.4"/>' % pts(scale_about(p, (cx, cy), 1.06))] + s
            + ['<polygon points="%s" fill="#11133e"/>' % pts(scale_about(p, (cx, cy + k), 0.6)),
               '<polygon points="%s" fill="none" stroke="#000010" stroke-opacity="0.5" stroke-width="%s" '
               'stroke-linejoin="round"/>' % (pts(scale_about(p, (cx, cy), 0.96)), f(2 * k))])


def star_piece():
    defs = [rad("g", 50, 52, 50, (0, "#ffe680", 0.75), (0.55, "#ffc830", 0.35), (1, "#ff9a10", 0))]
    body = ['<circle cx="50" cy="52" r="50" fill="url(#g)"/>']
    s, _ = star_body(50, 53, 44, 19)
    body += s
    body += ['<circle cx="50" cy="53" r="6" fill="#fffbe0" opacity="0.8"/>', twinkle(38, 36, 8)]
    svg("marker_star.svg", "Star piece: big faceted gold five-point star with glow.", 100, 100, defs, body)


# ---------------------------------------------------------------- score digits

SEG = {"TL": (0, 0), "TR": (1, 0), "ML": (0, 0.5), "MR": (1, 0.5), "BL": (0, 1), "BR": (1, 1)}
DIGITS = {
    "0": [["TL", "TR", "BR", "BL", "TL"]],
    "1": [[(0.15, 0.2), (0.6, 0), (0.6, 1)]],
    "2": [["TL", "TR", "MR", "ML", "BL", "BR"]],
    "3": [["TL", "TR", "MR", "BR", "BL"], [(0.25, 0.5), "MR"]],
    "4": [["TL", "ML", "MR"], ["TR", "BR"]],
    "5": [["TR", "TL", "ML", "MR", "BR", "BL"]],
    "6": [["TR", "TL", "BL", "BR", "MR", "ML"]],
    "7": [["TL", "TR", (0.55, 1)]],
    "8": [["TL", "TR", "BR", "BL", "TL"], ["ML", "MR"]],
    "9": [["MR", "ML", "TL", "TR", "BR", "BL"]],
}
def digit_path(ch, x, y, w, h):
    parts = []
    for stroke in DIGITS[ch]:
        cmds = []
        for k, p in enumerate(stroke):
            px, py = SEG[p] if isinstance(p, str) else p
            cmds.append("%s%s,%s" % ("M" if k == 0 else "L", f(x + px * w), f(y + py * h)))
        parts.append(" ".join(cmds))
    return " ".join(parts)


SCORE_RAMP = ["#fff8c8", "#ffe040", "#ffa020", "#ff5a48", "#ff2f9a", "#f020e0"]


def ramp(t):
    t = max(0.0, min(1.0, t)) * (len(SCORE_RAMP) - 1)
    i = min(int(t), len(SCORE_RAMP) - 2)
    return mix(SCORE_RAMP[i], SCORE_RAMP[i + 1], t - i)


def scores():
    w, h, gap = 16.0, 28.0, 9.0
    for n in range(10, 140, 10):
        s = str(n)
        widths = [w * 0.6 if ch == "1" else w for ch in s]
        total = sum(widths) + gap * (len(s) - 1)
        x = 50 - total / 2
        d = []
        for ch, cw in zip(s, widths):
            # "1" is drawn in a narrower box so numbers stay evenly spaced.
            d.append(digit_path(ch, x - (w - cw) * 0.25 if ch == "1" else x, 11, cw if ch != "1" else w * 0.6, h))
            x += cw + gap
        d = " ".join(d)
        col = ramp((n - 10) / 120.0)
        defs = [lin("c", 0, 10, 0, 40, (0, mix(col, "#ffffff", 0.65)), (0.5, col), (1, mix(col, "#000000", 0.12)))]
        common = 'stroke-linejoin="round" stroke-linecap="round" fill="none" transform="skewX(-8) translate(3,0)"'
        body = ['<path d="%s" stroke="#1a0a2e" stroke-width="13" %s/>' % (d, common),
                '<path d="%s" stroke="url(#c)" stroke-width="7" %s/>' % (d, common)]
        svg("score_%d.svg" % n, "Score pop-up: %d as outlined vector digits." % n, 100, 50, defs, body)


# ---------------------------------------------------------------- effects

def effects():
    rnd = random.Random(7)
    big = []
    for i in range(32):
        a = math.radians(i * 360 / 32)
        r = 49 if i % 2 == 0 else 26 + rnd.random() * 8
        big.append((50 + r * math.cos(a), 50 + r * math.sin(a)))
    small = []
    for i in range(24):
        a = math.radians(i * 15 + 7)
        r = 36 if i % 2 == 0 else 20
        small.append((50 + r * math.cos(a), 50 + r * math.sin(a)))
    defs = [rad("o", 50, 50, 50, (0, "#fff8c0"), (0.35, "#ffb030", 0.95), (0.7, "#ff5a10", 0.6), (1, "#c02000", 0)),
            rad("i", 50, 50, 36, (0, "#ffffff"), (0.4, "#fff2a0"), (1, "#ff9a20", 0.3)),
            rad("c", 50, 50, 22, (0, "#ffffff"), (1, "#ffffff", 0))]
    body = ['<polygon points="%s" fill="url(#o)"/>' % pts(big),
            '<polygon points="%s" fill="url(#i)"/>' % pts(small),
            '<circle cx="50" cy="50" r="22" fill="url(#c)"/>']
    svg("explosion.svg", "Bomb blast: orange-yellow starburst fading at the edges.", 100, 100, defs, body)
    defs = [rad("g", 50, 50, 50, (0.72, "#fff0c0", 0), (0.86, "#fff4d0", 0.95), (0.93, "#ffb040", 0.6),
                (1, "#ff8a20", 0))]
    svg("blast_ring.svg", "Shock ring that widens from a blast.", 100, 100, defs,
        ['<circle cx="50" cy="50" r="50" fill="url(#g)"/>'])
    # Eight shards thrown out by a clearing jewel, tinted to its colour; each its own small picture, so that
    # drawing them touches few pixels. Shard k sits at 35 units out along 15 + 45k degrees of a 100-unit
    # jewel box, centred in its 16-unit picture.
    for k, a in enumerate(range(15, 360, 45)):
        cx, cy = 50 + 35 * math.cos(math.radians(a)), 50 + 35 * math.sin(math.radians(a))
        corners = [(50 + 40 * math.cos(math.radians(a)), 50 + 40 * math.sin(math.radians(a))),
                   (50 + 30 * math.cos(math.radians(a + 8)), 50 + 30 * math.sin(math.radians(a + 8))),
                   (50 + 30 * math.cos(math.radians(a - 8)), 50 + 30 * math.sin(math.radians(a - 8)))]
        svg("shard_%d.svg" % k, "A shard thrown out by a clearing jewel; tinted to its colour.", 16, 16, [],
            ['<polygon points="%s" fill="#ffffff" opacity="0.9"/>' % pts([(x - cx + 8, y - cy + 8)
                                                                         for x, y in corners])])

    def bolt(length, across, segs, seed, amp):
        r = random.Random(seed)
        out = []
        for i in range(segs + 1):
            t = i / segs
            off = 0 if i in (0, segs) else (r.random() * 2 - 1) * amp
            out.append((t * length, across + off))
        return out

    def beam_layers(p, q, sw):
        s = pts(p)
        b = pts(q)
        common = 'fill="none" stroke-linejoin="round" stroke-linecap="round"'
        return ['<polyline points="%s" stroke="#8a4dff" stroke-opacity="0.28" stroke-width="%s" %s/>' % (s, f(sw * 28), common),
                '<polyline points="%s" stroke="#58e0ff" stroke-opacity="0.55" stroke-width="%s" %s/>' % (s, f(sw * 12), common),
                '<polyline points="%s" stroke="#b8f4ff" stroke-opacity="0.7" stroke-width="%s" %s/>' % (b, f(sw * 2.5), common),
                '<polyline points="%s" stroke="#ffffff" stroke-width="%s" %s/>' % (s, f(sw * 4.5), common)]

    main = bolt(700, 50, 30, 11, 22)
    branch = [(x, y + (8 if i % 2 else -10)) for i, (x, y) in enumerate(bolt(700, 50, 22, 23, 24))]
    defs = [lin("h", 0, 0, 0, 100, (0, "#58e0ff", 0), (0.5, "#58e0ff", 0.22), (1, "#58e0ff", 0))]
    body = ['<rect x="0" y="20" width="700" height="60" fill="url(#h)"/>'] + beam_layers(main, branch, 1.0)
    svg("lightning_row.svg", "Row lightning beam spanning seven cells.", 700, 100, defs, body)

    main = [(y, x) for x, y in bolt(900, 50, 38, 31, 22)]
    branch = [(y + (8 if i % 2 else -10), x) for i, (x, y) in enumerate(bolt(900, 50, 28, 37, 24))]
    defs = [lin("h", 0, 0, 100, 0, (0, "#58e0ff", 0), (0.5, "#58e0ff", 0.22), (1, "#58e0ff", 0))]
    body = ['<rect x="20" y="0" width="60" height="900" fill="url(#h)"/>'] + beam_layers(main, branch, 1.0)
    svg("lightning_column.svg", "Column lightning beam spanning nine cells.", 100, 900, defs, body)

    # The straight beam that flashes a whole line over its bolt: a white core in a cyan glow, tapered at
    # both ends so it never shows a hard edge at the board's sides.
    def straight_beam(name, about, length, across, vertical):
        mid = across / 2

        def spindle(half, taper):
            points = [(0, mid), (taper, mid - half), (length - taper, mid - half), (length, mid),
                      (length - taper, mid + half), (taper, mid + half)]
            return [(y, x) for x, y in points] if vertical else points

        if vertical:
            defs = [lin("g", 0, 0, across, 0, (0, "#58e0ff", 0), (0.5, "#8aeaff", 0.75), (1, "#58e0ff", 0))]
        else:
            defs = [lin("g", 0, 0, 0, across, (0, "#58e0ff", 0), (0.5, "#8aeaff", 0.75), (1, "#58e0ff", 0))]
        body = ['<polygon points="%s" fill="url(#g)"/>' % pts(spindle(mid, 60)),
                '<polygon points="%s" fill="#c8f6ff" opacity="0.8"/>' % pts(spindle(across * 0.16, 45)),
                '<polygon points="%s" fill="#ffffff"/>' % pts(spindle(across * 0.07, 30))]
        w, h = (across, length) if vertical else (length, across)
        svg(name, about, w, h, defs, body)

    straight_beam("beam_row.svg", "Straight white-cyan beam along a whole row.", 700, 80, False)
    straight_beam("beam_column.svg", "Straight white-cyan beam along a whole column.", 900, 80, True)

    boltp = [(56, 0), (40, 34), (52, 36), (38, 62), (50, 63), (46, 80), (64, 52), (53, 50), (66, 26), (56, 25), (64, 0)]
    rays = []
    for i in range(12):
        a = math.radians(i * 30 + 15)
        r = 24 if i % 2 == 0 else 14
        rays.append((50 + r * math.cos(a), 80 + r * 0.6 * math.sin(a)))
        a2 = math.radians(i * 30 + 30)
        rays.append((50 + 5 * math.cos(a2), 80 + 3 * math.sin(a2)))
    defs = [rad("f", 50, 80, 24, (0, "#ffffff"), (0.35, "#e0fbff", 0.9), (0.7, "#58e0ff", 0.35), (1, "#8a4dff", 0)),
            lin("b", 0, 0, 0, 80, (0, "#b8f4ff", 0.3), (0.4, "#e8fdff"), (1, "#ffffff"))]
    body = ['<ellipse cx="50" cy="80" rx="50" ry="20" fill="url(#f)"/>',
            '<polygon points="%s" fill="none" stroke="#58e0ff" stroke-opacity="0.35" stroke-width="10" stroke-linejoin="round"/>' % pts(boltp),
            '<polygon points="%s" fill="url(#b)" stroke="#9ae8ff" stroke-width="2" stroke-linejoin="round"/>' % pts(boltp),
            '<polygon points="%s" fill="#ffffff" opacity="0.9"/>' % pts(rays),
            '<circle cx="50" cy="80" r="6" fill="#ffffff"/>']
    svg("strike_flash.svg", "Single-cell lightning strike: bolt into a flash at the bottom.", 100, 100, defs, body)


# ---------------------------------------------------------------- UI

BLUE_BUTTON = (("#7a86ff", "#4a52d8", "#262a86", "#b8c4ff"), ("#1c1d5a", "#3a3f9a", "#6a74c8", "#d8dcff"))
GREEN_BUTTON = (("#8cf0b0", "#2fb86a", "#16703e", "#d0ffe0"), ("#0c3a20", "#1f7a46", "#5aa878", "#d4f0de"))
AMBER_BUTTON = (("#ffe08a", "#f0a020", "#9a5206", "#fff0c0"), ("#4a2404", "#a8620e", "#c89a50", "#fff0d8"))


def round_button(name, about, colours, glyph):
    """Glossy round button and its pressed picture; glyph(dy, ink) draws the symbol."""
    (top, mid, bottom, rim), (ptop, pbottom, prim, pink) = colours
    for pressed in (False, True):
        if pressed:
            # Dark at the top and no gloss or shadow: the button reads as sunk into the panel.
            defs = [lin("b", 0, 4, 0, 96, (0, ptop), (1, pbottom))]
            body = ['<circle cx="50" cy="51" r="45" fill="url(#b)" stroke="%s" stroke-width="3"/>' % prim]
            body += glyph(2, pink)
        else:
            defs = [lin("b", 0, 4, 0, 96, (0, top), (0.5, mid), (1, bottom))]
            body = ['<circle cx="50" cy="52" r="46" fill="#000010" opacity="0.35"/>',
                    '<circle cx="50" cy="50" r="45" fill="url(#b)" stroke="%s" stroke-width="3"/>' % rim,
                    '<ellipse cx="50" cy="25" rx="30" ry="13" fill="#ffffff" opacity="0.22"/>']
            body += glyph(0, "#ffffff")
        svg(name + ("_pressed.svg" if pressed else ".svg"), about[pressed], 100, 100, defs, body)


def logo_parts():
    """The game emblem on a 200 x 200 canvas: a falling star trailing three curved streaks."""
    defs = [lin("t1", 180, 20, 80, 120, (0, "#ffd34a", 0), (1, "#ffd34a", 0.95)),
            lin("t2", 190, 50, 80, 130, (0, "#ff5ad0", 0), (1, "#ff5ad0", 0.85)),
            lin("t3", 150, 10, 70, 110, (0, "#58e0ff", 0), (1, "#58e0ff", 0.85)),
            rad("g", 82, 120, 62, (0, "#fff2a0", 0.6), (1, "#ffb020", 0))]
    body = ['<path d="M70,100 Q110,40 188,18 Q126,60 98,128 Z" fill="url(#t1)"/>',
            '<path d="M98,130 Q140,88 194,72 Q150,104 110,146 Z" fill="url(#t2)"/>',
            '<path d="M58,96 Q84,38 146,8 Q98,54 80,104 Z" fill="url(#t3)"/>',
            '<circle cx="82" cy="120" r="62" fill="url(#g)"/>']
    s, _ = star_body(82, 122, 52, 22)
    body += s
    body += [twinkle(68, 100, 9), twinkle(170, 112, 8, "#fff2c0"), twinkle(150, 150, 5, "#ffffff", 0.8),
             twinkle(36, 40, 6, "#c8f4ff", 0.9)]
    return defs, body


def buttons():
    round_button("pause", ("Round pause button.", "Pause button, pressed state."), BLUE_BUTTON,
                 lambda dy, ink: ['<rect x="33" y="%d" width="12" height="36" rx="4" fill="%s"/>' % (32 + dy, ink),
                                  '<rect x="55" y="%d" width="12" height="36" rx="4" fill="%s"/>' % (32 + dy, ink)])

    defs = [lin("p", 0, 10, 0, 110, (0, "#4a3fa8"), (0.5, "#2c2778"), (1, "#17154a")),
            lin("r", 0, 0, 500, 120, (0, "#fff0a0"), (0.5, "#e0a020"), (1, "#fff0a0"))]
    body = ['<rect x="8" y="14" width="484" height="100" rx="30" fill="#000010" opacity="0.35"/>',
            '<rect x="8" y="8" width="484" height="100" rx="30" fill="url(#p)" stroke="url(#r)" stroke-width="5"/>',
            '<rect x="18" y="17" width="464" height="82" rx="22" fill="none" stroke="#ffffff" stroke-opacity="0.25" stroke-width="2"/>',
            '<rect x="30" y="20" width="440" height="26" rx="13" fill="#ffffff" opacity="0.1"/>']
    s1, _ = star_body(40, 58, 14, 6)
    s2, _ = star_body(460, 58, 14, 6)
    body += s1 + s2
    svg("nomove_banner.svg", "Wide banner plate for board messages; the game draws the text.", 500, 120, defs, body)

    defs = [lin("b", 0, 0, 0, 900, (0, "#1c2058"), (1, "#0a0b26")),
            lin("e", 0, 0, 700, 900, (0, "#c8d4ff", 0.55), (0.5, "#8a9cff", 0.25), (1, "#c8d4ff", 0.5))]
    body = ['<rect x="4" y="4" width="692" height="892" rx="30" fill="url(#b)" opacity="0.62"/>',
            '<rect x="4" y="4" width="692" height="892" rx="30" fill="none" stroke="url(#e)" stroke-width="5"/>',
            '<rect x="12" y="12" width="676" height="876" rx="24" fill="none" stroke="#000010" stroke-opacity="0.35" stroke-width="3"/>']
    svg("board_back.svg", "Translucent dark panel behind the 7x9 board.", 700, 900, defs, body)

    defs, body = logo_parts()
    svg("logo.svg", "Game emblem: golden falling star with a curved tail.", 200, 200, defs, body)


# ---------------------------------------------------------------- backgrounds

def stars_field(rnd, n, y_max, big=False):
    out = []
    for _ in range(n):
        x, y = rnd.uniform(10, 530), rnd.uniform(10, y_max)
        r = rnd.choice((1.0, 1.2, 1.5, 2.0)) * (1.3 if big else 1)
        out.append('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="%s"/>'
                   % (f(x), f(y), f(r), f(rnd.uniform(0.35, 0.85))))
    return out


WIDE_SIDE = 600  # design pixels each wide backdrop reaches past the 540-pixel screen on either side


def hill(band):
    """A band of hills across the 540-pixel backdrop: (y at the left, first control, middle point, y at the right,
    fill); the curve goes on smoothly through the right edge."""
    yl, (bx, by), (dx, dy), yr, fill = band
    return '<path d="M0,%s Q%s,%s %s,%s T540,%s V960 H0 Z" fill="%s"/>' % (yl, bx, by, dx, dy, yr, fill)


def wide_backdrop(name, about, defs, hills, seed, stars_to):
    """The sides a window wider than the design shows beside a backdrop, which is drawn over the middle.

    hills: the backdrop's own bands (see hill), which the sides carry on with the same slope where they meet."""
    rnd = random.Random(seed)
    w = 540 + 2 * WIDE_SIDE
    body = ['<rect x="0" y="0" width="%d" height="960" fill="url(#s)"/>' % w]
    for side in (0, WIDE_SIDE + 540):
        for _ in range(20):
            body.append('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="%s"/>' % (
                f(side + rnd.uniform(10, WIDE_SIDE - 10)), f(rnd.uniform(10, stars_to)),
                f(rnd.choice((1.0, 1.2, 1.5, 2.0))), f(rnd.uniform(0.35, 0.85))))
    right = WIDE_SIDE + 540
    # How far out from a join each side's control point may lie: along the join's slope, so the curve goes on
    # smoothly, but never so high that a steep edge grows into a mountain.
    reach, rise = 150, 60
    # Each band runs a little under the backdrop, so no seam shows where the two pictures meet.
    for yl, (bx, by), (dx, dy), yr, fill in hills:
        k = min(reach / bx, rise / max(abs(by - yl), 1))
        body.append('<path d="M0,%s Q%s,%s %d,%s H%d V960 H0 Z" fill="%s"/>'
                    % (f(yl - 40), f(WIDE_SIDE - k * bx), f(yl - k * (by - yl)), WIDE_SIDE, f(yl), WIDE_SIDE + 8,
                       fill))
        # The backdrop's last curve leaves its right edge along the mirror of its middle control.
        tx, ty = 540 - (2 * dx - bx), yr - (2 * dy - by)
        k = min(reach / tx, rise / max(abs(ty), 1))
        body.append('<path d="M%d,%s H%d Q%s,%s %d,%s V960 H%d Z" fill="%s"/>'
                    % (right - 8, f(yr), right, f(right + k * tx), f(yr + k * ty), w, f(yr + 10), right - 8, fill))
    svg(name, about, w, 960, defs, body)


def backgrounds():
    rnd = random.Random(5)
    defs = [lin("s", 0, 0, 0, 960, (0, "#0d1033"), (0.45, "#262a6a"), (0.7, "#4a3d86"), (1, "#5a4a8e")),
            rad("m", 420, 72, 90, (0, "#fff8e0", 0.55), (0.4, "#c8c8ff", 0.18), (1, "#c8c8ff", 0)),
            lin("h1", 0, 560, 0, 960, (0, "#33357a"), (1, "#1c1e4a")),
            lin("h2", 0, 650, 0, 960, (0, "#23265e"), (1, "#121438")),
            lin("h3", 0, 760, 0, 960, (0, "#171a46"), (1, "#0a0b26"))]
    body = ['<rect x="0" y="0" width="540" height="960" fill="url(#s)"/>',
            # High enough to sit wholly behind the play screen's HUD, clear of the board.
            '<circle cx="420" cy="72" r="90" fill="url(#m)"/>',
            '<circle cx="420" cy="72" r="26" fill="#f4f0ff" opacity="0.9"/>',
            '<circle cx="430" cy="66" r="22" fill="#2a2c6c" opacity="0.55"/>']
    body += stars_field(rnd, 26, 480)
    meadow = ((640, (120, 560), (260, 610), 580, "url(#h1)"), (720, (160, 650), (320, 710), 690, "url(#h2)"),
              (820, (140, 770), (300, 810), 800, "url(#h3)"))
    body += [hill(band) for band in meadow]
    for x, y in ((90, 700), (200, 760), (380, 740), (470, 820), (300, 860)):
        body.append('<circle cx="%d" cy="%d" r="2.2" fill="#fff2a0" opacity="0.7"/>' % (x, y))
    svg("background_1.svg", "World 1 backdrop: twilight meadow with soft hills.", 540, 960, defs, body)
    wide_backdrop("background_1_wide.svg", "Sides of the world 1 backdrop for wide windows.", defs, meadow, 11, 600)

    defs = [lin("s", 0, 0, 0, 960, (0, "#1a0e33"), (0.4, "#47205a"), (0.68, "#8a3f5e"), (0.8, "#c0694e"), (1, "#c0694e")),
            rad("sun", 270, 700, 220, (0, "#ffc070", 0.6), (0.35, "#ff8a50", 0.25), (1, "#ff8a50", 0)),
            lin("d1", 0, 640, 0, 960, (0, "#6a3048"), (1, "#3a1a36")),
            lin("d2", 0, 720, 0, 960, (0, "#4a2040"), (1, "#26122e")),
            lin("d3", 0, 820, 0, 960, (0, "#2e1430"), (1, "#170a1e"))]
    body = ['<rect x="0" y="0" width="540" height="960" fill="url(#s)"/>',
            '<circle cx="270" cy="700" r="220" fill="url(#sun)"/>',
            '<circle cx="270" cy="700" r="70" fill="#ffb070" opacity="0.75"/>']
    body += stars_field(rnd, 18, 380)
    dunes = ((690, (150, 630), (300, 680), 660, "url(#d1)"), (760, (200, 700), (360, 770), 740, "url(#d2)"),
             (850, (180, 800), (340, 850), 840, "url(#d3)"))
    body += [hill(band) for band in dunes]
    body += ['<ellipse cx="140" cy="250" rx="120" ry="14" fill="#ff9ab0" opacity="0.08"/>',
             '<ellipse cx="400" cy="330" rx="140" ry="12" fill="#ffb090" opacity="0.08"/>']
    svg("background_2.svg", "World 2 backdrop: desert dusk in amber and purple.", 540, 960, defs, body)
    wide_backdrop("background_2_wide.svg", "Sides of the world 2 backdrop for wide windows.", defs, dunes, 12, 500)

    defs = [lin("s", 0, 0, 0, 960, (0, "#03041a"), (0.5, "#0b0d30"), (1, "#150a30")),
            rad("n1", 0, 0, 100, (0, "#c03ad0", 0.35), (0.5, "#7a2ab0", 0.14), (1, "#7a2ab0", 0)),
            rad("n2", 0, 0, 100, (0, "#2aa0e0", 0.28), (0.5, "#2a50b0", 0.12), (1, "#2a50b0", 0)),
            rad("n3", 0, 0, 100, (0, "#ff5a90", 0.18), (1, "#ff5a90", 0)),
            rad("pl", 440, 880, 90, (0, "#6a7ad8"), (0.7, "#2a2f7a"), (1, "#141640"))]
    body = ['<rect x="0" y="0" width="540" height="960" fill="url(#s)"/>',
            # Unit circles stretched by transforms keep the gradient fading to zero at the rim.
            '<circle cx="0" cy="0" r="100" fill="url(#n1)" transform="translate(160,300) rotate(-20) scale(2.6,1.7)"/>',
            '<circle cx="0" cy="0" r="100" fill="url(#n2)" transform="translate(400,560) rotate(25) scale(2.8,1.8)"/>',
            '<circle cx="0" cy="0" r="100" fill="url(#n3)" transform="translate(300,820) scale(2.4,1.2)"/>']
    body += stars_field(rnd, 34, 950)
    # The ring's far half goes behind the planet, the near half in front.
    ring = 'fill="none" stroke="#b8c4ff" stroke-opacity="%s" stroke-width="5" transform="translate(470,910) rotate(-18)"'
    body += ['<path d="M-110,0 A110,20 0 0 1 110,0" %s/>' % (ring % "0.25"),
             # Below the board's corner, in the strip under the time bar.
             '<circle cx="470" cy="910" r="70" fill="url(#pl)"/>',
             '<path d="M-110,0 A110,20 0 0 0 110,0" %s/>' % (ring % "0.45")]
    for x, y, r in ((90, 140, 9), (380, 90, 7), (60, 620, 6)):
        body.append(twinkle(x, y, r, "#e8f0ff", 0.8))
    svg("background_3.svg", "World 3 backdrop: deep space with nebula clouds.", 540, 960, defs, body)
    wide_backdrop("background_3_wide.svg", "Sides of the world 3 backdrop for wide windows.", defs, (), 13, 950)


def switches():
    """On/off switches and their icons for the settings of music and sound."""
    for name, on in (("toggle_on.svg", True), ("toggle_off.svg", False)):
        track = (lin("t", 0, 20, 0, 80, (0, "#7df0a8"), (1, "#1f9a5a")) if on
                 else lin("t", 0, 20, 0, 80, (0, "#5a5f80"), (1, "#2a2d48")))
        knob = rad("k", 0, 0, 30, (0, "#ffffff"), (0.7, "#e4e8ff"), (1, "#aab0d8"))
        kx = 142 if on else 58
        body = ['<rect x="8" y="22" width="184" height="64" rx="32" fill="#000010" opacity="0.35"/>',
                '<rect x="8" y="18" width="184" height="64" rx="32" fill="url(#t)" stroke="%s" stroke-width="3"/>'
                % ("#c8ffe0" if on else "#8a90b8"),
                '<circle cx="0" cy="0" r="27" fill="url(#k)" transform="translate(%d,50)"/>' % kx]
        svg(name, "Switch, %s." % ("on" if on else "off"), 200, 100, [track, knob], body)
    defs = [lin("g", 0, 10, 0, 90, (0, "#fff0a0"), (1, "#e0a020"))]
    body = ['<path d="M38,70 L38,22 L78,14 L78,62" fill="none" stroke="url(#g)" stroke-width="8" stroke-linejoin="round"/>',
            '<ellipse cx="0" cy="0" rx="13" ry="10" fill="url(#g)" transform="translate(28,72) rotate(-20)"/>',
            '<ellipse cx="0" cy="0" rx="13" ry="10" fill="url(#g)" transform="translate(68,64) rotate(-20)"/>']
    svg("icon_music.svg", "Music icon: a pair of beamed notes.", 100, 100, defs, body)
    body = ['<path d="M16,38 L34,38 L56,18 L56,82 L34,62 L16,62 Z" fill="url(#g)" stroke-linejoin="round"/>',
            '<path d="M66,34 Q78,50 66,66" fill="none" stroke="url(#g)" stroke-width="6" stroke-linecap="round"/>',
            '<path d="M74,24 Q94,50 74,76" fill="none" stroke="url(#g)" stroke-width="6" stroke-linecap="round"/>']
    svg("icon_sound.svg", "Sound icon: a speaker with two waves.", 100, 100, defs, body)
    body = ['<path d="M14,34 H46 M8,50 H40 M14,66 H46" fill="none" stroke="url(#g)" stroke-width="6" '
            'stroke-linecap="round" opacity="0.55"/>',
            '<circle cx="68" cy="50" r="20" fill="url(#g)"/>',
            '<path d="M62,40 V60 M74,40 V60" stroke="#6a4a08" stroke-width="5" stroke-linecap="round"/>']
    svg("icon_motion.svg", "Reduced motion icon: a ball with its speed lines, held still.", 100, 100, defs, body)
    defs = [lin("p", 0, 0, 0, 170, (0, "#2e2a86"), (0.6, "#1c1a5c"), (1, "#100f38")),
            lin("r", 0, 0, 720, 0, (0, "#fff0a0", 0.2), (0.5, "#ffd060", 0.9), (1, "#fff0a0", 0.2))]
    body = ['<rect x="0" y="0" width="720" height="170" fill="url(#p)"/>',
            '<rect x="0" y="162" width="720" height="8" fill="url(#r)"/>',
            '<rect x="0" y="8" width="720" height="40" fill="#ffffff" opacity="0.05"/>']
    svg("hud_plate.svg", "The bar across the top of the play screen.", 720, 170, defs, body)
    defs = [lin("q", 0, 0, 0, 110, (0, "#171a46", 0.0), (0.3, "#171a46", 0.7), (1, "#0b0c2a", 0.85))]
    svg("lower_plate.svg", "Quiet strip under the board where the advert banner shows when there is one.", 720, 110,
        defs, ['<rect x="0" y="0" width="720" height="110" fill="url(#q)"/>',
               '<rect x="0" y="30" width="720" height="2" fill="#8a9cff" opacity="0.18"/>'])
    svg("shade.svg", "A plain black square; tinted and stretched to dim the screen behind a panel.", 100, 100, [],
        ['<rect x="0" y="0" width="100" height="100" fill="#000000"/>'])
    defs = [lin("p", 0, 0, 0, 600, (0, "#3a3494"), (0.5, "#26226c"), (1, "#151340")),
            lin("r", 0, 0, 540, 600, (0, "#fff0a0"), (0.5, "#e0a020"), (1, "#fff0a0"))]
    body = ['<rect x="10" y="18" width="520" height="572" rx="40" fill="#000010" opacity="0.4"/>',
            '<rect x="10" y="10" width="520" height="572" rx="40" fill="url(#p)" stroke="url(#r)" stroke-width="6"/>',
            '<rect x="24" y="24" width="492" height="544" rx="30" fill="none" stroke="#ffffff" stroke-opacity="0.22" stroke-width="2"/>',
            '<rect x="40" y="30" width="460" height="60" rx="30" fill="#ffffff" opacity="0.08"/>']
    svg("panel.svg", "The plate of a dialog panel.", 540, 600, defs, body)
    round_button("resume", ("Round play button that resumes the game.", "Resume button, pressed state."),
                 GREEN_BUTTON,
                 lambda dy, ink: ['<path d="M40,%d L72,%d L40,%d Z" fill="%s" stroke="%s" stroke-width="4" '
                                  'stroke-linejoin="round"/>' % (30 + dy, 50 + dy, 70 + dy, ink, ink)])


def app_shell():
    """Plates and the shield icon of the consent window, the privacy panel and the house adverts."""
    defs = [lin("b", 0, 8, 0, 92, (0, "#8c96ff"), (0.5, "#5058d8"), (1, "#2a2e8c")),
            lin("r", 0, 0, 300, 100, (0, "#fff0a0"), (0.5, "#e0a020"), (1, "#fff0a0"))]
    body = ['<rect x="6" y="12" width="288" height="84" rx="42" fill="#000010" opacity="0.35"/>',
            '<rect x="6" y="6" width="288" height="84" rx="42" fill="url(#b)" stroke="url(#r)" stroke-width="4"/>',
            '<rect x="26" y="12" width="248" height="28" rx="14" fill="#ffffff" opacity="0.16"/>']
    svg("button_choice.svg", "Wide gold-rimmed button; the game draws its label.", 300, 100, defs, body)
    defs = [lin("b", 0, 8, 0, 92, (0, "#4a4ea0"), (1, "#23255e"))]
    body = ['<rect x="6" y="10" width="288" height="84" rx="42" fill="#000010" opacity="0.3"/>',
            '<rect x="6" y="6" width="288" height="84" rx="42" fill="url(#b)" stroke="#9aa4e8" stroke-width="3"/>']
    svg("button_plain.svg", "Quiet secondary button; the game draws its label.", 300, 100, defs, body)
    defs = [lin("g", 0, 6, 0, 94, (0, "#fff0a0"), (1, "#e0a020")),
            lin("s", 0, 14, 0, 86, (0, "#5a62e8"), (1, "#23267a"))]
    body = ['<path d="M50,6 L88,20 L88,48 Q88,78 50,94 Q12,78 12,48 L12,20 Z" fill="url(#g)"/>',
            '<path d="M50,15 L80,26 L80,48 Q80,72 50,85 Q20,72 20,48 L20,26 Z" fill="url(#s)"/>']
    st, _ = star_body(50, 50, 20, 8)
    body += st
    svg("icon_privacy.svg", "Privacy shield with the game's star.", 100, 100, defs, body)
    body = ['<rect x="4" y="4" width="512" height="122" rx="24" fill="#0a0b26" opacity="0.55"/>',
            '<rect x="4" y="4" width="512" height="122" rx="24" fill="none" stroke="#8a9cff" stroke-opacity="0.45" stroke-width="3"/>']
    svg("status_plate.svg", "Inset plate behind the privacy status line.", 520, 130, [], body)
    defs = [lin("p", 0, 0, 0, 100, (0, "#3a3494"), (1, "#17154a")),
            lin("r", 0, 0, 540, 0, (0, "#fff0a0", 0.3), (0.5, "#ffd060"), (1, "#fff0a0", 0.3))]
    body = ['<rect x="0" y="0" width="540" height="100" fill="url(#p)"/>',
            '<rect x="0" y="0" width="540" height="5" fill="url(#r)"/>']
    s1, _ = star_body(500, 52, 22, 9)
    body += s1
    svg("ad_banner.svg", "The house advert's banner strip across the foot of the screen.", 540, 100, defs, body)


# ---------------------------------------------------------------- level flow

def gold_lettering(d, y0, y1, sw):
    """Stroked glyphs as dark outline, gold body and a gleam set toward the light."""
    common = 'fill="none" stroke-linejoin="round" stroke-linecap="round"'
    defs = [lin("gd", 0, y0, 0, y1, (0, "#fffbe0"), (0.42, "#ffe27a"), (0.5, "#ffc230"), (1, "#d27a08")),
            lin("gl", 0, y0, 0, y1, (0, "#ffffff", 0.95), (0.55, "#ffffff", 0.35), (1, "#ffffff", 0))]
    k = sw * 0.17
    body = ['<path d="%s" stroke="#000010" stroke-opacity="0.4" stroke-width="%s" %s transform="translate(0,%s)"/>'
            % (d, f(sw * 1.7), common, f(sw * 0.2)),
            '<path d="%s" stroke="#3a1804" stroke-width="%s" %s/>' % (d, f(sw * 1.7), common),
            '<path d="%s" stroke="url(#gd)" stroke-width="%s" %s/>' % (d, f(sw), common),
            '<path d="%s" stroke="url(#gl)" stroke-width="%s" %s transform="translate(%s,%s)"/>'
            % (d, f(sw * 0.3), common, f(-k), f(-k * 1.3))]
    return defs, body


def level_digits():
    for n in range(10):
        ch = str(n)
        # The flag of a "1" pulls it left of its box, so it is nudged back to look centred.
        d = digit_path(ch, 14 + (4 if ch == "1" else 0), 12, 32, 72)
        defs, body = gold_lettering(d, 12, 84, 15)
        svg("digit_%d.svg" % n, "Level number digit %d in gold." % n, 60, 100, defs, body)


def ribbon(name, about, w):
    # The plate is darker than the dialog panel so a title still stands out on it.
    defs = [lin("p", 0, 10, 0, 100, (0, "#342e96"), (0.5, "#1c1a5c"), (1, "#0c0b2e")),
            lin("t", 0, 34, 0, 110, (0, "#5046b8"), (1, "#211c66")),
            lin("r", 0, 0, w, 120, (0, "#fff0a0"), (0.5, "#e0a020"), (1, "#fff0a0"))]
    tail = [(0, 34), (56, 34), (56, 110), (0, 110), (16, 72)]
    body = []
    for side in (tail, [(w - x, y) for x, y in tail]):
        body.append('<polygon points="%s" fill="url(#t)" stroke="url(#r)" stroke-width="3" stroke-linejoin="round"/>'
                    % pts(side))
    # The folds tuck the tails behind the plate.
    body += ['<polygon points="36,100 56,100 56,110" fill="#07061e"/>',
             '<polygon points="%s" fill="#07061e"/>' % pts([(w - 36, 100), (w - 56, 100), (w - 56, 110)]),
             '<rect x="36" y="14" width="%d" height="92" rx="18" fill="#000010" opacity="0.35"/>' % (w - 72),
             '<rect x="36" y="8" width="%d" height="92" rx="18" fill="url(#p)" stroke="url(#r)" stroke-width="5"/>'
             % (w - 72),
             '<rect x="45" y="17" width="%d" height="74" rx="12" fill="none" stroke="#ffffff" stroke-opacity="0.25" '
             'stroke-width="2"/>' % (w - 90),
             '<rect x="54" y="20" width="%d" height="24" rx="12" fill="#ffffff" opacity="0.1"/>' % (w - 108)]
    svg(name, about, w, 120, defs, body)


def level_plate():
    defs = [rad("gw", 60, 60, 60, (0.8, "#ffd34a", 0.6), (1, "#ffb020", 0)),
            lin("r", 10, 4, 110, 116, (0, "#fff4b0"), (0.5, "#e0a020"), (1, "#8a5206")),
            rad("fc", 46, 38, 64, (0, "#4a46b8"), (0.55, "#24226e"), (1, "#0e0c34"))]
    rosette = star_pts(16, 60, 60, 56, 50, -90 + 360 / 32)
    body = ['<circle cx="60" cy="60" r="60" fill="url(#gw)"/>',
            '<polygon points="%s" fill="url(#r)" stroke="#6a3602" stroke-width="2" stroke-linejoin="round"/>'
            % pts(rosette),
            '<circle cx="60" cy="60" r="47" fill="url(#fc)" stroke="#fff0a0" stroke-width="3"/>',
            '<circle cx="60" cy="60" r="42" fill="none" stroke="#ffffff" stroke-opacity="0.18" stroke-width="1.5"/>',
            '<ellipse cx="60" cy="30" rx="28" ry="11" fill="#ffffff" opacity="0.12"/>']
    svg("banner_number.svg", "Gold rosette plate behind the two level number digits.", 120, 120, defs, body)


def time_bars():
    defs = [lin("p", 0, 0, 0, 50, (0, "#2c2778"), (1, "#100e38")),
            lin("r", 0, 0, 700, 50, (0, "#fff0a0"), (0.5, "#e0a020"), (1, "#fff0a0")),
            lin("s", 0, 9, 0, 41, (0, "#000008", 0.85), (0.5, "#000008", 0.2), (1, "#000008", 0))]
    # The channel is inset as far as the game insets the fill, so the two line up.
    body = ['<rect x="1.5" y="1.5" width="697" height="47" rx="23.5" fill="url(#p)" stroke="url(#r)" stroke-width="3"/>',
            '<rect x="12" y="9" width="676" height="32" rx="5" fill="#161850"/>',
            '<rect x="12" y="9" width="676" height="32" rx="5" fill="url(#s)"/>',
            '<path d="M16,40.5 H684" stroke="#8a9cff" stroke-opacity="0.3" stroke-width="1.5"/>']
    svg("time_bar_back.svg", "Empty trough of the time bar.", 700, 50, defs, body)
    defs = [lin("c", 0, 0, 700, 0, (0, "#3cf0c0"), (0.55, "#b8f060"), (1, "#ffd34a")),
            lin("g", 0, 0, 0, 50, (0, "#ffffff", 0.75), (0.45, "#ffffff", 0.15), (0.5, "#ffffff", 0),
                (0.75, "#000020", 0), (1, "#000020", 0.3))]
    # Square ends: the game stretches this sideways as time runs out.
    body = ['<rect x="0" y="0" width="700" height="50" fill="url(#c)"/>',
            '<rect x="0" y="0" width="700" height="50" fill="url(#g)"/>',
            '<rect x="0" y="6" width="700" height="4" fill="#ffffff" opacity="0.5"/>']
    svg("time_bar.svg", "Fill of the time bar: green-cyan to gold.", 700, 50, defs, body)


def level_stars():
    defs = [rad("g", 50, 54, 50, (0, "#ffe680", 0.8), (0.55, "#ffc830", 0.35), (1, "#ff9a10", 0)),
            lin("h", 30, 20, 56, 56, (0, "#ffffff", 0.75), (1, "#ffffff", 0))]
    s, p = star_body(50, 55, 43, 19)
    body = ['<circle cx="50" cy="54" r="50" fill="url(#g)"/>'] + s
    body += ['<polygon points="%s" fill="url(#h)"/>' % pts([p[8], p[9], p[0], (50, 55)]),
             '<circle cx="50" cy="55" r="6" fill="#fffbe0" opacity="0.85"/>', twinkle(38, 38, 8)]
    svg("star_gold.svg", "Earned star: faceted gold five-point star with a glow.", 100, 100, defs, body)

    svg("star_slot.svg", "Empty socket for a star not yet earned.", 100, 100, [], star_socket(50, 55, 43, 19))

    head = (62, 38)
    ux, uy = -math.sqrt(0.5), math.sqrt(0.5)

    def streak(half, side, length):
        # A wedge from the star back along the flight path, shifted sideways by side.
        hx, hy = head[0] - uy * side, head[1] + ux * side
        return pts([(hx - uy * half, hy + ux * half), (hx + ux * length, hy + uy * length),
                     (hx + uy * half, hy - ux * half)])

    def fade(gid, col, op):
        return lin(gid, head[0] + ux * 80, head[1] + uy * 80, head[0], head[1], (0, col, 0), (1, col, op))

    defs = [fade("t", "#ffc830", 0.75), fade("w", "#ffffff", 1), fade("c", "#58e0ff", 0.8), fade("m", "#ff5ad0", 0.7),
            rad("g", 62, 38, 38, (0, "#fff8c0", 0.95), (0.45, "#ffd34a", 0.45), (1, "#ffb020", 0))]
    body = ['<polygon points="%s" fill="url(#c)"/>' % streak(5, -15, 64),
            '<polygon points="%s" fill="url(#m)"/>' % streak(5, 15, 60),
            '<polygon points="%s" fill="url(#t)"/>' % streak(19, 0, 84),
            '<polygon points="%s" fill="url(#w)"/>' % streak(7, 0, 76),
            '<circle cx="62" cy="38" r="38" fill="url(#g)"/>']
    s, _ = star_body(62, 39, 30, 13)
    body += s
    body += ['<circle cx="62" cy="39" r="6" fill="#ffffff" opacity="0.9"/>', twinkle(52, 29, 7),
             twinkle(24, 56, 5, "#fff2c0", 0.9), twinkle(42, 84, 4, "#ffffff", 0.75), twinkle(12, 76, 3, "#fff2c0", 0.6)]
    svg("star_flying.svg", "Bright star with a comet trail to the lower left.", 100, 100, defs, body)


def arrow(dy, ink, left=False):
    p = [(28, 44), (50, 44), (50, 31), (73, 50), (50, 69), (50, 56), (28, 56)]
    if left:
        p = [(100 - x, y) for x, y in p]
    return ['<polygon points="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
            % (pts([(x, y + dy) for x, y in p]), ink, ink)]


def dialog_buttons():
    def circular_arrow(dy, ink):
        r, cy = 21, 52 + dy
        a0 = math.radians(-30)
        start = (50 + r * math.cos(a0), cy + r * math.sin(a0))
        # The arc runs clockwise almost all the way round to the top, where the head points onward.
        head = [(61, cy - r), (47, cy - r - 11), (47, cy - r + 11)]
        return ['<path d="M%s,%s A%d,%d 0 1 1 50,%s" fill="none" stroke="%s" stroke-width="9" stroke-linecap="round"/>'
                % (f(start[0]), f(start[1]), r, r, f(cy - r), ink),
                '<polygon points="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
                % (pts(head), ink, ink)]

    def squares(dy, ink):
        return ['<rect x="%d" y="%d" width="15" height="15" rx="3.5" fill="%s"/>' % (x, y + dy, ink)
                for y in (32, 53) for x in (32, 53)]

    round_button("button_next", ("Round next-level button: an arrow.", "Next-level button, pressed state."),
                 GREEN_BUTTON, arrow)
    round_button("button_restart", ("Round restart button: a circular arrow.", "Restart button, pressed state."),
                 AMBER_BUTTON, circular_arrow)
    round_button("button_menu", ("Round menu button: four squares.", "Menu button, pressed state."),
                 BLUE_BUTTON, squares)


def timer_icon():
    defs = [lin("r", 15, 10, 85, 95, (0, "#fff1a0"), (0.5, "#e8a81c"), (1, "#8a5206")),
            rad("fc", 44, 48, 34, (0, "#ffffff"), (1, "#e6e2d0"))]
    body = ['<rect x="45" y="12" width="10" height="12" fill="url(#r)" stroke="#5a3404" stroke-width="2"/>',
            '<rect x="38" y="4" width="24" height="11" rx="4" fill="url(#r)" stroke="#5a3404" stroke-width="2.5"/>',
            '<rect x="72" y="18" width="10" height="14" rx="3" fill="url(#r)" stroke="#5a3404" stroke-width="2" '
            'transform="rotate(45 77 25)"/>',
            '<circle cx="50" cy="60" r="38" fill="#000010" opacity="0.3" transform="translate(0,2)"/>',
            '<circle cx="50" cy="59" r="38" fill="url(#r)" stroke="#5a3404" stroke-width="3"/>',
            '<circle cx="50" cy="59" r="29" fill="url(#fc)" stroke="#7a4a06" stroke-width="2"/>',
            '<path d="M50,59 L50,34 A25,25 0 0 1 71.65,71.5 Z" fill="#ffc830" opacity="0.55"/>']
    for i in range(4):
        a = math.radians(i * 90)
        body.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#2a2f4a" stroke-width="4" stroke-linecap="round"/>'
                    % (f(50 + 20 * math.sin(a)), f(59 - 20 * math.cos(a)), f(50 + 25 * math.sin(a)), f(59 - 25 * math.cos(a))))
    body += ['<line x1="50" y1="59" x2="66" y2="46" stroke="#1c2038" stroke-width="5" stroke-linecap="round"/>',
             '<circle cx="50" cy="59" r="5" fill="#e8a81c" stroke="#5a3404" stroke-width="1.5"/>',
             '<ellipse cx="36" cy="34" rx="11" ry="4.5" fill="#ffffff" opacity="0.6" transform="rotate(-30 36 34)"/>']
    svg("timer_icon.svg", "Gold stopwatch beside the time bar.", 100, 100, defs, body)


def level_flow():
    level_digits()
    level_plate()
    ribbon("banner_level.svg", "Ribbon shown as a level starts; the game writes its word on it.", 360)
    ribbon("banner_title.svg", "Title ribbon of the win and lose panels; the game writes the title on it.", 480)
    time_bars()
    level_stars()
    dialog_buttons()
    timer_icon()


def telling():
    """What points the player at things: the hint's rings and arrow, the guiding hand, the star's goal."""
    body = ['<rect x="8" y="8" width="84" height="84" rx="16" fill="none" stroke="#ffd34a" stroke-opacity="0.18" '
            'stroke-width="16"/>',
            '<rect x="8" y="8" width="84" height="84" rx="16" fill="none" stroke="#ffd34a" stroke-opacity="0.4" '
            'stroke-width="9"/>',
            '<rect x="8" y="8" width="84" height="84" rx="16" fill="none" stroke="#ffc21a" stroke-width="5"/>',
            '<rect x="8" y="8" width="84" height="84" rx="16" fill="none" stroke="#fff8d8" stroke-width="1.8"/>']
    svg("hint_ring.svg", "Hint ring: a bright gold rounded frame around a jewel of the hinted swap.", 100, 100, [], body)

    defs = [lin("a", 0, 20, 0, 80, (0, "#fff6c0"), (0.5, "#ffd34a"), (1, "#e8901a"))]
    shaft = [(6, 38), (58, 38), (58, 18), (94, 50), (58, 82), (58, 62), (6, 62)]
    body = ['<polygon points="%s" fill="#2a1400" opacity="0.45" transform="translate(2,4)"/>' % pts(shaft),
            '<polygon points="%s" fill="url(#a)" stroke="#6a3602" stroke-width="4" stroke-linejoin="round"/>' % pts(shaft),
            '<path d="M12,44 H60" stroke="#ffffff" stroke-opacity="0.6" stroke-width="4" stroke-linecap="round"/>']
    svg("guide_arrow.svg", "Gold arrow pointing right; the game turns it towards where a piece should go.", 100, 100,
        defs, body)

    # A pointing hand seen from the back, the index finger up and the others folded.
    defs = [lin("h", 20, 10, 80, 95, (0, "#ffffff"), (1, "#d8dcf0"))]
    finger = "M40,10 C40,3 52,3 52,10 L52,46"
    palm = ("M40,50 L40,10 C40,3 52,3 52,10 L52,40 C53,34 63,34 64,41 C65,36 75,36 76,44 C77,40 86,40 86,48 "
            "L86,70 C86,86 76,96 60,96 L50,96 C38,96 30,88 24,78 L14,60 C10,53 18,47 24,52 L40,66 Z")
    body = ['<path d="%s" fill="#0a0820" opacity="0.35" transform="translate(3,4)"/>' % palm,
            '<path d="%s" fill="url(#h)" stroke="#1c1a40" stroke-width="4" stroke-linejoin="round"/>' % palm,
            '<path d="M52,44 L52,60 M64,46 L64,62 M76,50 L76,64" stroke="#1c1a40" stroke-width="3" '
            'stroke-linecap="round" opacity="0.6"/>',
            '<path d="%s" fill="none" stroke="#ffffff" stroke-opacity="0.7" stroke-width="2"/>' % finger]
    svg("guide_hand.svg", "White pointing hand that shows the first swap; its fingertip is at the top middle.", 100,
        100, defs, body)

    defs = [lin("t", 0, 0, 0, 100, (0, "#ffd34a", 0), (0.55, "#ffd34a", 0.35), (1, "#ffd34a", 0.6))]
    body = ['<rect x="6" y="6" width="88" height="88" rx="14" fill="url(#t)"/>',
            '<rect x="6" y="6" width="88" height="88" rx="14" fill="none" stroke="#fff2a0" stroke-width="5" '
            'stroke-dasharray="14 9"/>']
    for dy in (22, 46):
        body.append('<polyline points="%s" fill="none" stroke="#fff8d8" stroke-width="8" stroke-linecap="round" '
                    'stroke-linejoin="round"/>' % pts([(32, dy), (50, dy + 16), (68, dy)]))
    svg("star_target.svg", "Goal of the star piece: a dashed gold cell frame with two chevrons pointing down.", 100,
        100, defs, body)


# ---------------------------------------------------------------- world map

# Centre and radius of the window of a world button; the bottom of the box stays
# clear for the counter the game writes under it.
WC, WR = (100, 92), 70


def clip_convex(poly, clip):
    """Cuts poly down to the convex polygon clip, as nanosvg has no clipPath."""
    c = centroid(clip)
    out = list(poly)
    for i in range(len(clip)):
        a, b = clip[i], clip[(i + 1) % len(clip)]

        def side(p):
            return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])

        sc = side(c)
        src, out = out, []
        for j in range(len(src)):
            p, q = src[j - 1], src[j]
            sp, sq = side(p) * sc, side(q) * sc
            if (sp >= 0) != (sq >= 0):
                t = sp / (sp - sq)
                out.append((p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t))
            if sq >= 0:
                out.append(q)
    return out


def disc(cx, cy, r):
    return ngon(96, cx, cy, r)


def below(fn, x0, x1, bottom, steps=40):
    """The area under the curve y = fn(x)."""
    xs = [x0 + (x1 - x0) * i / steps for i in range(steps + 1)]
    return [(x, fn(x)) for x in xs] + [(x1, bottom), (x0, bottom)]


def surface(fn, px, py, r, fill, op=1):
    """The part of the planet (px, py, r) below the curve y = fn(x)."""
    area = clip_convex(below(fn, px - r - 4, px + r + 4, py + r + 4), disc(px, py, r))
    return '<polygon points="%s" fill="%s"%s/>' % (pts(area), fill, ' opacity="%s"' % f(op) if op != 1 else "")


def crescent(cx, cy, r, dx, dy, r2):
    """The disc (cx, cy, r) with the disc of radius r2 at offset (dx, dy) bitten out."""
    d = math.hypot(dx, dy)
    a = (r * r - r2 * r2 + d * d) / (2 * d)
    h = math.sqrt(r * r - a * a)
    ux, uy = dx / d, dy / d
    px, py = cx + a * ux, cy + a * uy
    p1, p2 = (px - h * uy, py + h * ux), (px + h * uy, py - h * ux)
    # The outer arc is the long way round when the chord lies toward the bite, the inner one when it lies past it.
    return "M%s,%s A%s,%s 0 %d 1 %s,%s A%s,%s 0 %d 0 %s,%s Z" % (
        f(p1[0]), f(p1[1]), f(r), f(r), a > 0, f(p2[0]), f(p2[1]), f(r2), f(r2), a > d, f(p1[0]), f(p1[1]))


def sky_stars(seed, n, avoid):
    """Pin-prick stars scattered over the window, kept off the planet (avoid = cx, cy, r)."""
    rnd = random.Random(seed)
    out = []
    while len(out) < n:
        a, d = rnd.uniform(0, 2 * math.pi), WR * 0.92 * math.sqrt(rnd.random())
        x, y = WC[0] + d * math.cos(a), WC[1] + d * math.sin(a)
        if math.hypot(x - avoid[0], y - avoid[1]) > avoid[2] + 6:
            out.append('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="%s"/>'
                       % (f(x), f(y), f(rnd.choice((0.9, 1.2, 1.6))), f(rnd.uniform(0.4, 0.9))))
    return out


def planet_light(shape, cx, cy, r, halo):
    """Atmosphere behind a planet and the sphere shading over it, lit from the upper left."""
    defs = [rad("at", cx, cy, r * 1.32, (0.72, halo, 0.6), (1, halo, 0)),
            rad("ps", cx + LIGHT[0] * r * 0.45, cy + LIGHT[1] * r * 0.45, r * 1.55,
                (0, "#ffffff", 0.35), (0.3, "#ffffff", 0), (0.6, "#000020", 0.1), (1, "#000020", 0.72))]
    back = ['<circle cx="%s" cy="%s" r="%s" fill="url(#at)"/>' % (f(cx), f(cy), f(r * 1.32))]
    front = [shape.replace("/>", ' fill="url(#ps)"/>', 1),
             shape.replace("/>", ' fill="none" stroke="%s" stroke-opacity="0.5" stroke-width="1.5"/>' % halo, 1)]
    return defs, back, front


def world_button(n, about, glow, sky, defs, content):
    """Gold-rimmed round window onto a little world, with a soft glow ring around it."""
    cx, cy = WC
    c = 'cx="%s" cy="%s"' % (f(cx), f(cy))
    defs = [rad("gw", cx, cy, 92, (0.74, glow, 0), (0.84, glow, 0.65), (1, glow, 0)),
            lin("s", 0, cy - WR, 0, cy + WR, *sky),
            rad("vg", cx, cy, WR, (0.78, "#000010", 0), (1, "#000010", 0.55)),
            lin("rim", cx - WR, cy - WR, cx + WR, cy + WR, (0, "#fff4b0"), (0.45, "#e8a81c"), (1, "#8a5206"))] + defs
    a0, a1, rr = math.radians(190), math.radians(262), WR + 3
    body = ['<circle %s r="92" fill="url(#gw)"/>' % c,
            '<circle cx="%s" cy="%s" r="%s" fill="#000010" opacity="0.4"/>' % (f(cx), f(cy + 4), f(WR + 8)),
            '<circle %s r="%s" fill="url(#s)"/>' % (c, f(WR + 2))] + content + [
        '<circle %s r="%s" fill="url(#vg)"/>' % (c, f(WR)),
        '<path d="%s" fill="#ffffff" opacity="0.14"/>' % crescent(cx, cy, WR - 3, 0, WR * 0.85, WR * 1.62),
        # The rim goes on last so it also trims whatever was drawn past the window's edge.
        '<circle %s r="%s" fill="none" stroke="url(#rim)" stroke-width="11"/>' % (c, f(WR + 3)),
        '<circle %s r="%s" fill="none" stroke="#6a3602" stroke-width="2.5"/>' % (c, f(WR + 8.5)),
        '<circle %s r="%s" fill="none" stroke="#4a2602" stroke-width="1.8"/>' % (c, f(WR - 2.4)),
        '<path d="M%s,%s A%s,%s 0 0 1 %s,%s" fill="none" stroke="#ffffff" stroke-opacity="0.75" stroke-width="2.5" '
        'stroke-linecap="round"/>' % (f(cx + rr * math.cos(a0)), f(cy + rr * math.sin(a0)), f(rr), f(rr),
                                      f(cx + rr * math.cos(a1)), f(cy + rr * math.sin(a1))),
        twinkle(cx - WR * 0.42, cy - WR * 0.76, 6, "#ffffff", 0.9)]
    svg("world_%d.svg" % n, about, 200, 200, defs, body)


def world_meadow():
    px, py, r = 92, 110, 40
    shape = '<circle cx="%d" cy="%d" r="%d"/>' % (px, py, r)
    ldefs, back, front = planet_light(shape, px, py, r, "#7af0d0")
    defs = ldefs + [lin("pb", 0, py - r, 0, py + r, (0, "#6ae8c8"), (0.5, "#22a890"), (1, "#0c5a58")),
                    rad("mg", 140, 52, 26, (0, "#fff8e0", 0.55), (1, "#fff8e0", 0))]
    content = sky_stars(3, 22, (px, py, r + 8))
    content += ['<circle cx="140" cy="52" r="26" fill="url(#mg)"/>',
                '<path d="%s" fill="#fff4c8"/>' % crescent(140, 52, 13, 6, -5, 11.5),
                twinkle(46, 100, 4.5, "#fff2c0", 0.9), twinkle(154, 112, 4, "#ffffff", 0.8)]
    content += back + [shape.replace("/>", ' fill="url(#pb)"/>', 1)]
    hills = [(lambda x: py - 12 + 5 * math.sin((x - px) / 10), "#5cc872"),
             (lambda x: py + 4 + 6 * math.sin((x - px) / 8 + 2), "#38aa5a"),
             (lambda x: py + 21 + 4 * math.sin((x - px) / 7 + 4), "#23864c")]
    content += [surface(fn, px, py, r, col) for fn, col in hills]
    # Flowers sit just under the crest of each hill so they read as dots of a meadow.
    for i, (fn, _) in enumerate(hills):
        for k in range(5):
            x = px - 24 + 12 * k + 5 * i
            y = fn(x) + 4 + 2 * (k % 2)
            if math.hypot(x - px, y - py) < r - 3:
                content.append('<circle cx="%s" cy="%s" r="1.7" fill="%s"/>'
                               % (f(x), f(y), ("#ffe680", "#ff9ad0", "#ffffff")[(k + i) % 3]))
    content += front
    # Trees stand on the horizon, pointing away from the planet's centre.
    for ang, size in ((-128, 6.5), (-104, 8), (-70, 6)):
        a = math.radians(ang)
        ux, uy = math.cos(a), math.sin(a)
        base = (px + ux * (r - 2), py + uy * (r - 2))
        top = (px + ux * (r + size + 2), py + uy * (r + size + 2))
        content += ['<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#4a2e22" stroke-width="2.6" stroke-linecap="round"/>'
                    % (f(base[0]), f(base[1]), f(top[0]), f(top[1])),
                    '<circle cx="%s" cy="%s" r="%s" fill="#17704a"/>' % (f(top[0]), f(top[1]), f(size)),
                    '<circle cx="%s" cy="%s" r="%s" fill="#4cc878"/>'
                    % (f(top[0] - size * 0.25), f(top[1] - size * 0.3), f(size * 0.68)),
                    '<circle cx="%s" cy="%s" r="%s" fill="#b8f0a0" opacity="0.8"/>'
                    % (f(top[0] - size * 0.4), f(top[1] - size * 0.45), f(size * 0.22))]
    world_button(1, "World 1 button: a green-teal meadow planet under a crescent moon.", "#6af0c0",
                 ((0, "#0e1240"), (0.6, "#25307a"), (1, "#3a4c94")), defs, content)


def world_reef():
    px, py, r = 100, 104, 34
    shape = '<circle cx="%d" cy="%d" r="%d"/>' % (px, py, r)
    ldefs, back, front = planet_light(shape, px, py, r, "#ff9ae8")
    defs = ldefs + [lin("pb", 0, py - r, 0, py + r, (0, "#ffb0f0"), (0.5, "#b848d8"), (1, "#4a1880")),
                    rad("n1", 0, 0, 100, (0, "#ff5ad0", 0.45), (0.5, "#c03ad0", 0.18), (1, "#c03ad0", 0)),
                    rad("n2", 0, 0, 100, (0, "#8a5aff", 0.5), (0.5, "#6a3ad0", 0.2), (1, "#6a3ad0", 0)),
                    rad("n3", 0, 0, 100, (0, "#58e0ff", 0.3), (1, "#58e0ff", 0))]
    # Unit clouds stretched by transforms keep the gradient fading to nothing at their rims.
    content = ['<circle cx="0" cy="0" r="100" fill="url(#n1)" transform="translate(72,62) rotate(-30) scale(0.5,0.26)"/>',
               '<circle cx="0" cy="0" r="100" fill="url(#n2)" transform="translate(128,128) rotate(-20) scale(0.52,0.24)"/>',
               '<circle cx="0" cy="0" r="100" fill="url(#n3)" transform="translate(138,58) scale(0.26,0.18)"/>']
    content += sky_stars(11, 20, (px, py, r + 4))
    content += [twinkle(62, 92, 4.5, "#ffd0f0", 0.9), twinkle(142, 46, 5, "#ffffff", 0.9)]
    ring = 'transform="translate(%d,%d) rotate(-16)"' % (px, py)

    def coral(front_half, rx, ry, width, cols, knobs):
        # A thick band studded with polyps, the far half drawn behind the planet.
        sweep = 0 if front_half else 1
        arc = 'd="M%s,0 A%s,%s 0 0 %d %s,0"' % (f(-rx), f(rx), f(ry), sweep, f(rx))
        out = ['<path %s fill="none" stroke="%s" stroke-width="%s" %s/>' % (arc, cols[0], f(width), ring),
               '<path %s fill="none" stroke="%s" stroke-width="%s" %s/>' % (arc, cols[1], f(width * 0.3), ring)]
        for k in range(knobs):
            t = math.pi * (k + 0.5) / knobs + (0 if front_half else math.pi)
            bump = width * (0.55 if k % 2 else 0.3)
            x, y = (rx + bump) * math.cos(t), (ry + bump) * math.sin(t)
            out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" %s/>'
                       % (f(x), f(y), f(width * (0.42 if k % 2 else 0.3)), cols[2 + k % 2], ring))
        return out

    outer = (55, 13.5, 6, ("#ff6a86", "#ffd0b8", "#ffb08a", "#ff8ab0"), 14)
    inner = (45, 10.5, 3.4, ("#d04ad8", "#ffb0f0", "#ff7ae0", "#f0a0ff"), 12)
    content += coral(False, *outer) + coral(False, *inner) + back
    content += [shape.replace("/>", ' fill="url(#pb)"/>', 1)]
    bands = [(lambda x: py - 14 + 4 * math.sin((x - px) / 6), "#e070e8", 0.7),
             (lambda x: py + 2 + 5 * math.sin((x - px) / 7 + 1.5), "#8a2ab8", 0.6),
             (lambda x: py + 18 + 3 * math.sin((x - px) / 5 + 3), "#5a1a90", 0.7)]
    content += [surface(fn, px, py, r, col, op) for fn, col, op in bands]
    for x, y, s in ((88, 96, 2.4), (104, 90, 1.8), (114, 100, 2.2), (94, 112, 2), (110, 116, 1.6), (82, 108, 1.5)):
        content.append('<circle cx="%s" cy="%s" r="%s" fill="#ffd0f4" opacity="0.75"/>' % (f(x), f(y), f(s)))
    content += front + coral(True, *inner) + coral(True, *outer)
    world_button(2, "World 2 button: a violet nebula planet wrapped in coral rings.", "#ff7ae0",
                 ((0, "#160a38"), (0.6, "#2e1460"), (1, "#4a1c6e")), defs, content)


def world_summit():
    px, py, r = 100, 120, 38
    # Feet, summits and the valleys between them, as offsets from the planet's centre; the feet lie on its rim.
    ridge = [(px + x, py + y) for x, y in ((-31.1, -21.8), (-20, -45), (-10, -35), (3, -62), (14, -38), (23, -50),
                                            (31.1, -21.8))]
    a0 = math.atan2(ridge[-1][1] - py, ridge[-1][0] - px)
    a1 = math.atan2(ridge[0][1] - py, ridge[0][0] - px) + 2 * math.pi
    arc = [(px + r * math.cos(a0 + (a1 - a0) * i / 40), py + r * math.sin(a0 + (a1 - a0) * i / 40)) for i in range(1, 40)]
    shape = '<polygon points="%s"/>' % pts(ridge + arc)
    ldefs, back, front = planet_light(shape, px, py, r, "#a8e4ff")
    defs = ldefs + [lin("pb", 0, py - r, 0, py + r, (0, "#d4eeff"), (0.45, "#7ab8ec"), (1, "#2c5aa8")),
                    lin("sn", 0, py - 30, 0, py - 12, (0, "#ffffff"), (1, "#b8dcf8")),
                    lin("tr", 24, 0, 0, 0, (0, "#ffffff", 0), (1, "#fff4c0", 0.9))]
    content = sky_stars(17, 24, (px, py, r + 10)) + back + [shape.replace("/>", ' fill="#5a7ec8"/>', 1)]
    for i in range(3):
        bl, a, br = ridge[2 * i:2 * i + 3]
        mid = (a[0], py - 18)
        content += ['<polygon points="%s" fill="#6a8ed4"/>' % pts([a, bl, mid]),
                    '<polygon points="%s" fill="#273f80"/>' % pts([a, mid, br])]
        # Snow covers the top of each peak down to a ragged line.
        sl = (a[0] + (bl[0] - a[0]) * 0.55, a[1] + (bl[1] - a[1]) * 0.55)
        sr = (a[0] + (br[0] - a[0]) * 0.5, a[1] + (br[1] - a[1]) * 0.5)
        sm = (a[0], a[1] + (mid[1] - a[1]) * 0.48)
        content += ['<polygon points="%s" fill="#ffffff"/>' % pts([a, sl, ((sl[0] + sm[0]) / 2, sm[1] - 3), sm]),
                    '<polygon points="%s" fill="#a8c6ee"/>' % pts([a, sm, ((sr[0] + sm[0]) / 2, sm[1] - 4), sr])]
    # A snowfield hides the feet of the range, and the ice of the planet lies below it.
    content += [surface(lambda x: py - 29 + 2.5 * math.sin((x - px) / 5), px, py, r, "url(#sn)"),
                surface(lambda x: py - 16 + 3 * math.sin((x - px) / 7 + 1), px, py, r, "url(#pb)")]
    for crack in (((82, 122), (90, 130), (88, 140)), ((108, 124), (116, 132), (126, 130)), ((100, 144), (105, 151))):
        content.append('<polyline points="%s" fill="none" stroke="#e8f6ff" stroke-opacity="0.45" stroke-width="1.4" '
                       'stroke-linecap="round"/>' % pts(crack))
    content += front
    # Falling stars drop toward the lower left; one trail gradient serves all of them through transforms.
    for x, y, s in ((60, 66, 7), (134, 58, 6), (148, 102, 5)):
        content.append('<polygon points="0,%s 28,0 0,%s" fill="url(#tr)" transform="translate(%s,%s) rotate(-32)"/>'
                       % (f(-s * 0.6), f(s * 0.6), f(x), f(y)))
        stars, _ = star_body(x, y, s, s * 0.45)
        content += stars
    content += [twinkle(72, 40, 4.5, "#ffffff", 0.85), twinkle(150, 136, 3.5, "#c8f4ff", 0.8)]
    world_button(3, "World 3 button: an icy planet of snowy peaks under falling stars.", "#8ad8ff",
                 ((0, "#060a2e"), (0.6, "#14206a"), (1, "#243c8a")), defs, content)


def padlock(metal):
    """Chunky padlock drawn in a 100-unit box; metal is light, mid, dark, edge and keyhole colours."""
    light, mid, dark, edge, hole = metal
    defs = [lin("lk", 0, 46, 0, 92, (0, light), (0.4, mid), (1, dark)),
            lin("sh", 0, 10, 0, 54, (0, light), (0.55, mid), (1, dark))]
    shackle = 'd="M31,54 V38 A19,19 0 0 1 69,38 V54"'
    body = ['<rect x="16" y="49" width="68" height="46" rx="12" fill="#000010" opacity="0.4"/>',
            '<path %s fill="none" stroke="%s" stroke-width="17"/>' % (shackle, edge),
            '<path %s fill="none" stroke="url(#sh)" stroke-width="10"/>' % shackle,
            '<path d="M28.5,50 V38 A21.5,21.5 0 0 1 40,19" fill="none" stroke="#ffffff" stroke-opacity="0.55" '
            'stroke-width="2.5" stroke-linecap="round"/>',
            '<rect x="16" y="45" width="68" height="46" rx="12" fill="url(#lk)" stroke="%s" stroke-width="3.5"/>' % edge,
            '<rect x="22" y="50" width="56" height="10" rx="5" fill="#ffffff" opacity="0.3"/>',
            '<rect x="21.5" y="50.5" width="57" height="35" rx="8" fill="none" stroke="#000010" stroke-opacity="0.15" '
            'stroke-width="2"/>',
            '<circle cx="50" cy="65" r="7.5" fill="%s"/>' % hole,
            '<path d="M46,68 L54,68 L56,81 L44,81 Z" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>'
            % (hole, hole),
            '<path d="M44.5,82.5 H55.5" stroke="#ffffff" stroke-opacity="0.35" stroke-width="1.5" stroke-linecap="round"/>']
    return defs, body


GOLD_LOCK = ("#fff1a0", "#e8a81c", "#8a5206", "#4a2602", "#2a1404")


def lock():
    defs, body = padlock(GOLD_LOCK)
    # A dark halo keeps the lock readable over the bright planets.
    defs.append(rad("hl", 50, 58, 50, (0.45, "#000010", 0.45), (1, "#000010", 0)))
    body = ['<circle cx="50" cy="58" r="50" fill="url(#hl)"/>'] + body + [twinkle(27, 55, 6)]
    svg("lock.svg", "Gold padlock laid over a world that is still closed.", 100, 100, defs, body)


def page_dots():
    defs = [rad("gw", 50, 50, 50, (0, "#fff2a0", 0.9), (0.4, "#ffd34a", 0.55), (1, "#ffb020", 0)),
            rad("c", 42, 40, 34, (0, "#fffbe0"), (0.45, "#ffd34a"), (1, "#c07a08"))]
    body = ['<circle cx="50" cy="50" r="50" fill="url(#gw)"/>',
            '<circle cx="50" cy="50" r="26" fill="url(#c)" stroke="#7a4204" stroke-width="3"/>',
            '<ellipse cx="42" cy="39" rx="10" ry="6" fill="#ffffff" opacity="0.7" transform="rotate(-30 42 39)"/>']
    svg("dot_on.svg", "Page dot of the page in view: glowing gold.", 100, 100, defs, body)
    defs = [rad("c", 42, 40, 32, (0, "#7e86aa"), (1, "#30345a"))]
    body = ['<circle cx="50" cy="53" r="24" fill="#000010" opacity="0.35"/>',
            '<circle cx="50" cy="50" r="22" fill="url(#c)" stroke="#151830" stroke-width="3"/>',
            '<ellipse cx="43" cy="41" rx="8" ry="4.5" fill="#ffffff" opacity="0.25" transform="rotate(-30 43 41)"/>']
    svg("dot_off.svg", "Page dot of a page out of view: dim blue-grey.", 100, 100, defs, body)


def level_tile(name, about, rim, face, table, extra):
    """Rounded jewel tile of the level map; the middle stays calm for the number the game writes."""
    defs = [lin("rm", 5, 5, 95, 95, (0, rim[0]), (0.5, rim[1]), (1, rim[2])),
            lin("fc", 12, 12, 88, 88, (0, face[0]), (0.5, face[1]), (1, face[2])),
            lin("tb", 0, 21, 0, 79, (0, table[0]), (1, table[1])),
            lin("gl", 0, 21, 0, 44, (0, "#ffffff", 0.35), (1, "#ffffff", 0))]
    body = ['<rect x="5" y="8" width="90" height="90" rx="22" fill="#000010" opacity="0.4"/>',
            '<rect x="5" y="5" width="90" height="90" rx="22" fill="url(#rm)" stroke="%s" stroke-width="2.5"/>' % rim[3],
            '<rect x="12" y="12" width="76" height="76" rx="16" fill="url(#fc)" stroke="%s" stroke-width="1.5"/>'
            % rim[3],
            # Joints between the bevel and the table, lit on the upper left, make the tile read as cut stone.
            '<path d="M17,17 L24,24 M83,17 L76,24 M17,83 L24,76" stroke="#ffffff" stroke-opacity="0.3" stroke-width="1.5"/>',
            '<path d="M83,83 L76,76" stroke="#000010" stroke-opacity="0.35" stroke-width="1.5"/>',
            '<rect x="21" y="21" width="58" height="58" rx="11" fill="url(#tb)"/>',
            '<rect x="21" y="21" width="58" height="58" rx="11" fill="none" stroke="#ffffff" stroke-opacity="0.2" '
            'stroke-width="1.5"/>',
            '<rect x="24" y="23" width="52" height="21" rx="9" fill="url(#gl)"/>']
    defs2, body2 = extra
    svg(name, about, 100, 100, defs + defs2, body + body2)


def level_tiles():
    level_tile("level_open.svg", "Level button of an open level: blue jewel tile with a gold rim.",
               ("#fff4b0", "#e8a81c", "#8a5206", "#4a2602"), ("#9ab4ff", "#3a5ee0", "#101c6a"),
               ("#3556d8", "#22389e"), ([], [twinkle(17, 17, 6)]))
    defs, body = padlock(("#c8cede", "#8a92aa", "#4a5068", "#1a1c28", "#14161f"))
    # A badge on the top right corner, so the number the game writes in the middle stays readable.
    s, cx, cy = 0.34, 80, 20
    glyph = ['<g transform="translate(%s,%s) scale(%s)">' % (f(cx - 50 * s), f(cy - 56 * s), f(s))] + body + ['</g>']
    level_tile("level_closed.svg", "Level button of a closed level: dark grey tile with a padlock badge.",
               ("#a8aec4", "#6a7088", "#343848", "#1a1c26"), ("#5a6078", "#363a50", "#181a28"),
               ("#30344a", "#24273a"), (defs, glyph))


def star_rows():
    spots = [(36, 38, 28), (100, 34, 31), (164, 38, 28)]
    defs = [rad("g", 0, 0, 1, (0, "#ffe680", 0.7), (0.6, "#ffc830", 0.25), (1, "#ff9a10", 0))]
    for n in range(4):
        body = []
        for i, (x, y, ro) in enumerate(spots):
            if i < n:
                s, p = star_body(x, y, ro, ro * 0.44)
                body += ['<circle cx="0" cy="0" r="1" fill="url(#g)" transform="translate(%s,%s) scale(%s)"/>'
                         % (f(x), f(y), f(ro * 1.2))] + s
                body += ['<polygon points="%s" fill="#ffffff" opacity="0.35"/>' % pts([p[8], p[9], p[0], (x, y)]),
                         twinkle(x - ro * 0.28, y - ro * 0.28, ro * 0.2)]
            else:
                body += star_socket(x, y, ro, ro * 0.44)
        svg("stars_%d.svg" % n, "Stars won on a level: %d of 3." % n, 200, 70, defs if n else [], body)


def world_map():
    world_meadow()
    world_reef()
    world_summit()
    lock()
    page_dots()
    level_tiles()
    star_rows()


# ---------------------------------------------------------------- home menu

def poly_path(poly):
    return "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in poly) + " Z"


def gear(dy, ink):
    cy, outline = 50 + dy, []
    for i in range(8):
        a = 45 * i
        for da, r in ((-17, 21), (-10, 30), (10, 30), (17, 21)):
            t = math.radians(a + da)
            outline.append((50 + r * math.cos(t), cy + r * math.sin(t)))
    hole = "M41,%s A9,9 0 1 0 59,%s A9,9 0 1 0 41,%s Z" % (f(cy), f(cy), f(cy))
    return ['<path d="%s %s" fill="%s" fill-rule="evenodd" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
            % (poly_path(outline), hole, ink, ink)]


def shield(dy, ink):
    d = "M50,%s L72,%s V%s Q72,%s 50,%s Q28,%s 28,%s V%s Z" % tuple(f(v + dy) for v in (23, 30, 47, 66, 77, 66, 47, 30))
    return ['<path d="%s" fill="%s" fill-opacity="0.22" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
            % (d, ink, ink),
            '<polyline points="%s" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'
            % (pts([(39, 49 + dy), (47, 58 + dy), (62, 40 + dy)]), ink)]


def star_glyph(dy, ink):
    return ['<polygon points="%s" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
            % (pts(star_pts(5, 50, 53 + dy, 28, 12)), ink, ink)]


def jewel_grid(dy, ink):
    # Four shapes of the game's own jewels; a translucent table makes each read as cut stone.
    gems = [ngon(16, 37, 37 + dy, 11), ngon(6, 63, 37 + dy, 12, 0),
            [(37, 50 + dy), (47, 63 + dy), (37, 76 + dy), (27, 63 + dy)],
            ngon(8, 63, 63 + dy, 12, 22.5)]
    out = []
    for g in gems:
        table = scale_about(g, centroid(g), 0.52)
        out += ['<path d="%s %s" fill="%s" fill-rule="evenodd"/>' % (poly_path(g), poly_path(table), ink),
                '<path d="%s" fill="%s" opacity="0.55"/>' % (poly_path(table), ink)]
    return out


def document(dy, ink):
    page = [(33, 23 + dy), (56, 23 + dy), (68, 35 + dy), (68, 77 + dy), (33, 77 + dy)]
    out = ['<polygon points="%s" fill="%s" fill-opacity="0.22" stroke="%s" stroke-width="5.5" stroke-linejoin="round"/>'
           % (pts(page), ink, ink),
           '<polygon points="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
           % (pts([(56, 23 + dy), (56, 35 + dy), (68, 35 + dy)]), ink, ink)]
    for y, x1 in ((46, 60), (55, 60), (64, 53)):
        out.append('<line x1="41" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="4.5" stroke-linecap="round"/>'
                   % (y + dy, x1, y + dy, ink))
    return out


def share(dy, ink):
    ends = [(63, 31 + dy), (36, 50 + dy), (63, 69 + dy)]
    return (['<polyline points="%s" fill="none" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (pts(ends), ink)]
            + ['<circle cx="%s" cy="%s" r="8.5" fill="%s"/>' % (f(x), f(y), ink) for x, y in ends])


def plate():
    """Wide capsule behind the home menu's captions; its middle stays plain for the text."""
    for pressed in (False, True):
        if pressed:
            # Lit from below, unshadowed and lowered: the plate reads as pushed into the screen.
            defs = [lin("b", 0, 9, 0, 117, (0, "#8a4206"), (0.3, "#c06a0e"), (1, "#e89a2a")),
                    lin("in", 0, 9, 0, 40, (0, "#2a0e00", 0.5), (1, "#2a0e00", 0))]
            body = ['<rect x="6" y="9" width="408" height="108" rx="54" fill="url(#b)" stroke="#5a2602" stroke-width="4"/>',
                    '<rect x="10" y="13" width="400" height="40" rx="20" fill="url(#in)"/>',
                    '<rect x="14" y="17" width="392" height="92" rx="46" fill="none" stroke="#ffd890" stroke-opacity="0.2" '
                    'stroke-width="2"/>']
        else:
            defs = [lin("b", 0, 5, 0, 113, (0, "#ffe08a"), (0.42, "#f5a226"), (0.58, "#e8861a"), (1, "#a04c06")),
                    lin("gl", 0, 11, 0, 46, (0, "#ffffff", 0.6), (1, "#ffffff", 0.05))]
            body = ['<rect x="6" y="13" width="408" height="108" rx="54" fill="#000010" opacity="0.4"/>',
                    '<rect x="6" y="5" width="408" height="108" rx="54" fill="url(#b)" stroke="#6a3004" stroke-width="4"/>',
                    '<rect x="14" y="13" width="392" height="92" rx="46" fill="none" stroke="#fff0c0" stroke-opacity="0.4" '
                    'stroke-width="2"/>',
                    '<rect x="36" y="11" width="348" height="35" rx="17.5" fill="url(#gl)"/>',
                    '<path d="M70,104 H350" stroke="#ffe0a0" stroke-opacity="0.35" stroke-width="3" stroke-linecap="round"/>',
                    twinkle(48, 24, 9)]
        svg("button_plate%s.svg" % ("_pressed" if pressed else ""),
            "Wide gold-orange menu plate%s; the game writes its caption." % (", pressed" if pressed else ""),
            420, 125, defs, body)


def menu_buttons():
    for name, what, colours, glyph in (
            ("back", "a left arrow", BLUE_BUTTON, lambda dy, ink: arrow(dy, ink, left=True)),
            ("settings", "a gear", BLUE_BUTTON, gear),
            ("privacy", "a shield with a check", GREEN_BUTTON, shield),
            ("rate", "a star", AMBER_BUTTON, star_glyph),
            ("more", "four small jewels", BLUE_BUTTON, jewel_grid),
            ("policy", "a document page", BLUE_BUTTON, document),
            ("share", "three linked dots", GREEN_BUTTON, share)):
        round_button("button_" + name, ("Round %s button: %s." % (name, what), "%s button, pressed state." % name.capitalize()),
                     colours, glyph)
    plate()


def app_icon():
    """The desktop's icon: the emblem on a rounded night-sky tile, so it reads on light and dark panels."""
    defs, body = logo_parts()
    defs = [lin("sky", 0, 0, 0, 256, (0, "#2a2f86"), (1, "#0b0c2e")),
            rad("moonlight", 190, 60, 140, (0, "#8a9cff", 0.35), (1, "#8a9cff", 0))] + defs
    tile = ['<rect x="8" y="8" width="240" height="240" rx="52" fill="url(#sky)"/>',
            '<rect x="8" y="8" width="240" height="240" rx="52" fill="url(#moonlight)"/>',
            '<rect x="9.5" y="9.5" width="237" height="237" rx="50.5" fill="none" stroke="#c8d4ff" '
            'stroke-opacity="0.35" stroke-width="3"/>']
    svg("starfall.svg", "Starfall's application icon.", 256, 256, defs,
        tile + ['<g transform="translate(28,24)">'] + body + ["</g>"], out="packaging")


def main():
    os.makedirs(OUT, exist_ok=True)
    app_icon()
    switches()
    jewels()
    cells()
    overlays()
    markers()
    scores()
    effects()
    buttons()
    backgrounds()
    app_shell()
    level_flow()
    telling()
    world_map()
    menu_buttons()


if __name__ == "__main__":
    main()
