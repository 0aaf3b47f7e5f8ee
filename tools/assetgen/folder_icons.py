"""The two icons of the folder-browse dialog: a folder, and the entry that
goes up one level. Drawn with the distance shapes of shapes.py and the icon
helpers of make_assets.py, which passes itself in as `m`."""

import os

from shapes import mix, clamp, sd_outline, sd_polygon, sd_segment


def write_folder_icons(res, m):
    m.write(os.path.join(res, "bfolder_on.ico"), m.icon_images(lambda c, s: draw_folder(c, s, m)))
    m.write(os.path.join(res, "bfolder_root.ico"), m.icon_images(lambda c, s: draw_folder_up(c, s, m)))


def folder_shape():
    return sd_polygon([(2, 8), (12, 8), (15, 11), (30, 11), (30, 27), (2, 27)])


def draw_folder(c, s, m):
    """A yellow folder."""
    folder = folder_shape()
    c.fill(m.scaled(sd_outline(folder, 0.8), s), (110, 80, 10))
    c.fill(m.scaled(folder, s), lambda x, y: mix((255, 222, 110), (226, 172, 40), clamp(y / (27 * s))))


def draw_folder_up(c, s, m):
    """The folder with an arrow pointing up and back: one level up."""
    draw_folder(c, s, m)
    arrow = (20, 70, 160)
    for segment in (sd_segment(10, 22, 22, 22, 1.3), sd_segment(10, 22, 10, 14, 1.3)):
        c.fill(m.scaled(segment, s), arrow)
    c.fill(m.scaled(sd_polygon([(6, 15), (10, 10), (14, 15)]), s), arrow)
