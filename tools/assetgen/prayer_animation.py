"""The praying animation's data: the frames, their palette, the introduction
to Islam and the words of the prayer.

Imported by make_assets.py, whose main calls make_prayer_assets(out) to write
below the output folder:

    panim.dat                   44 frames: width and height (uint32, 120), then
                                120 x 120 palette indices, bottom row first
    resources/palette.bin       the frames' 256 colours, each red, green, blue
                                as little-endian uint16 (0-255); entry 0 black
    resources/islam.txt         a short introduction to Islam, CR LF line ends
    generated/prayer_texts.rc   the string table of the words of the prayer:
                                1000-1018 transliterations, 2000-2018 meanings

Run on its own (prayer_animation.py --out DIR [--sheet FILE.png]) it writes the
same files, and with --sheet a PNG contact sheet of the 44 frames for looking
at them.

The frames are drawn from numbers: a figure seen from the side, facing right,
on a prayer mat, built from joint angles (toe, ankle, knee, hip, shoulder,
head) and arm positions, and drawn with anti-aliased distance shapes (those of
shapes.py, shared with make_assets.py) in a float picture. The frames of one
movement are in-betweens of a few key poses. The close-ups of the man and the
woman are drawn the same way, face on or from behind. All frames are then
reduced together to one 256-colour palette by a median cut. Nothing depends on
the clock or on random numbers, so the output is the same, byte for byte, on
every run.
"""

import argparse
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no __pycache__ left in the source tree

from shapes import (cbyte, palette_indices, sd_capsule, sd_circle, sd_cone, sd_ellipse, sd_grow,  # noqa: E402
                    sd_half_plane, sd_inter, sd_polygon, sd_sub, sd_union, smoothstep)

W = H = 120           # frame size
FRAMES = 44
FLOOR = 112.5       # the top of the prayer mat in the side views

# ---------------------------------------------------------------------------
# Colours
# ---------------------------------------------------------------------------

BLACK = (0, 0, 0)
ROBE = (236, 232, 218)          # the man's robe
ROBE_FAR = (170, 164, 150)      # the far arm and foot, in shadow
ROBE_EDGE = (110, 104, 92)
SKIN = (214, 166, 124)
SKIN_FAR = (160, 120, 88)
SKIN_EDGE = (112, 72, 46)
SKIN_SHADE = (186, 138, 100)
CAP = (252, 252, 248)
CAP_BAND = (200, 204, 200)
HAIR = (58, 44, 36)
EYE = (34, 26, 22)
LIPS = (160, 92, 80)
EYE_WHITE = (238, 234, 226)
MAT = (28, 98, 70)
MAT_DARK = (18, 64, 46)
MAT_GOLD = (204, 168, 84)
MAT_RED = (150, 44, 40)
CLOTH = (226, 230, 236)          # the head cloth of the shared close-ups
CLOTH_EDGE = (120, 126, 138)
NEUTRAL = (214, 212, 206)        # the garment of the shared close-ups
NEUTRAL_EDGE = (104, 102, 96)
KHIMAR = (72, 116, 130)          # the woman's head covering
KHIMAR_EDGE = (34, 60, 70)
KHIMAR_FOLD = (60, 100, 114)
DRESS = (190, 168, 142)          # the woman's dress
DRESS_EDGE = (100, 84, 66)
DRESS_FOLD = (168, 146, 120)
ROBE_FOLD = (206, 200, 184)


# ---------------------------------------------------------------------------
# A float picture, and a painter that draws figure coordinates into it
# ---------------------------------------------------------------------------


class Picture:
    def __init__(self):
        n = W * H
        self.r = [0.0] * n
        self.g = [0.0] * n
        self.b = [0.0] * n

    def fill(self, f, colour):
        """Fill a distance shape (see shapes.py) within its box."""
        box = f.bbox
        x0 = max(0, int(math.floor(box[0] - 1.5)))
        y0 = max(0, int(math.floor(box[1] - 1.5)))
        x1 = min(W, int(math.ceil(box[2] + 1.5)))
        y1 = min(H, int(math.ceil(box[3] + 1.5)))
        cr, cg, cb = colour
        for y in range(y0, y1):
            py = y + 0.5
            row = y * W
            for x in range(x0, x1):
                d = f(x + 0.5, py)
                if d >= 0.5:
                    continue
                i = row + x
                if d <= -0.5:
                    self.r[i], self.g[i], self.b[i] = cr, cg, cb
                else:
                    a = 0.5 - d
                    self.r[i] += (cr - self.r[i]) * a
                    self.g[i] += (cg - self.g[i]) * a
                    self.b[i] += (cb - self.b[i]) * a


class Painter:
    """Draws shapes given in figure coordinates (a 120 x 120 side view) into a
    picture through a scale and a shift, for the close-ups."""

    def __init__(self, pic, scale=1.0, shift=(0.0, 0.0)):
        self.pic = pic
        self.s = scale
        self.t = shift

    def p(self, q):
        return (q[0] * self.s + self.t[0], q[1] * self.s + self.t[1])

    def d(self, r):
        return r * self.s

    def fill(self, shape, colour, edge=None, width=1.0):
        """Fill a shape (already in picture coordinates), with an outer edge."""
        if edge is not None:
            self.pic.fill(sd_grow(shape, width * max(1.0, self.s * 0.7)), edge)
        self.pic.fill(shape, colour)

    # shapes in figure coordinates
    def circle(self, c, r):
        c = self.p(c)
        return sd_circle(c[0], c[1], self.d(r))

    def ellipse(self, c, rx, ry):
        c = self.p(c)
        return sd_ellipse(c[0], c[1], self.d(rx), self.d(ry))

    def cone(self, a, b, ra, rb):
        return sd_cone(self.p(a), self.p(b), self.d(ra), self.d(rb))

    def capsule(self, a, b, r):
        return sd_capsule(self.p(a), self.p(b), self.d(r))

    def polygon(self, pts):
        return sd_polygon([self.p(q) for q in pts])


# ---------------------------------------------------------------------------
# Geometry
# ---------------------------------------------------------------------------


def toward(p, angle, length):
    """The point length away from p in direction angle (degrees: 0 up, 90
    forward (right), 180 down)."""
    a = math.radians(angle)
    return (p[0] + length * math.sin(a), p[1] - length * math.cos(a))


def add(p, q):
    return (p[0] + q[0], p[1] + q[1])


def sub(p, q):
    return (p[0] - q[0], p[1] - q[1])


def mul(p, k):
    return (p[0] * k, p[1] * k)


def unit(p):
    n = math.hypot(p[0], p[1]) or 1.0
    return (p[0] / n, p[1] / n)


def lerp(a, b, t):
    if isinstance(a, tuple):
        return tuple(lerp(x, y, t) for x, y in zip(a, b))
    return a + (b - a) * t


# ---------------------------------------------------------------------------
# The figure seen from the side
# ---------------------------------------------------------------------------

TOE = (46.0, FLOOR)   # the ball of the near foot stays on this point in every pose
SOLE_LEN = 13.0
SHIN = 26.0
THIGH = 26.0
TORSO = 30.0
NECK = 11.5
HEAD_R = 7.5
HAND_LEN = 6.5


