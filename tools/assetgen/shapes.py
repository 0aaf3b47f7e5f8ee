"""Signed distance shapes and the small numeric and colour helpers the pictures
are drawn with.

Shared by make_assets.py (pages, cover, loading sky, icons), prayer_icons.py
and prayer_animation.py. A shape is a function f(x, y) that is negative inside
and, outside, about the distance to the edge, so that clamp(0.5 - d) is the
pixel's coverage. Each one carries its bounding box (x0, y0, x1, y1) in the
attribute bbox, or None where it has no bounds; the painters only visit the
pixels in and near that box.
"""

import math


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def smoothstep(e0, e1, v):
    t = clamp((v - e0) / (e1 - e0))
    return t * t * (3 - 2 * t)


def mix(c1, c2, t):
    return (c1[0] + (c2[0] - c1[0]) * t, c1[1] + (c2[1] - c1[1]) * t, c1[2] + (c2[2] - c1[2]) * t)


def cbyte(v):
    """A colour channel rounded to a byte, 0..255."""
    v = int(math.floor(v + 0.5))
    return 0 if v < 0 else 255 if v > 255 else v


def nearest(palette, c):
    """The index of the palette colour closest to c."""
    best, bi = None, 0
    for i, p in enumerate(palette):
        # weighted distance: the eye is most sensitive to green
        d = 2 * (p[0] - c[0]) ** 2 + 4 * (p[1] - c[1]) ** 2 + 3 * (p[2] - c[2]) ** 2
        if best is None or d < best:
            best, bi = d, i
    return bi


def palette_indices(palette, rows):
    """Each row of (r, g, b) colours as the indices of their nearest palette colours."""
    cache = {}
    out = []
    for row in rows:
        line = []
        for c in row:
            k = cache.get(c)
            if k is None:
                k = nearest(palette, c)
                cache[c] = k
            line.append(k)
        out.append(line)
    return out


# ---------------------------------------------------------------------------
# Bounding boxes
# ---------------------------------------------------------------------------


def with_box(f, box):
    """Attaches the shape's bounding box (x0, y0, x1, y1) to its distance function."""
    f.bbox = box
    return f


def box_union(*boxes):
    boxes = [b for b in boxes if b is not None]
    if not boxes:
        return None
    return (min(b[0] for b in boxes), min(b[1] for b in boxes),
            max(b[2] for b in boxes), max(b[3] for b in boxes))


def box_grow(b, d):
    """The box widened by d on every side; None stays None."""
    return None if b is None else (b[0] - d, b[1] - d, b[2] + d, b[3] + d)


def box_inter(a, b):
    """The overlap of two boxes; None (no bounds) leaves the other one."""
    if a is None or b is None:
        return b if a is None else a
    return (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3]))


# ---------------------------------------------------------------------------
# Shapes
# ---------------------------------------------------------------------------


def sd_circle(cx, cy, r):
    return with_box(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def sd_ellipse(cx, cy, rx, ry):
    """An ellipse; the distance is the circle's, stretched (close enough for edges)."""
    k = min(rx, ry)
    return with_box(lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * k,
                    (cx - rx, cy - ry, cx + rx, cy + ry))


def sd_box(x0, y0, x1, y1):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2, (y1 - y0) / 2

    def f(x, y):
        qx = abs(x - cx) - hx
        qy = abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0)
    return with_box(f, (x0, y0, x1, y1))


def sd_segment(ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy or 1e-9

    def f(x, y):
        t = clamp(((x - ax) * dx + (y - ay) * dy) / ll)
        return math.hypot(x - ax - dx * t, y - ay - dy * t) - r
    return with_box(f, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r))


