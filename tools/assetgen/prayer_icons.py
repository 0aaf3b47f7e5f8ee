"""The four tab icons of the prayers dialog: the calculation, the written
timetable, the calendar and the praying animation. Drawn with the distance
shapes of shapes.py and the icon helpers of make_assets.py, which passes itself
in as `m`."""

import os

from shapes import clamp, crescent, mix, sd_box, sd_circle, sd_outline, sd_segment, sd_union


def write_prayer_icons(res, m):
    for name, draw in (("tabcalc.ico", draw_calculation), ("tabtext.ico", draw_timetable),
                       ("tabcal.ico", draw_calendar), ("tabanim.ico", draw_animation)):
        m.write(os.path.join(res, name), m.icon_images(lambda c, s, draw=draw: draw(c, s, m)))


def draw_calculation(c, s, m):
    """A sun on the horizon with a clock hand: the times of the day."""
    dark = (40, 36, 24)
    sun = sd_circle(16, 17, 9.5)
    c.fill(m.scaled(sd_outline(sun, 0.9), s), dark)
    c.fill(m.scaled(sun, s), lambda x, y: mix((255, 220, 90), (236, 150, 30), clamp(y / (26 * s))))
    for (x0, y0, x1, y1) in ((16, 17, 16, 10.5), (16, 17, 21, 19.5)):
        c.fill(m.scaled(sd_segment(x0, y0, x1, y1, 1.2), s), dark)
    c.fill(m.scaled(sd_box(1, 25.5, 31, 30.5), s), (40, 120, 60))


def draw_timetable(c, s, m):
    """A sheet with rows of times."""
    dark = (40, 44, 52)
    page = sd_box(5, 2, 27, 30)
    c.fill(m.scaled(sd_outline(page, 0.8), s), dark)
    c.fill(m.scaled(page, s), (255, 255, 255))
    rows = (8, 14, 20, 26) if s < 1 else (7, 11, 15, 19, 23, 27)
    for y in rows:
        c.fill(m.scaled(sd_segment(8.5, y, 13, y, 0.8 if s >= 1 else 1.1), s), (180, 40, 40))
        c.fill(m.scaled(sd_segment(16, y, 24, y, 0.8 if s >= 1 else 1.1), s), (90, 96, 110))


def draw_calendar(c, s, m):
    """A calendar leaf with its header and grid, and a crescent."""
    dark = (36, 40, 48)
    leaf = sd_box(3, 5, 29, 30)
    c.fill(m.scaled(sd_outline(leaf, 0.8), s), dark)
    c.fill(m.scaled(leaf, s), (250, 250, 244))
    c.fill(m.scaled(sd_box(3, 5, 29, 12), s), (0, 128, 0))
    moon = crescent(16, 8.5, 2.6, 1.2, -0.6, 2.2)
    c.fill(m.scaled(moon, s), (255, 230, 120))
    for x in (11.5, 20.5):
        c.fill(m.scaled(sd_segment(x, 12, x, 30, 0.5 if s >= 1 else 0.8), s), (150, 150, 160))
    for y in (18, 24):
        c.fill(m.scaled(sd_segment(3, y, 29, y, 0.5 if s >= 1 else 0.8), s), (150, 150, 160))
    c.fill(m.scaled(sd_box(21.5, 19, 28, 23), s), (220, 30, 30))


def draw_animation(c, s, m):
    """A figure bowing in prayer on a prayer mat."""
    robe = (236, 236, 228)
    dark = (30, 34, 40)
    c.fill(m.scaled(sd_box(2, 27, 30, 30.5), s), (150, 40, 40))
    body = sd_union(sd_segment(10, 12, 21, 12, 3.2), sd_segment(21, 12, 22, 26, 3.0),
                    sd_segment(11, 13, 11, 22, 1.4))
    c.fill(m.scaled(sd_outline(body, 0.8), s), dark)
    c.fill(m.scaled(body, s), robe)
    head = sd_circle(7, 13.5, 3.2)
    c.fill(m.scaled(sd_outline(head, 0.8), s), dark)
    c.fill(m.scaled(head, s), (214, 170, 130))