class Pose:
    """Angles in degrees (0 up, 90 forward); arm points relative to the shoulder."""

    FIELDS = ("sole", "shin", "thigh", "torso", "neck", "yaw", "elbow", "wrist", "hand",
              "far_elbow", "far_wrist", "far_hand")

    def __init__(self, sole, shin, thigh, torso, neck, elbow, wrist, hand, yaw=0.0,
                 far_elbow=None, far_wrist=None, far_hand=None):
        self.sole, self.shin, self.thigh, self.torso, self.neck = sole, shin, thigh, torso, neck
        self.yaw = yaw
        self.elbow, self.wrist, self.hand = elbow, wrist, hand
        self.far_elbow = far_elbow if far_elbow is not None else elbow
        self.far_wrist = far_wrist if far_wrist is not None else wrist
        self.far_hand = far_hand if far_hand is not None else hand

    def but(self, **changes):
        values = {k: getattr(self, k) for k in self.FIELDS}
        values.update(changes)
        return Pose(**values)


def blend(a, b, t):
    t = smoothstep(0.0, 1.0, t)
    return Pose(**{k: lerp(getattr(a, k), getattr(b, k), t) for k in Pose.FIELDS})


class Joints:
    def __init__(self, pose, toe=TOE):
        self.pose = pose
        v = unit(toward((0, 0), pose.sole, 1.0))
        w = (-v[1], v[0])                      # from the sole up into the foot
        self.toe = toe
        self.heel = add(toe, mul(v, SOLE_LEN))
        self.ankle = add(add(toe, mul(v, 10.0)), mul(w, 4.0))
        self.foot_up = w
        self.knee = toward(self.ankle, pose.shin, SHIN)
        self.hip = toward(self.knee, pose.thigh, THIGH)
        self.shoulder = toward(self.hip, pose.torso, TORSO)
        self.head = toward(self.shoulder, pose.neck, NECK)
        self.elbow = add(self.shoulder, pose.elbow)
        self.wrist = add(self.shoulder, pose.wrist)
        self.tip = toward(self.wrist, pose.hand, HAND_LEN)
        self.far_elbow = add(self.shoulder, pose.far_elbow)
        self.far_wrist = add(self.shoulder, pose.far_wrist)
        self.far_tip = toward(self.far_wrist, pose.far_hand, HAND_LEN)


def draw_mat(pt):
    """The prayer mat seen edge on, under the side views."""
    pt.fill(pt.polygon([(5, FLOOR), (115, FLOOR), (115, FLOOR + 4), (5, FLOOR + 4)]), MAT)
    pt.fill(pt.polygon([(5, FLOOR), (115, FLOOR), (115, FLOOR + 0.9), (5, FLOOR + 0.9)]), MAT_GOLD)
    pt.fill(pt.polygon([(5, FLOOR + 3.1), (115, FLOOR + 3.1), (115, FLOOR + 4), (5, FLOOR + 4)]), MAT_DARK)
    for x in range(9, 112, 6):   # woven pattern along the edge
        pt.fill(pt.polygon([(x, FLOOR + 2), (x + 1.5, FLOOR + 1.2), (x + 3, FLOOR + 2), (x + 1.5, FLOOR + 2.8)]),
                MAT_RED)
    for x0, sgn in ((5, -1), (115, 1)):  # fringes
        for k in range(3):
            y = FLOOR + 0.8 + k * 1.2
            pt.fill(pt.capsule((x0, y), (x0 + sgn * 2.2, y), 0.35), MAT_GOLD)


def foot_shape(pt, j, shift=(0.0, 0.0)):
    toe = add(j.toe, shift)
    heel = add(j.heel, shift)
    ankle = add(j.ankle, shift)
    up = j.foot_up
    sole_a = add(toe, mul(up, 1.6))
    sole_b = add(heel, mul(up, 1.9))
    return sd_union(pt.cone(sole_a, sole_b, 1.6, 2.0), pt.cone(sole_b, ankle, 2.0, 2.3),
                    pt.capsule(sole_a, ankle, 1.6))


def head_point(j, az, el, rad=1.0):
    """A point on the head's surface: az from the nose (degrees, + toward the
    figure's right, which faces the viewer), el up from the middle. Returns
    (x, y, depth), depth > 0 facing the viewer."""
    up = unit(sub(j.head, j.shoulder))
    fwd = (-up[1], up[0])
    a = math.radians(az + j.pose.yaw)
    e = math.radians(el)
    h = HEAD_R * rad * math.cos(e) * math.cos(a)
    v = HEAD_R * rad * math.sin(e)
    return (j.head[0] + fwd[0] * h + up[0] * v, j.head[1] + fwd[1] * h + up[1] * v, math.cos(e) * math.sin(a))


def draw_head(pt, j, style):
    """style "man": cap and beard; "neutral": wrapped in a cloth."""
    up = unit(sub(j.head, j.shoulder))
    head = pt.circle(j.head, HEAD_R)
    # the neck
    pt.fill(pt.capsule(j.shoulder, j.head, 3.0), SKIN, SKIN_EDGE, 0.8)
    if style == "neutral":
        # a cloth over the head and down the neck; the face shows at the front
        cloth = sd_union(pt.circle(j.head, HEAD_R + 1.2), pt.cone(j.head, j.shoulder, HEAD_R + 0.6, 6.5))
        pt.fill(cloth, CLOTH, CLOTH_EDGE, 0.9)
        # the face: an oval on the front of the head, with the nose in profile
        x, y, z = head_point(j, 0, -6, 0.45)
        face = sd_inter(pt.circle((x, y), HEAD_R * 0.62), pt.circle(j.head, HEAD_R + 0.4))
        pt.fill(face, SKIN, CLOTH_EDGE, 0.5)
        x, y, z = head_point(j, 0, -8, 1.0)
        pt.fill(pt.circle((x, y), 1.2), SKIN)
        x, y, z = head_point(j, 32, 12, 0.9)
        if z > 0.05:
            pt.fill(pt.circle((x, y), 0.8), EYE)
        return
    pt.fill(head, SKIN, SKIN_EDGE, 0.9)
    clip = pt.circle(j.head, HEAD_R - 0.2)
    # short hair at the back of the head, under the cap
    hair = []
    for az in range(140, 221, 10):
        for el in (0, 12):
            x, y, z = head_point(j, az, el, 0.85)
            if z > -0.3:
                hair.append(pt.circle((x, y), 1.6))
    if hair:
        pt.fill(sd_inter(sd_union(*hair), clip), HAIR)
    # the ears
    for az in (90, -90):
        x, y, z = head_point(j, az, 0, 0.9)
        if z > -0.05:
            pt.fill(pt.ellipse((x, y), 1.3, 1.9), SKIN_SHADE)
    # a short beard along the jaw and the chin
    beard = []
    for az in range(-70, 71, 10):
        for el in (-42, -58):
            x, y, z = head_point(j, az, el, 0.95)
            if z > -0.15:
                beard.append(pt.circle((x, y), 1.8))
    x, y, z = head_point(j, 10, -72, 1.05)
    if z > -0.3:
        beard.append(pt.circle((x, y), 2.0))
    if beard:
        pt.fill(sd_inter(sd_union(*beard), pt.circle(j.head, HEAD_R + 1.4)), HAIR)
    # the nose
    x, y, z = head_point(j, 0, -5, 1.02)
    if z > -0.35:
        pt.fill(pt.circle((x, y), 1.2), SKIN)
    # the eyes
    for az in (32, -32):
        x, y, z = head_point(j, az, 12, 0.93)
        if z > 0.1:
            pt.fill(pt.circle((x, y), 0.8), EYE)
    # the cap, on the top of the head whichever way it turns
    cap = sd_inter(pt.circle(j.head, HEAD_R + 0.9), sd_half_plane(pt.p(add(j.head, mul(up, 2.2))), up))
    pt.fill(cap, CAP, CAP_BAND, 0.7)