def sd_cone(a, b, ra, rb):
    """A round cone: a capsule from point a (radius ra) to point b (radius rb)."""
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    l2 = dx * dx + dy * dy
    if l2 < 1e-6:
        return sd_circle(ax, ay, max(ra, rb))
    rr = ra - rb
    a2 = l2 - rr * rr
    il2 = 1.0 / l2
    sgn_rr = 1.0 if rr > 0 else -1.0 if rr < 0 else 0.0

    def f(x, y):
        px, py = x - ax, y - ay
        t = px * dx + py * dy
        z = t - l2
        qx, qy = px * l2 - dx * t, py * l2 - dy * t
        x2 = qx * qx + qy * qy
        y2 = t * t * l2
        z2 = z * z * l2
        k = sgn_rr * rr * rr * x2
        if (1.0 if z > 0 else -1.0 if z < 0 else 0.0) * a2 * z2 > k:
            return math.sqrt(x2 + z2) * il2 - rb
        if (1.0 if t > 0 else -1.0 if t < 0 else 0.0) * a2 * y2 < k:
            return math.sqrt(x2 + y2) * il2 - ra
        return (math.sqrt(max(0.0, x2 * a2 * il2)) + t * rr) * il2 - ra
    r = max(ra, rb)
    return with_box(f, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r))


def sd_capsule(a, b, r):
    """A round cone of one radius (points as pairs, unlike sd_segment)."""
    return sd_cone(a, b, r, r)


def sd_polygon(pts):
    n = len(pts)

    def f(x, y):
        d = (x - pts[0][0]) ** 2 + (y - pts[0][1]) ** 2
        s = 1.0
        j = n - 1
        for i in range(n):
            vix, viy = pts[i]
            vjx, vjy = pts[j]
            ex, ey = vjx - vix, vjy - viy
            wx, wy = x - vix, y - viy
            ll = ex * ex + ey * ey or 1e-9
            t = clamp((wx * ex + wy * ey) / ll)
            bx, by = wx - ex * t, wy - ey * t
            d = min(d, bx * bx + by * by)
            c1 = y >= viy
            c2 = y < vjy
            c3 = ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                s = -s
            j = i
        return s * math.sqrt(d)
    return with_box(f, (min(p[0] for p in pts), min(p[1] for p in pts),
                        max(p[0] for p in pts), max(p[1] for p in pts)))


def sd_half_plane(p, n):
    """Inside where (q - p) . n > 0 (n a unit vector); its box is just very large."""
    px, py = p
    nx, ny = n
    return with_box(lambda x, y: -((x - px) * nx + (y - py) * ny), (-1e4, -1e4, 1e4, 1e4))


def sd_ring(cx, cy, r, half_width):
    e = r + half_width
    return with_box(lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - half_width,
                    (cx - e, cy - e, cx + e, cy + e))


# ---------------------------------------------------------------------------
# Combinations
# ---------------------------------------------------------------------------


def sd_union(*fs):
    return with_box(lambda x, y: min(f(x, y) for f in fs),
                    box_union(*[getattr(f, "bbox", None) for f in fs]) if all(hasattr(f, "bbox") for f in fs) else None)


def sd_sub(a, b):
    return with_box(lambda x, y: max(a(x, y), -b(x, y)), getattr(a, "bbox", None))


def sd_inter(a, b):
    return with_box(lambda x, y: max(a(x, y), b(x, y)),
                    box_inter(getattr(a, "bbox", None), getattr(b, "bbox", None)))


def sd_outline(f, half_width):
    return with_box(lambda x, y: abs(f(x, y)) - half_width, box_grow(getattr(f, "bbox", None), half_width))


def sd_grow(f, d):
    """The shape made larger by d all round (its edge moved outward)."""
    return with_box(lambda x, y: f(x, y) - d, box_grow(getattr(f, "bbox", None), d))


def sd_shift(f, dx, dy):
    b = getattr(f, "bbox", None)
    if b is not None:
        b = (b[0] + dx, b[1] + dy, b[2] + dx, b[3] + dy)
    return with_box(lambda x, y: f(x - dx, y - dy), b)


# ---------------------------------------------------------------------------
# Outlines of stars and ornaments
# ---------------------------------------------------------------------------


def regular_star(cx, cy, r_out, r_in, points, rot=-math.pi / 2):
    pts = []
    for k in range(points * 2):
        r = r_out if k % 2 == 0 else r_in
        a = rot + k * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rotated_square(cx, cy, half, angle):
    pts = []
    for k in range(4):
        a = angle + math.pi / 4 + k * math.pi / 2
        pts.append((cx + half * math.sqrt(2) * math.cos(a), cy + half * math.sqrt(2) * math.sin(a)))
    return pts


def crescent(cx, cy, r, dx, dy, r2):
    return sd_sub(sd_circle(cx, cy, r), sd_circle(cx + dx, cy + dy, r2))