def draw_arm(pt, elbow, wrist, tip, shoulder, colours):
    sleeve, sleeve_edge, skin, skin_edge = colours
    hand = sd_union(pt.cone(wrist, tip, 2.1, 1.4), pt.circle(add(wrist, mul(unit(sub(tip, wrist)), 1.5)), 2.0))
    pt.fill(hand, skin, skin_edge, 0.7)
    arm = sd_union(pt.cone(shoulder, elbow, 4.2, 3.4), pt.cone(elbow, wrist, 3.4, 2.8))
    pt.fill(arm, sleeve, sleeve_edge, 0.9)


def draw_figure(pt, pose, style="man", robe=ROBE, robe_edge=ROBE_EDGE, robe_far=ROBE_FAR, mat=True):
    j = Joints(pose)
    if mat:
        draw_mat(pt)
    far_shift = (2.0, -0.5)
    # the far arm and foot, darker, behind
    draw_arm(pt, add(j.far_elbow, far_shift), add(j.far_wrist, far_shift), add(j.far_tip, far_shift),
             add(j.shoulder, far_shift), (robe_far, robe_edge, SKIN_FAR, SKIN_EDGE))
    pt.fill(foot_shape(pt, j, (-3.5, 0.0)), SKIN_FAR, SKIN_EDGE, 0.7)
    pt.fill(foot_shape(pt, j), SKIN, SKIN_EDGE, 0.7)
    # the body in its robe: torso, thigh and shin as one shape
    body = sd_union(pt.cone(j.hip, j.shoulder, 8.6, 7.0),
                    pt.cone(j.hip, j.knee, 8.6, 6.4),
                    pt.cone(j.knee, j.ankle, 6.2, 6.6))
    pt.fill(body, robe, robe_edge, 1.0)
    draw_head(pt, j, style)
    draw_arm(pt, j.elbow, j.wrist, j.tip, j.shoulder, (robe, robe_edge, SKIN, SKIN_EDGE))
    return j


# ---------------------------------------------------------------------------
# The key poses of the main figure
# ---------------------------------------------------------------------------

STAND = Pose(sole=-90, shin=0, thigh=0, torso=0, neck=0,
             elbow=(-1.0, 16.0), wrist=(0.5, 29.0), hand=178)
# standing, both hands beside the ears, palms forward
HANDS_AT_EARS = STAND.but(elbow=(7.0, 11.0), wrist=(5.0, -3.0), hand=5,
                          far_elbow=(6.0, 11.5), far_wrist=(4.0, -3.0), far_hand=5)
# the bow: back level, hands on the knees
BOW = Pose(sole=-90, shin=-5, thigh=-5, torso=90, neck=100,
           elbow=(-13.0, 12.0), wrist=(-23.0, 21.0), hand=205)
# sitting back on the heels, toes tucked, hands on the thighs
SEATED = Pose(sole=-8, shin=97, thigh=-66, torso=-2, neck=2,
              elbow=(2.5, 16.5), wrist=(13.0, 28.5), hand=112)
SEATED_FORWARD = Pose(sole=-8, shin=97, thigh=-60, torso=14, neck=18,
                      elbow=(4.0, 16.0), wrist=(14.0, 27.0), hand=120)
# kneeling, hips half raised, on the way between standing and the floor
KNEEL = Pose(sole=-8, shin=97, thigh=-32, torso=6, neck=8,
             elbow=(1.0, 16.0), wrist=(7.0, 28.5), hand=160)
CROUCH = Pose(sole=-60, shin=45, thigh=-30, torso=28, neck=36,
              elbow=(2.0, 15.5), wrist=(8.0, 29.0), hand=170)
# going down: the hands reach the floor before the forehead
HANDS_DOWN = Pose(sole=-8, shin=97, thigh=-22, torso=78, neck=110,
                  elbow=(5.0, 13.0), wrist=(12.0, 26.0), hand=110)
PROSTRATION = Pose(sole=-8, shin=97, thigh=2, torso=122, neck=150,
                   elbow=(-6.5, 4.5), wrist=(3.5, 15.0), hand=100)
# seated, hands raised before the face, palms up
SUPPLICATION = SEATED.but(elbow=(6.0, 13.0), wrist=(14.0, -2.0), hand=35,
                          far_elbow=(5.0, 13.5), far_wrist=(13.0, -1.5), far_hand=35)


def path(keys, count):
    """count poses along the key poses, the first and the last included."""
    out = []
    segs = len(keys) - 1
    for k in range(count):
        u = k * segs / (count - 1)
        i = min(int(u), segs - 1)
        out.append(blend(keys[i], keys[i + 1], u - i))
    return out


def main_poses():
    """{frame: pose} for the frames of the main figure."""
    poses = {0: STAND}
    for k, p in enumerate(path([STAND, CROUCH, KNEEL], 5)[1:], 1):   # 1-4
        poses[k] = p
    for k, p in enumerate(path([STAND, BOW], 5)):                    # 5-9
        poses[5 + k] = p
    poses[10] = SEATED
    poses[11] = SEATED_FORWARD
    for k, p in enumerate(path([SEATED_FORWARD, HANDS_DOWN, PROSTRATION], 7)[1:]):  # 12-17
        poses[12 + k] = p
    for k, p in enumerate(path([STAND, HANDS_AT_EARS], 7)):          # 18-24
        poses[18 + k] = p
    # the greetings: 34/35 turning away from the viewer (the figure's left),
    # 36/37 toward the viewer (its right)
    for frame, yaw in ((34, -35), (35, -80), (36, 35), (37, 80)):
        poses[frame] = SEATED.but(yaw=yaw)
    for k, p in enumerate(path([SEATED, SUPPLICATION], 6)):          # 38-43
        poses[38 + k] = p
    return poses


# ---------------------------------------------------------------------------
# Frames
# ---------------------------------------------------------------------------


def frame_picture(index):
    pic = Picture()
    poses = main_poses()
    if index in poses:
        draw_figure(Painter(pic), poses[index])
    else:
        CLOSE_UPS[index](pic)
    return pic


# ---------------------------------------------------------------------------
# The close-ups of the man and the woman
# ---------------------------------------------------------------------------

# who: (garment, garment edge, garment fold)
GARMENTS = {
    "man": (ROBE, ROBE_EDGE, ROBE_FOLD),
    "woman": (DRESS, DRESS_EDGE, DRESS_FOLD),
    "neutral": (NEUTRAL, NEUTRAL_EDGE, ROBE_FOLD),
}


def draw_eyes(pt, y, gap=6.0, brow=3.8):
    for s in (-1, 1):
        cx = 60 + s * gap
        pt.fill(pt.ellipse((cx, y), 2.5, 1.35), EYE_WHITE)
        pt.fill(pt.circle((cx + 0.2, y + 0.1), 1.05), EYE)
        outer, inner = cx + s * 2.8, cx - s * 2.4
        pt.fill(pt.capsule((outer, y - brow + 0.45), (inner, y - brow - 0.1), 0.65), HAIR)


def draw_nose(pt, top, bottom):
    pt.fill(pt.capsule((60.3, top), (61.0, bottom - 1.0), 0.55), SKIN_SHADE)
    pt.fill(pt.capsule((58.4, bottom), (61.6, bottom), 0.6), SKIN_SHADE)


def draw_man_head(pt):
    for s in (-1, 1):   # the ears, behind the head
        pt.fill(pt.ellipse((60 + s * 14.6, 38), 2.8, 4.6), SKIN_SHADE, SKIN_EDGE, 0.8)
    pt.fill(pt.capsule((60, 46), (60, 62), 6.0), SKIN, SKIN_EDGE, 0.8)   # the neck
    head = pt.ellipse((60, 36), 14.5, 17.5)
    pt.fill(head, SKIN, SKIN_EDGE, 0.9)
    # a short beard along the jaw, up to the ears
    beard = sd_sub(sd_inter(pt.ellipse((60, 36.5), 15.6, 19.0), sd_half_plane((0, 33.5), (0, 1))),
                   pt.ellipse((60, 36.5), 11.6, 10.8))
    pt.fill(beard, HAIR)
    pt.fill(pt.capsule((55.5, 46.6), (64.5, 46.6), 1.35), HAIR)   # moustache
    pt.fill(pt.ellipse((60, 49.2), 3.3, 1.2), LIPS)
    draw_eyes(pt, 35.5)
    draw_nose(pt, 36.0, 43.0)
    cap = sd_inter(pt.ellipse((60, 36), 15.6, 18.6), sd_half_plane((0, 25.5), (0, -1)))
    pt.fill(cap, CAP, CAP_BAND, 0.8)
    pt.fill(sd_inter(pt.ellipse((60, 36), 15.6, 18.6), sd_inter(sd_half_plane((0, 23.6), (0, 1)),
                                                                 sd_half_plane((0, 25.5), (0, -1)))), CAP_BAND)
    for x in range(49, 72, 4):   # stitching on the cap
        pt.fill(pt.circle((x, 21.5), 0.6), CAP_BAND)


def draw_covered_head(pt, cover, edge, fold, drape_to):
    """A head covering that frames the face and falls over the shoulders and
    chest down to y = drape_to."""
    d = drape_to
    shape = sd_union(pt.ellipse((60, 36), 19.0, 22.0),
                     pt.polygon([(43, 46), (77, 46), (96, 74), (100, d - 6), (80, d), (60, d + 2),
                                 (40, d), (20, d - 6), (24, 74)]))
    pt.fill(shape, cover, edge, 1.0)
    for (a, b) in (((38, 62), (30, d - 8)), ((82, 62), (90, d - 8)), ((50, 64), (46, d - 2)),
                   ((70, 64), (74, d - 2))):
        pt.fill(pt.capsule(a, b, 0.7), fold)
    face = pt.ellipse((60, 38.5), 11.6, 14.6)
    pt.fill(face, SKIN, edge, 1.0)
    pt.fill(sd_inter(face, sd_half_plane((0, 27.0), (0, -1))), (236, 232, 222))   # the under-scarf
    draw_eyes(pt, 36.5, 5.4, 3.4)
    draw_nose(pt, 37.0, 43.4)
    pt.fill(pt.capsule((57.4, 47.6), (62.6, 47.6), 0.95), LIPS)


def draw_frontal_body(pt, who):
    garment, edge, fold = GARMENTS[who]
    body = pt.polygon([(12, 121), (14, 92), (21, 76), (34, 66), (50, 62), (70, 62), (86, 66),
                       (99, 76), (106, 92), (108, 121)])
    pt.fill(body, garment, edge, 1.0)
    for (a, b) in (((44, 80), (40, 121)), ((76, 80), (80, 121))):
        pt.fill(pt.capsule(a, b, 0.7), fold)


def draw_hand_up(pt, palm, s, colours, thumb_in=True):
    """An open hand, fingers up, seen face on; s = -1 left of the face, +1 right."""
    skin, skin_edge = colours
    px, py = palm
    parts = [pt.ellipse((px, py), 5.6, 6.4)]
    for k, (dx, length) in enumerate(((-4.1, 8.2), (-1.4, 9.6), (1.4, 10.0), (4.1, 8.6))):
        fx = px - s * dx if thumb_in else px + s * dx
        parts.append(pt.capsule((fx, py - 3.0), (fx + 0.15 * dx, py - 3.0 - length), 1.45))
    tx = -s if thumb_in else s
    parts.append(pt.capsule((px + tx * 4.0, py + 2.5), (px + tx * 8.6, py - 3.5), 1.6))
    hand = sd_union(*parts)
    pt.fill(hand, skin, skin_edge, 0.8)
    for dx in (-2.75, 0.0, 2.75):   # the lines between the fingers
        pt.fill(pt.capsule((px + dx, py - 3.2), (px + dx, py - 7.0), 0.35), SKIN_SHADE)


def draw_sleeve(pt, shoulder, elbow, wrist, who):
    garment, edge, _ = GARMENTS[who]
    pt.fill(sd_union(pt.cone(shoulder, elbow, 8.5, 7.0), pt.cone(elbow, wrist, 7.0, 5.4)), garment, edge, 1.0)


def hands_raised(pt, who):
    for s in (-1, 1):
        wrist = (60 + s * 32.5, 60.0)
        draw_sleeve(pt, (60 + s * 33, 74), (60 + s * 43, 103), wrist, who)
        draw_hand_up(pt, (60 + s * 32.5, 50.5), s, (SKIN, SKIN_EDGE))


def hands_folded(pt, who):
    garment, edge, _ = GARMENTS[who]
    # the left hand (right in the picture) under, the right hand over it
    pt.fill(sd_union(pt.cone((93, 72), (101, 101), 8.5, 7.2), pt.cone((101, 101), (72, 97), 7.2, 5.4)),
            garment, edge, 1.0)
    pt.fill(sd_union(pt.ellipse((63, 97), 8.0, 4.8), pt.capsule((57, 96.5), (53, 97.5), 3.2)), SKIN, SKIN_EDGE, 0.8)
    pt.fill(sd_union(pt.cone((27, 72), (19, 101), 8.5, 7.2), pt.cone((19, 101), (47, 94), 7.2, 5.4)),
            garment, edge, 1.0)
    right = sd_union(pt.ellipse((56, 93.5), 8.4, 5.0), pt.capsule((62, 93.0), (69.5, 96.5), 3.3))
    pt.fill(right, SKIN, SKIN_EDGE, 0.8)
    for y in (92.0, 94.5):   # the fingers over the left wrist
        pt.fill(pt.capsule((63.5, y), (68.5, y + 2.4), 0.35), SKIN_SHADE)


def hands_on_face(pt, who):
    for s in (-1, 1):
        draw_sleeve(pt, (60 + s * 33, 74), (60 + s * 25, 104), (60 + s * 8.5, 60), who)
    for s in (-1, 1):
        draw_hand_up(pt, (60 + s * 7.0, 45.5), s, (SKIN, SKIN_EDGE), thumb_in=False)


def frontal(who, hands):
    def draw(pic):
        pt = Painter(pic)
        draw_frontal_body(pt, who)
        if who == "man":
            draw_man_head(pt)
            pt.fill(pt.capsule((51, 63.5), (69, 63.5), 2.0), ROBE, ROBE_EDGE, 0.8)   # the collar
        elif who == "woman":
            draw_covered_head(pt, KHIMAR, KHIMAR_EDGE, KHIMAR_FOLD, 104)
        else:
            draw_covered_head(pt, CLOTH, CLOTH_EDGE, (200, 204, 212), 84)
        hands(pt, who)
    return draw


def draw_back_mat(pt):
    mat = pt.polygon([(26, 90), (94, 90), (114, 119), (6, 119)])
    pt.fill(mat, MAT, MAT_GOLD, 1.2)
    pt.fill(sd_sub(pt.polygon([(30, 93), (90, 93), (106, 116.5), (14, 116.5)]),
                   pt.polygon([(32.5, 95), (87.5, 95), (102.5, 114.5), (17.5, 114.5)])), MAT_GOLD)
    for k in range(9):   # a row of small diamonds along the near border
        x = 22 + k * 9.5
        pt.fill(pt.polygon([(x, 117.6), (x + 2, 116.6), (x + 4, 117.6), (x + 2, 118.6)]), MAT_RED)


def seated_from_behind(who):
    def draw(pic):
        pt = Painter(pic)
        draw_back_mat(pt)
        garment, edge, fold = GARMENTS[who]
        back = pt.polygon([(50, 50), (70, 50), (87, 56), (93, 74), (96, 98), (91, 108), (60, 111),
                           (29, 108), (24, 98), (27, 74), (33, 56)])
        if who == "man":
            pt.fill(back, garment, edge, 1.0)
            # the soles of the feet under the hem, toes tucked toward the front
            for x in (51.0, 69.0):
                pt.fill(pt.ellipse((x, 109.5), 4.6, 3.6), SKIN, SKIN_EDGE, 0.8)
                pt.fill(pt.ellipse((x, 110.3), 2.6, 1.7), SKIN_SHADE)
        else:
            pt.fill(sd_union(back, pt.polygon([(24, 98), (96, 98), (98, 110), (60, 114), (22, 110)])),
                    garment, edge, 1.0)
        for s in (-1, 1):   # the arms along the sides
            pt.fill(pt.cone((60 + s * 26, 58), (60 + s * 32, 92), 6.5, 5.5), garment, edge, 0.8)
        pt.fill(pt.capsule((60, 62), (60, 104), 0.7), fold)
        if who == "man":
            pt.fill(pt.capsule((60, 40), (60, 52), 6.0), SKIN, SKIN_EDGE, 0.8)   # the neck
            for s in (-1, 1):
                pt.fill(pt.ellipse((60 + s * 13.2, 36), 2.6, 4.2), SKIN_SHADE, SKIN_EDGE, 0.8)
            pt.fill(pt.ellipse((60, 33), 13, 15.5), HAIR, (30, 22, 18), 0.8)
            cap = sd_inter(pt.ellipse((60, 33), 14.0, 16.5), sd_half_plane((0, 26.5), (0, -1)))
            pt.fill(cap, CAP, CAP_BAND, 0.8)
            pt.fill(pt.capsule((50, 51.5), (70, 51.5), 2.2), garment, edge, 0.8)   # the collar
        else:
            cover = sd_union(pt.ellipse((60, 34), 16.5, 19.0),
                             pt.polygon([(45, 44), (75, 44), (88, 62), (92, 76), (86, 82), (74, 86), (60, 87),
                                         (46, 86), (34, 82), (28, 76), (32, 62)]))
            pt.fill(cover, KHIMAR, KHIMAR_EDGE, 1.0)
            for (a, b) in (((52, 50), (44, 82)), ((68, 50), (76, 82)), ((60, 54), (60, 85))):
                pt.fill(pt.capsule(a, b, 0.7), KHIMAR_FOLD)
    return draw


def side_close_up(pose, scale, focus, to):
    """A part of the side view drawn larger: figure point focus lands on to."""
    def draw(pic):
        pt = Painter(pic, scale, (to[0] - focus[0] * scale, to[1] - focus[1] * scale))
        g, e, _ = GARMENTS["neutral"]
        draw_figure(pt, pose, "neutral", robe=g, robe_edge=e, robe_far=(168, 166, 160))
    return draw


def prostration_close_up(pic):
    side_close_up(PROSTRATION, 1.38, (75.5, 91.0), (57, 68))(pic)


def hands_on_knees_close_up(pic):
    side_close_up(SEATED, 1.5, (60.0, 78.0), (62, 61))(pic)


CLOSE_UPS = {
    25: frontal("man", hands_raised),
    26: frontal("man", hands_folded),
    27: seated_from_behind("man"),
    28: prostration_close_up,
    29: hands_on_knees_close_up,
    30: frontal("neutral", hands_on_face),
    31: frontal("woman", hands_raised),
    32: frontal("woman", hands_folded),
    33: seated_from_behind("woman"),
}


# ---------------------------------------------------------------------------
# Palette: a median cut over the colours of all frames
# ---------------------------------------------------------------------------


def median_cut(counts, size):
    """counts: {(r, g, b): pixels}. Returns at most size colours."""
    boxes = [sorted(counts.items())]

    def spread(box):
        best = (-1, 0)
        for ch in range(3):
            vals = [c[ch] for c, _ in box]
            best = max(best, (max(vals) - min(vals), -ch))
        return best

    while len(boxes) < size:
        scored = []
        for i, box in enumerate(boxes):
            if len(box) < 2:
                continue
            rng, ch = spread(box)
            if rng <= 0:
                continue
            weight = sum(n for _, n in box)
            scored.append((rng * math.sqrt(weight), -i, i, -ch))
        if not scored:
            break
        _, _, i, ch = max(scored)
        box = sorted(boxes[i], key=lambda e: (e[0][ch], e[0]))
        total = sum(n for _, n in box)
        acc = 0
        cut = 1
        for k, (_, n) in enumerate(box):
            acc += n
            if acc * 2 >= total:
                cut = min(max(k + 1, 1), len(box) - 1)
                break
        boxes[i:i + 1] = [box[:cut], box[cut:]]
    out = []
    for box in boxes:
        total = sum(n for _, n in box)
        out.append(tuple(int(round(sum(c[ch] * n for c, n in box) / total)) for ch in range(3)))
    return out


def build_frames():
    """(palette of 256 (r, g, b), [44 top-down lists of indices])."""
    pics = [frame_picture(k) for k in range(FRAMES)]
    rgb = []
    counts = {}
    for pic in pics:
        px = [(cbyte(pic.r[i]), cbyte(pic.g[i]), cbyte(pic.b[i])) for i in range(W * H)]
        rgb.append(px)
        for c in px:
            if c != BLACK:
                counts[c] = counts.get(c, 0) + 1
    colours = sorted(set(median_cut(counts, 255)) - {BLACK}, key=lambda c: (c[0] * 3 + c[1] * 6 + c[2], c))
    palette = [BLACK] + colours
    frames = palette_indices(palette, rgb)
    while len(palette) < 256:
        palette.append(BLACK)
    return palette, frames


def panim_bytes(frames):
    out = bytearray()
    for px in frames:
        out += struct.pack("<II", W, H)
        for y in range(H - 1, -1, -1):   # bottom row first
            out += bytes(px[y * W:(y + 1) * W])
    return bytes(out)


def palette_bytes(palette):
    return b"".join(struct.pack("<HHH", r, g, b) for (r, g, b) in palette)


# ---------------------------------------------------------------------------
# A PNG contact sheet, for looking at the frames
# ---------------------------------------------------------------------------

DIGITS = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001010010010",
    "8": "111101111101111", "9": "111101111001111",
}


def png_bytes(w, h, rows):
    """rows: top-down lists of (r, g, b)."""
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for (r, g, b) in row:
            raw += bytes((r, g, b))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def contact_sheet(palette, frames, scale=2, cols=11):
    cell_w, cell_h = W * scale + 6, H * scale + 20
    rows_n = (len(frames) + cols - 1) // cols
    sw, sh = cols * cell_w + 6, rows_n * cell_h + 6
    img = [[(48, 48, 56)] * sw for _ in range(sh)]
    for k, px in enumerate(frames):
        ox = 6 + (k % cols) * cell_w
        oy = 6 + (k // cols) * cell_h
        for d, ch in enumerate(str(k)):
            bits = DIGITS[ch]
            for by in range(5):
                for bx in range(3):
                    if bits[by * 3 + bx] == "1":
                        for yy in range(2):
                            for xx in range(2):
                                img[oy + 2 + by * 2 + yy][ox + d * 8 + bx * 2 + xx] = (255, 255, 255)
        oy += 14
        for y in range(H):
            for x in range(W):
                c = palette[px[y * W + x]]
                for yy in range(scale):
                    row = img[oy + y * scale + yy]
                    for xx in range(scale):
                        row[ox + x * scale + xx] = c
    return png_bytes(sw, sh, img)


# ---------------------------------------------------------------------------
# The words of the prayer: string pairs 1000 + i (transliteration) and
# 2000 + i (meaning). Lines within a string are joined with CR LF.
# ---------------------------------------------------------------------------


def lines(*parts):
    return "\r\n".join(parts)


LANGUAGE_AND_INTENTION = lines(
    "Before you begin:",
    "The words of the prayer are said in Arabic. The upper box shows them written in Latin letters, "
    "the lower box explains what they mean. Until you know them by heart, you may learn them a little "
    "at a time.",
    "Be in a state of ritual purity (wudu), wear clean clothes that cover the body, stand on a clean "
    "place and face the qibla, the direction of the Kaaba in Makkah.",
    "Make the intention (niyyah) in your heart to perform this particular prayer, for example the two "
    "obligatory rakats of Fajr, for the sake of Allah alone. The intention is made in the heart; it "
    "does not have to be spoken aloud.")

TEKBIR = lines(
    "Tekbir - glorifying Allah after the prayer:",
    "Subhana Allah - Glory be to Allah (33 times)",
    "Al-hamdu li Allah - All praise belongs to Allah (33 times)",
    "Allahu Akbar - Allah is the greatest (33 times)",
    "Then, to complete one hundred:",
    "La ilaha illa Allahu wahdahu la sharika lah, lahu al-mulku wa lahu al-hamdu, wa huwa ala kulli "
    "shay'in qadir.",
    "There is no god but Allah alone, He has no partner. To Him belongs the dominion and to Him "
    "belongs all praise, and He has power over all things.",
    "The glorifications may be counted on the fingers of the right hand.")

PRAYER_TEXTS = [
    # 0: in prostration
    (lines("Subhana Rabbiya al-A'la", "Subhana Rabbiya al-A'la", "Subhana Rabbiya al-A'la"),
     lines("Glory be to my Lord, the Most High", "Glory be to my Lord, the Most High",
           "Glory be to my Lord, the Most High")),
    # 1: rising from the bow, and the answer
    (lines("Sami'a Allahu li man hamidah", "Rabbana wa laka al-hamd"),
     lines("Allah hears the one who praises Him", "Our Lord, and to You belongs all praise")),
    # 2: in the bow
    (lines("Subhana Rabbiya al-Azim", "Subhana Rabbiya al-Azim", "Subhana Rabbiya al-Azim"),
     lines("Glory be to my Lord, the Magnificent", "Glory be to my Lord, the Magnificent",
           "Glory be to my Lord, the Magnificent")),
    # 3
    ("Rabbi eghfir lee wa rhamnee.",
     "O my Lord, forgive me and have Mercy on me."),
    # 4: the closing greeting
    ("Assalam u a'laikum wa rahmatu Allah.",
     lines("Peace be upon you and the mercy of Allah.",
           "It is said turning the head to the right, and then again turning it to the left. The greeting "
           "is addressed to the angels and to the Muslims praying on either side.")),
    # 5: after the prayer
    (lines("Astaghfiru Allah, Astaghfiru Allah, Astaghfiru Allah.",
           "Allahumma anta as-Salam, wa minka as-salam, tabarakta ya Dha al-Jalali wa al-Ikram."),
     lines("I ask Allah for forgiveness (three times).",
           "O Allah, You are Peace and from You comes peace. Blessed are You, Lord of Majesty and Honour.",
           "The prayer is complete. Now you may ask Allah in your own words for His help and for whatever "
           "you need, and then end by glorifying Him as shown below.")),
    # 6: glorification at the end, the same in both boxes
    (TEKBIR, TEKBIR),
    # 7
    ("Allah u Akbar",
     "Allah is the greatest"),
    # 8: the opening supplication
    (lines("Subhanaka Allahumma wa bi hamdika, wa tabaraka ismuka, wa ta'ala jadduka, wa la ilaha "
           "ghayruk."),
     lines("Glory be to You, O Allah, and praise. Blessed is Your name, exalted is Your majesty, and "
           "there is no god other than You.")),
    # 9
    ("Audu bi Allah i mina ashaitan i errajeem",
     "I seek Allah's shelter from Satan, the condemned"),
    # 10: the opening chapter
    (lines("Al-Fatiha (the opening chapter):",
           "Bismi Allahi ar-Rahmani ar-Rahim.",
           "Al-hamdu li Allahi Rabbi al-alamin.",
           "Ar-Rahmani ar-Rahim.",
           "Maliki yawmi ad-din.",
           "Iyyaka na'budu wa iyyaka nasta'in.",
           "Ihdina as-sirata al-mustaqim.",
           "Sirata alladhina an'amta alayhim, ghayri al-maghdubi alayhim wa la ad-dallin.",
           "Amin."),
     lines("Al-Fatiha (the opening chapter):",
           "In the name of Allah, the Most Gracious, the Most Merciful.",
           "All praise belongs to Allah, Lord of all the worlds,",
           "the Most Gracious, the Most Merciful,",
           "Master of the Day of Judgement.",
           "You alone we worship, and You alone we ask for help.",
           "Guide us on the straight path,",
           "the path of those You have blessed, not of those who have earned Your anger, nor of those who "
           "have gone astray.",
           "Amen (O Allah, answer our prayer).")),
    # 11: a short chapter of the reciter's choice
    (lines("Then recite a short chapter (surah) or some verses of the Qur'an that you know, for example "
           "one of these, beginning with: Bismi Allahi ar-Rahmani ar-Rahim.",
           "",
           "Al-Asr (103):",
           "Wa al-asr. Inna al-insana la fi khusr. Illa alladhina amanu wa amilu as-salihati wa tawasaw "
           "bi al-haqqi wa tawasaw bi as-sabr.",
           "",
           "Al-Kawthar (108):",
           "Inna a'taynaka al-kawthar. Fa salli li Rabbika wa anhar. Inna shani'aka huwa al-abtar.",
           "",
           "An-Nasr (110):",
           "Idha ja'a nasru Allahi wa al-fath. Wa ra'ayta an-nasa yadkhuluna fi dini Allahi afwaja. "
           "Fa sabbih bi hamdi Rabbika wa astaghfirh, innahu kana tawwaba.",
           "",
           "Al-Ikhlas (112):",
           "Qul huwa Allahu ahad. Allahu as-samad. Lam yalid wa lam yulad. Wa lam yakun lahu kufuwan ahad.",
           "",
           "Al-Falaq (113):",
           "Qul a'udhu bi Rabbi al-falaq. Min sharri ma khalaq. Wa min sharri ghasiqin idha waqab. "
           "Wa min sharri an-naffathati fi al-uqad. Wa min sharri hasidin idha hasad.",
           "",
           "An-Nas (114):",
           "Qul a'udhu bi Rabbi an-nas. Maliki an-nas. Ilahi an-nas. Min sharri al-waswasi al-khannas. "
           "Alladhi yuwaswisu fi suduri an-nas. Mina al-jinnati wa an-nas."),
     lines("Then recite a short chapter (surah) or some verses of the Qur'an that you know, for example "
           "one of these, beginning with: In the name of Allah, the Most Gracious, the Most Merciful.",
           "",
           "Al-Asr (103), Time:",
           "By time! Surely mankind is in loss, except those who believe and do good deeds, and urge one "
           "another to the truth, and urge one another to patience.",
           "",
           "Al-Kawthar (108), Abundance:",
           "We have given you abundant good. So pray to your Lord and sacrifice to Him. Surely the one who "
           "hates you is the one cut off.",
           "",
           "An-Nasr (110), Help:",
           "When the help of Allah and the victory come, and you see people entering the religion of Allah "
           "in crowds, then glorify your Lord with praise and ask His forgiveness. He is ever ready to "
           "accept repentance.",
           "",
           "Al-Ikhlas (112), Sincerity:",
           "Say: He is Allah, the One. Allah, on whom all depend. He has not begotten, nor was He begotten, "
           "and there is none equal to Him.",
           "",
           "Al-Falaq (113), Daybreak:",
           "Say: I seek refuge in the Lord of the daybreak from the evil of what He has created, from the "
           "evil of the darkness when it settles, from the evil of those who blow on knots, and from the "
           "evil of the envier when he envies.",
           "",
           "An-Nas (114), Mankind:",
           "Say: I seek refuge in the Lord of mankind, the King of mankind, the God of mankind, from the "
           "evil of the whisperer who withdraws, who whispers in the hearts of mankind, whether of the jinn "
           "or of mankind.")),
    # 12: the testimony, seated
    (lines("Tashahhud (said while seated):",
           "At-tahiyyatu li Allahi wa as-salawatu wa at-tayyibat.",
           "As-salamu alayka ayyuha an-Nabiyyu wa rahmatu Allahi wa barakatuh.",
           "As-salamu alayna wa ala ibadi Allahi as-salihin.",
           "Ash-hadu an la ilaha illa Allah, wa ash-hadu anna Muhammadan abduhu wa rasuluh."),
     lines("The testimony (said while seated):",
           "All greetings, prayers and good things belong to Allah.",
           "Peace be upon you, O Prophet, and the mercy of Allah and His blessings.",
           "Peace be upon us and upon the righteous servants of Allah.",
           "I bear witness that there is no god but Allah, and I bear witness that Muhammad is His servant "
           "and His messenger.")),
    # 13: the blessing on the Prophet
    (lines("Allahumma salli ala Muhammadin wa ala ali Muhammad, kama sallayta ala Ibrahima wa ala ali "
           "Ibrahim, innaka Hamidun Majid.",
           "Allahumma barik ala Muhammadin wa ala ali Muhammad, kama barakta ala Ibrahima wa ala ali "
           "Ibrahim, innaka Hamidun Majid."),
     lines("O Allah, send Your grace upon Muhammad and the family of Muhammad, as You sent Your grace upon "
           "Ibrahim and the family of Ibrahim; You are Praiseworthy and Glorious.",
           "O Allah, bless Muhammad and the family of Muhammad, as You blessed Ibrahim and the family of "
           "Ibrahim; You are Praiseworthy and Glorious.")),
    # 14: a closing supplication
    ("Rubbana aatina fi uddunya hasanatun wa fi l aakherati hasah, waqina a'zabannar.",
     "Our Lord, give us good in this world and good in the Hereafter, and protect us from the punishment "
     "of the Fire."),
    # 15: the call to prayer
    (lines("Adhan (the call to prayer):",
           "Allahu Akbar, Allahu Akbar.",
           "Allahu Akbar, Allahu Akbar.",
           "Ash-hadu an la ilaha illa Allah.",
           "Ash-hadu an la ilaha illa Allah.",
           "Ash-hadu anna Muhammadan rasulu Allah.",
           "Ash-hadu anna Muhammadan rasulu Allah.",
           "Hayya ala as-salah, hayya ala as-salah.",
           "Hayya ala al-falah, hayya ala al-falah.",
           "(For the dawn prayer: As-salatu khayrun mina an-nawm, twice.)",
           "Allahu Akbar, Allahu Akbar.",
           "La ilaha illa Allah."),
     lines("Adhan (the call to prayer):",
           "Allah is the greatest, Allah is the greatest.",
           "Allah is the greatest, Allah is the greatest.",
           "I bear witness that there is no god but Allah.",
           "I bear witness that there is no god but Allah.",
           "I bear witness that Muhammad is the messenger of Allah.",
           "I bear witness that Muhammad is the messenger of Allah.",
           "Come to the prayer, come to the prayer.",
           "Come to success, come to success.",
           "(For the dawn prayer: Prayer is better than sleep, twice.)",
           "Allah is the greatest, Allah is the greatest.",
           "There is no god but Allah.")),
    # 16: the second call, as the prayer begins
    (lines("Iqamah (the second call, as the prayer begins):",
           "Allahu Akbar, Allahu Akbar.",
           "Ash-hadu an la ilaha illa Allah.",
           "Ash-hadu anna Muhammadan rasulu Allah.",
           "Hayya ala as-salah.",
           "Hayya ala al-falah.",
           "Qad qamati as-salah, qad qamati as-salah.",
           "Allahu Akbar, Allahu Akbar.",
           "La ilaha illa Allah."),
     lines("Iqamah (the second call, as the prayer begins):",
           "Allah is the greatest, Allah is the greatest.",
           "I bear witness that there is no god but Allah.",
           "I bear witness that Muhammad is the messenger of Allah.",
           "Come to the prayer.",
           "Come to success.",
           "The prayer is about to begin, the prayer is about to begin.",
           "Allah is the greatest, Allah is the greatest.",
           "There is no god but Allah.")),
    # 17: language and intention, the same in both boxes
    (LANGUAGE_AND_INTENTION, LANGUAGE_AND_INTENTION),
    # 18: kept with the others, not shown by the animation
    ("Allahumma a'inni ala dhikrika wa shukrika wa husni ibadatik.",
     "O Allah, help me to remember You, to thank You and to worship You well."),
]


def rc_string(text):
    """A resource-script string literal: quotes doubled, CR and LF escaped."""
    assert all(32 <= ord(ch) < 127 or ch in "\r\n" for ch in text), text
    assert "\\" not in text
    return '"' + text.replace('"', '""').replace("\r", "\\r").replace("\n", "\\n") + '"'


def prayer_texts_rc():
    out = ["// The words of the prayer shown by the praying animation: the string",
           "// 1000 + i holds the transliteration, 2000 + i its meaning.",
           "// Written by tools/assetgen/prayer_animation.py.",
           "STRINGTABLE",
           "BEGIN"]
    for base in (1000, 2000):
        for i, pair in enumerate(PRAYER_TEXTS):
            text = pair[0 if base == 1000 else 1]
            assert 0 < len(text) < 4000, (base + i, len(text))
            out.append("    %d %s" % (base + i, rc_string(text)))
    out.append("END")
    return ("\r\n".join(out) + "\r\n").encode("ascii")


# ---------------------------------------------------------------------------
# The introduction to Islam, shown when the page opens
# ---------------------------------------------------------------------------

ISLAM = [
    "AN INTRODUCTION TO ISLAM",
    "",
    "Islam is one of the world's great religions; about a quarter of the people of the world are "
    "Muslims. The Arabic word islam means submission to the will of God, and with it peace; a Muslim is "
    "one who submits to God. Muslims call God by the Arabic name Allah, the same word that Arabic-speaking "
    "Christians and Jews use for God.",
    "",
    "BELIEF",
    "",
    "At the heart of Islam is the belief that there is only one God, who has no partner, no equal and no "
    "likeness, the Creator of everything that exists, the Most Gracious and the Most Merciful. Muslims "
    "also believe in His angels; in the books He revealed, among them the Torah, the Psalms, the Gospel "
    "and the Qur'an; in His messengers, from Adam, Noah, Abraham, Moses and Jesus to Muhammad, the last "
    "of them (peace be upon them all); in the Day of Judgement; and in the divine decree (qadar).",
    "",
    "THE QUR'AN",
    "",
    "The Qur'an is, for Muslims, the word of God, revealed in Arabic to the Prophet Muhammad through the "
    "angel Gabriel over some twenty-three years, beginning in the year 610 in Makkah and ending in "
    "Madinah. It has 114 chapters (surahs) of more than six thousand verses (ayat). It is read and "
    "learned by heart in its original Arabic, and parts of it are recited in every prayer; translations "
    "into other languages are understood as explanations of its meaning. Alongside the Qur'an, Muslims "
    "follow the Sunnah, the example of the Prophet, known from the reports of his words and deeds "
    "(hadith).",
    "",
    "THE FIVE PILLARS",
    "",
    "The practice of Islam rests on five pillars:",
    "1. The testimony of faith (shahadah): \"There is no god but Allah, and Muhammad is the messenger of "
    "Allah.\" Saying it sincerely is how a person becomes a Muslim.",
    "2. The prayer (salah), performed five times every day.",
    "3. The obligatory charity (zakah): each year those whose savings are above a set minimum give a "
    "part of them, usually one fortieth, to those in need.",
    "4. Fasting (sawm) in the month of Ramadan: from dawn until sunset adults who are able go without "
    "food, drink and marital relations, and try to be all the more patient and generous.",
    "5. The pilgrimage (hajj) to Makkah, once in a lifetime for those who are able to make it.",
    "",
    "THE PRAYER",
    "",
    "The five daily prayers are Fajr at dawn, Zuhr after midday, Asr in the afternoon, Maghrib just after "
    "sunset and Isha at night. Their times follow the sun, so they change through the year. The call to "
    "prayer (adhan) announces each one. Before praying, a Muslim makes the ablution (wudu), washing the "
    "hands, mouth, nose, face and arms, wiping the head and ears, and washing the feet. The prayer is "
    "said facing the Kaaba in Makkah; this direction is called the qibla.",
    "",
    "Each prayer is made of units called rakats: two at Fajr, four at Zuhr, Asr and Isha, and three at "
    "Maghrib, besides the voluntary prayers that may be added. In a rakat the worshipper stands and "
    "recites the opening chapter of the Qur'an, bows, stands up again and prostrates twice with the "
    "forehead on the ground, sitting briefly between the two prostrations. After the second rakat and "
    "at the end of the prayer the worshipper sits to recite the testimony (tashahhud), and the prayer is "
    "closed with the greeting of peace to the right and to the left. Men and women perform the same "
    "prayer. It can be said alone or in congregation; on Friday the midday prayer is replaced by the "
    "congregational Friday prayer (jumu'ah) in the mosque, with a sermon.",
    "",
    "THIS PAGE",
    "",
    "Choose a prayer from the list at the top. The animation shows its movements one after the other; "
    "this box shows the words said in each position written in Latin letters, and the box below shows "
    "their meaning in English. Use the buttons below to start again, to pause, and to make the "
    "animation slower or faster.",
]


def wrap(paragraph, width=76):
    out = []
    line = ""
    for word in paragraph.split(" "):
        if line and len(line) + 1 + len(word) > width:
            out.append(line)
            line = word
        else:
            line = word if not line else line + " " + word
    out.append(line)
    return out


def islam_text():
    out = []
    for paragraph in ISLAM:
        if paragraph.startswith(("1. ", "2. ", "3. ", "4. ", "5. ")):
            first, *rest = wrap(paragraph, 73)
            out.append(first)
            out.extend("   " + line for line in rest)
        else:
            out.extend(wrap(paragraph))
    data = ("\r\n".join(out) + "\r\n").encode("ascii")
    assert len(data) < 21504
    return data


# ---------------------------------------------------------------------------
# Entry points
# ---------------------------------------------------------------------------


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def make_prayer_assets(out, sheet=None):
    palette, frames = build_frames()
    write(os.path.join(out, "panim.dat"), panim_bytes(frames))
    write(os.path.join(out, "resources", "palette.bin"), palette_bytes(palette))
    write(os.path.join(out, "resources", "islam.txt"), islam_text())
    write(os.path.join(out, "generated", "prayer_texts.rc"), prayer_texts_rc())
    if sheet:
        write(sheet, contact_sheet(palette, frames))


def main():
    ap = argparse.ArgumentParser(description="Writes the praying animation's frames, palette and texts.")
    ap.add_argument("--out", required=True, help="data folder to write into (e.g. out/data)")
    ap.add_argument("--sheet", help="also write a PNG contact sheet of the frames here")
    args = ap.parse_args()
    make_prayer_assets(os.path.abspath(args.out), args.sheet)
    return 0


if __name__ == "__main__":
    sys.exit(main())
