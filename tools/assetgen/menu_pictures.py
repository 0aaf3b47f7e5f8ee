"""Pictures of the owner-drawn menu, the menu check mark and the toolbar strip.

Imported by make_assets.py, which writes the files:

    menu_picture_rows(id)   16 x 16 entry pictures (ids in MENU_PICTURE_IDS)
    toolbar_rows()          the 760 x 34 strip of 34 x 34 button images
    checkmark_images()      16 x 16 and 32 x 32 tick for the check-mark icon

Everything here is a grid of indices into the 16 VGA colours (make_assets.VGA16);
nothing is anti-aliased, so the pictures stay crisp at 16 colours and the
colour-table entries that are swapped for system colours at run time keep their
role. The entry pictures are drawn by hand, one character a pixel; the toolbar
buttons are drawn from shapes (boxes, ellipses, polygons, strokes) with a
one-pixel dark edge, plus a few hand-drawn letters.
"""

import math

BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(8, 16)

# Menu pictures go through Recolour16 when they are loaded, which swaps the
# colour-table entries 0, 7, 8 and 15 for the 3D dark-shadow, grey-text,
# button-face and button-highlight colours. So at run time entry 8 is the light
# button face, the same colour as the menu, and entry 7 is a middle grey. The
# background of every entry picture is therefore entry 8: it blends with an
# entry that is not highlighted (the picture is copied straight, without a
# mask), and entry 7 only shades the inside of a drawing. (In the file itself
# the two greys look the other way round.)
MENU_BACKGROUND = GREY
MENU_SHADE = SILVER

# The toolbar loads its strip by resource id, and the common-controls toolbar
# maps the standard greys of such a bitmap to the system colours itself:
# black to button text, 128 grey (entry 8) to button shadow, 192 grey (entry 7)
# to button face and white to button highlight; pixels of the button-face colour
# are then the transparent part of each image. The face of every button image
# is therefore entry 7. The control draws the raised and pressed edges of the
# buttons around the images, so the images draw no edges of their own, and
# entry 7 is never used inside a drawing (it would vanish).
TOOLBAR_FACE = SILVER
TOOLBAR_SHADE = GREY

BUTTON = 34              # width and height of one toolbar image
STRIP_WIDTH = 760        # the strip holds 22 whole images and a part of one more
TOOLBAR_IMAGES = 17      # images 0..16 are used by the buttons

# One character a pixel; in the menu pictures "." is the background, in the
# hand-drawn parts of the toolbar images it leaves the pixel as it is.
LEGEND = {
    "k": BLACK, "r": MAROON, "g": GREEN, "o": OLIVE, "n": NAVY, "p": PURPLE, "t": TEAL,
    "R": RED, "G": LIME, "Y": YELLOW, "B": BLUE, "M": FUCHSIA, "C": AQUA, "W": WHITE,
}

# ---------------------------------------------------------------------------
# Menu entry pictures, 16 x 16 ("d" = the middle grey, entry 7)
# ---------------------------------------------------------------------------

MENU_PICTURES = {
    # open underlines: an open folder with an underlined page in it
    1000: [
        "................",
        "......kkkkkkk...",
        "......kWWWWWkk..",
        ".kkkk.kWddddWk..",
        "kookkkkWWWWWWk..",
        "koooookWddddWk..",
        "koooookWRRRRWk..",
        "koookkkkkkkkkkkk",
        "koookYYYYYYYYYYk",
        "kookYYYYYYYYYYk.",
        "kookYYYYYYYYYYk.",
        "kokYYYYYYYYYYk..",
        "kokYYYYYYYYYYk..",
        "kkoooooooooook..",
        "kkkkkkkkkkkkk...",
        "................",
    ],
    # print: a printer with a sheet going in and one coming out
    1001: [
        "................",
        "....kkkkkkkk....",
        "....kWWWWWWk....",
        "....kWddddWk....",
        "....kWWWWWWk....",
        "..kkkkkkkkkkkk..",
        ".kWWWWWWWWWWWWk.",
        ".kWddddddddGGdk.",
        ".kWdddddddddddk.",
        ".kdkkkkkkkkkkdk.",
        ".kdkWWWWWWWWkdk.",
        ".kkkWddddddWkkk.",
        "...kWWWWWWWWk...",
        "...kWddddddWk...",
        "...kkkkkkkkkk...",
        "................",
    ],
    # window: a window frame with a title bar
    1002: [
        "................",
        "kkkkkkkkkkkkkkkk",
        "knnnnnnnnnnkWkWk",
        "knBBBBBBBnnkkkkk",
        "knnnnnnnnnnnnnnk",
        "kkkkkkkkkkkkkkkk",
        "kWWWWWWWWWWWWWdk",
        "kWWWWWWWWWWWWWdk",
        "kWWWWWWWWWWWWWdk",
        "kWWWWWWWWWWWWWdk",
        "kWWWWWWWWWWWWWdk",
        "kWWWWWWWWWWWWWdk",
        "kWWWWWWWWWWWWWdk",
        "kddddddddddddddk",
        "kkkkkkkkkkkkkkkk",
        "................",
    ],
    # File menu: a document with a folded corner
    1003: [
        "................",
        "...kkkkkkkk.....",
        "...kWWWWWWkk....",
        "...kWWWWWWkWk...",
        "...kWnnnnWkWWk..",
        "...kWWWWWWkkkk..",
        "...kWddddddddk..",
        "...kWWWWWWWWWk..",
        "...kWddddddddk..",
        "...kWWWWWWWWWk..",
        "...kWddddddddk..",
        "...kWWWWWWWWWk..",
        "...kWdddddWWWk..",
        "...kWWWWWWWWWk..",
        "...kkkkkkkkkkk..",
        "................",
    ],
    # turn off sound: a speaker, crossed out
    1004: [
        "................",
        "......kk........",
        ".....kWk........",
        "....kWdk........",
        "kkkkWddk.RR...RR",
        "kWWWdddk..RR.RR.",
        "kWddddk...RRRR..",
        "kWddddk....RR...",
        "kWddddk...RRRR..",
        "kddddddk.RR.RR..",
        "kkkkdddk.RR..RR.",
        "....kddk........",
        ".....kdk........",
        "......kk........",
        "................",
        "................",
    ],
    # View menu: an eye
    1005: [
        "................",
        "................",
        "................",
        ".....kkkkkk.....",
        "...kkWWWWWWkk...",
        "..kWWWWnnWWWWk..",
        ".kWWWWnBBnWWWWk.",
        "kWWWWnBkkBnWWWWk",
        "kWWWWnBkWBnWWWWk",
        ".kWWWWnBBnWWWWk.",
        "..kWWWWnnWWWWk..",
        "...kkWWWWWWkk...",
        ".....kkkkkk.....",
        "................",
        "................",
        "................",
    ],
    # tool bar / sound bar: a bar of three buttons
    1006: [
        "................",
        "................",
        "................",
        "kkkkkkkkkkkkkkkk",
        "k..............k",
        "kWWWd.WWWd.WWWdk",
        "kWRRd.WGGd.WBBdk",
        "kWRRd.WGGd.WBBdk",
        "kdddd.dddd.ddddk",
        "k..............k",
        "kkkkkkkkkkkkkkkk",
        "................",
        "................",
        "................",
        "................",
        "................",
    ],
    # help: a question mark
    1010: [
        "................",
        ".....kkkkkk.....",
        "....kBBBBBBk....",
        "...kBBkkkkBBk...",
        "...kBBk..kBBk...",
        "....kk...kBBk...",
        "........kBBk....",
        ".......kBBk.....",
        "......kBBk......",
        "......kBBk......",
        ".......kk.......",
        "......kkkk......",
        "......kBBk......",
        "......kBBk......",
        ".......kk.......",
        "................",
    ],
    # page image: a framed landscape
    1020: [
        "................",
        "kkkkkkkkkkkkkkkk",
        "kooooooooooooook",
        "kokkkkkkkkkkkkok",
        "kokCCCCCCCCYYkok",
        "kokCCCCCCCYYYYok",
        "kokCCCCCCCCYYkok",
        "kokCCCgCCCCCCkok",
        "kokCCgggCCCCCkok",
        "kokCgggggCCgCkok",
        "kokgggGGggggGkok",
        "kokgGGGGGGGGGkok",
        "kokkkkkkkkkkkkok",
        "kooooooooooooook",
        "kkkkkkkkkkkkkkkk",
        "................",
    ],
    # sound: two beamed notes
    1021: [
        "................",
        "......kkkkkkkkk.",
        "......knnnnnnnk.",
        "......kkkkkkkkk.",
        "......k.......k.",
        "......k.......k.",
        "......k.......k.",
        "......k.......k.",
        "......k.......k.",
        "..kkkkk...kkkkk.",
        ".kBBBBk..kBBBBk.",
        ".kBWBBk..kBWBBk.",
        ".kBBBBk..kBBBBk.",
        "..kkkk....kkkk..",
        "................",
        "................",
    ],
    # copy to file: a text page going onto a disk
    1022: [
        "kkkkkkkkk.......",
        "kWWWWWWWkk......",
        "kWddddWWkWk.....",
        "kWWWWWWWkkkk....",
        "kWdddddddddk....",
        "kWWWWWWWWWWk....",
        "kWddddkkkkkkkkkk",
        "kWWWWWknnWWWWnnk",
        "kWddddknnWWWWnnk",
        "kWWWWWknnWWWWnnk",
        "kkkkkkknnnnnnnnk",
        "......knnkkkknnk",
        "......knnkkWknnk",
        "......knnkkWknnk",
        "......kkkkkkkkkk",
        "................",
    ],
    # copy to clipboard: two pages
    1024: [
        "kkkkkkkk........",
        "kWWWWWWkk.......",
        "kWddddWkWk......",
        "kWWWWWWkkkk.....",
        "kWddddkkkkkkk...",
        "kWWWWWkWWWWWkk..",
        "kWddddkWdddWkWk.",
        "kWWWWWkWWWWWkkkk",
        "kWddddkWddddddWk",
        "kWWWWWkWWWWWWWWk",
        "kkkkkkkWddddddWk",
        "......kWWWWWWWWk",
        "......kWddddddWk",
        "......kWWWWWWWWk",
        "......kkkkkkkkkk",
        "................",
    ],
    # Edit menu: a pencil
    1025: [
        "................",
        "............kk..",
        "...........kMMk.",
        "..........kMMMMk",
        ".........kdkMMk.",
        "........kYWdkk..",
        ".......kYYYdk...",
        "......kYYYok....",
        ".....kYYYok.....",
        "....kYYYok......",
        "...kWYYok.......",
        "...kWWok........",
        "..kWWWk.........",
        "..kkWk..........",
        "..kkk...........",
        "................",
    ],
    # jump to page: a page with an arrow pointing at it
    1026: [
        "................",
        "......kkkkkkk...",
        "......kWWWWWkk..",
        "......kWWWWWkWk.",
        "......kWddddkkk.",
        "...k..kWWWWWWWk.",
        "...kk.kWdddddWk.",
        "kkkkGkkWWWWWWWk.",
        "kGGGGGkWdddddWk.",
        "kkkkGkkWWWWWWWk.",
        "...kk.kWdddddWk.",
        "...k..kWWWWWWWk.",
        "......kWdddddWk.",
        "......kWWWWWWWk.",
        "......kkkkkkkkk.",
        "................",
    ],
    # exit: an open door and an arrow going out
    1029: [
        "................",
        ".kkkkkkkkk......",
        ".kdddddddk......",
        ".kdkkk...k......",
        ".kdkook..k......",
        ".kdkoook.k..k...",
        ".kdkoook.k..kk..",
        ".kdkoYok.kkkkRk.",
        ".kdkoook.kRRRRRk",
        ".kdkoook.kkkkRk.",
        ".kdkoook.k..kk..",
        ".kdkoook.k..k...",
        ".kdkoook.k......",
        ".kdk.kok.k......",
        ".kkkkkkkkk......",
        "................",
    ],
    # jump to underline: lines of text, one underlined, and an arrow at it
    1030: [
        "................",
        "................",
        "......kkkkkkkkk.",
        "................",
        "................",
        "...k..kkkkkkkkkk",
        "...kk...........",
        "kkkkGk.kkkkkkkk.",
        "kGGGGGkRRRRRRRRR",
        "kkkkGk.RRRRRRRRR",
        "...kk...........",
        "...k..kkkkkkkkkk",
        "................",
        "................",
        "......kkkkkkk...",
        "................",
    ],
    # jump to chapter: a book with a bookmark
    1031: [
        "................",
        "..kkkkkkkkkkk...",
        ".kgGGGGGGGGGgk..",
        ".kgGGGGGGGGGgk..",
        ".kgGGYYYYYGGgk..",
        ".kgGGGGGGGGGgk..",
        ".kgGGYYYYYGGgk..",
        ".kgGGGGGGGGGgk..",
        ".kgGGGGGGGGGgk..",
        ".kgGGGGGGGGGgk..",
        ".kgggggggggggk..",
        ".kgWWWWWWRRRWk..",
        ".kgWddddWRRRdk..",
        ".kkkkkkkkRRRkk..",
        ".........RRR....",
        ".........R.R....",
    ],
    # search: a magnifying glass
    1032: [
        "................",
        "....kkkkk.......",
        "..kknnnnnkk.....",
        "..knWWCCCnk.....",
        ".knWWCCCCCnk....",
        ".knWCCCCCCnk....",
        ".knCCCCCCCnk....",
        ".knCCCCCCCnk....",
        ".knCCCCCCCnk....",
        "..knCCCCCnk.....",
        "..kknnnnnkrk....",
        "....kkkkkkrrk...",
        "..........krrrk.",
        "...........krrrk",
        "............krrk",
        ".............kk.",
    ],
    # options: check boxes
    1033: [
        "................",
        "kkkkkk..........",
        "kWWWWkG.........",
        "kWWWGGk..kkkkkk.",
        "kGWGGWk.........",
        "kWGGWWk.........",
        "kkkkkkk.........",
        "................",
        "................",
        "kkkkkkk.........",
        "kWWWWWk.........",
        "kWWWWWk..kkkkkk.",
        "kWWWWWk.........",
        "kWWWWWk.........",
        "kkkkkkk.........",
        "................",
    ],
    # Qur'an menu and the HTML pages: an open book
    1035: [
        "................",
        "................",
        "..kkkk....kkkk..",
        ".kWWWWkk.kWWWWk.",
        ".kWddWWWkWWddWk.",
        ".kWWWWddkddWWWk.",
        ".kWddWWWkWWddWk.",
        ".kWWWWddkddWWWk.",
        ".kWddWWWkWWddWk.",
        ".kWWWWWWkWWWWWk.",
        ".kkkkWWWkWWkkkk.",
        "kgggGkkkkkkGgggk",
        "kggggGGGkGGGgggk",
        ".kkkkkkkkkkkkkk.",
        "................",
        "................",
    ],
    # Tools menu: a wrench
    1037: [
        "................",
        "...........kk...",
        "..........kWk...",
        ".........kWdk.kk",
        ".........kWdkkWk",
        ".........kWddddk",
        "........kWdddddk",
        ".......kWddddkk.",
        "......kWdddk....",
        ".....kWdddk.....",
        "....kWdddk......",
        "...kWdddk.......",
        "..kWdddk........",
        ".kWddkk.........",
        ".kdkk...........",
        "..k.............",
    ],
    # translations: a Latin and an Arabic page
    1038: [
        "kkkkkkkkk.......",
        "kWWWWWWWk.......",
        "kWWWnWWWk.......",
        "kWWnWnWWk.......",
        "kWWnnnWkkkkkkkkk",
        "kWnWWWnkWWWWWWWk",
        "kWnWWWnkWWWggWWk",
        "kWWWWWWkWWgWWWWk",
        "kkkkkkkkWWgWWWWk",
        ".......kWWWggggk",
        ".......kWWgWWWWk",
        ".......kWgWWWWWk",
        ".......kWgWWWWWk",
        ".......kWWggggWk",
        ".......kWWWWWWWk",
        ".......kkkkkkkkk",
    ],
    # the names of Allah: an eight-pointed star
    1039: [
        "................",
        ".......kk.......",
        "..kkk.kYYk.kkk..",
        "..kYYkYYYYkYYk..",
        "..kYYYYggYYYYk..",
        "...kYYggggYYk...",
        "..kYYggYYggYYk..",
        ".kYYggYYYYggYYk.",
        ".kYYggYYYYggYYk.",
        "..kYYggYYggYYk..",
        "...kYYggggYYk...",
        "..kYYYYggYYYYk..",
        "..kYYkYYYYkYYk..",
        "..kkk.kYYk.kkk..",
        ".......kk.......",
        "................",
    ],
    # font: the letter A
    1050: [
        "................",
        "......kkk.......",
        "......knk.......",
        ".....knnnk......",
        ".....knknk......",
        "....knk.knk.....",
        "....knk.knk.....",
        "...knk...knk....",
        "...knkkkkknk....",
        "..knnnnnnnnnk...",
        "..knkkkkkkknk...",
        ".knk.......knk..",
        ".knk.......knk..",
        "kkknkk...kknkkk.",
        "knnnnk...knnnnk.",
        "kkkkkk...kkkkkk.",
    ],
    # save underlines: a floppy disk with an underlined label
    1051: [
        "................",
        "kkkkkkkkkkkkkkk.",
        "knnkWWWWWWWknnkk",
        "knnkWWWWWWWknnnk",
        "knnkWRRRRRWknnnk",
        "knnkWWWWWWWknnnk",
        "knnkkkkkkkkknnnk",
        "knnnnnnnnnnnnnnk",
        "knnnnnnnnnnnnnnk",
        "knnnkkkkkkkknnnk",
        "knnnkWWkkWWknnnk",
        "knnnkWWkkWWknnnk",
        "knnnkWWkkWWknnnk",
        "knnnkWWWWWWknnnk",
        "kkkkkkkkkkkkkkkk",
        "................",
    ],
    # Sound menu: a speaker with sound waves
    1060: [
        "................",
        "......kk......B.",
        ".....kWk...B...B",
        "....kWdk....B..B",
        "kkkkWddk.B..B..B",
        "kWWWdddk..B..B.B",
        "kWddddk...B..B.B",
        "kWddddk...B..B.B",
        "kWddddk...B..B.B",
        "kddddddk..B..B.B",
        "kkkkdddk.B..B..B",
        "....kddk....B..B",
        ".....kdk...B...B",
        "......kk......B.",
        "................",
        "................",
    ],
    # about: the letter i in a circle
    1061: [
        "................",
        ".....kkkkkk.....",
        "...kkBBBBBBkk...",
        "..kBBBBWWBBBBk..",
        "..kBBBBWWBBBBk..",
        ".kBBBBBBBBBBBBk.",
        ".kBBBBWWWBBBBBk.",
        ".kBBBBBWWBBBBBk.",
        ".kBBBBBWWBBBBBk.",
        ".kBBBBBWWBBBBBk.",
        "..kBBBBWWBBBBk..",
        "..kBBBWWWWBBBk..",
        "...kkBBBBBBkk...",
        ".....kkkkkk.....",
        "................",
        "................",
    ],
    # prayers: a mosque with a dome, a minaret and a crescent
    1065: [
        ".....YY......k..",
        "....Y.......kGk.",
        "....Y.......kGk.",
        ".....YY....kkkkk",
        ".....kk.....kWk.",
        "...kkGGkk...kWk.",
        "..kGGGGGGk..kWk.",
        ".kGGGGGGGgk.kWk.",
        ".kGGGGGGGgk.kWk.",
        "kkkkkkkkkkkkkWk.",
        ".kWWWWWWWWk.kWk.",
        ".kWWkkkkWWk.kWk.",
        ".kWknnnnkWk.kWk.",
        ".kWknnnnkWk.kWk.",
        "kkkkkkkkkkkkkkkk",
        "................",
    ],
}



def overlay(base, top, x0, y0):
    """base with the drawn pixels of top (not ".") put at (x0, y0)."""
    rows = [list(line) for line in base]
    for j, line in enumerate(top):
        for i, ch in enumerate(line):
            if ch != ".":
                rows[y0 + j][x0 + i] = ch
    return ["".join(r) for r in rows]


SMALL_PRINTER = [
    "...kkkkk........",
    "...kWWWk........",
    "...kWddk........",
    ".kkkkkkkkk......",
    "kWWWWWWWWWk.....",
    "kWddddddGdk.....",
    "kdkkkkkkkdk.....",
    "kkkWWWWWkkk.....",
    "...kWddWk.......",
    "...kWWWWk.......",
    "...kkkkkk.......",
    "................",
    "................",
    "................",
    "................",
    "................",
]

GEAR = [
    "....kk....",
    ".k.kYYk.k.",
    "kYkYYYYkYk",
    ".kYYkkYYk.",
    "kYYk..kYYk",
    "kYYk..kYYk",
    ".kYYkkYYk.",
    "kYkYYYYkYk",
    ".k.kYYk.k.",
    "....kk....",
]

# print setup: a printer and a gear wheel
MENU_PICTURES[1007] = overlay(SMALL_PRINTER, GEAR, 6, 6)

MENU_PICTURE_IDS = sorted(MENU_PICTURES)


def menu_picture_rows(pid):
    """Top-down rows of colour indices of entry picture pid."""
    rows = []
    for line in MENU_PICTURES[pid]:
        assert len(line) == 16, (pid, line)
        rows.append([MENU_BACKGROUND if ch == "." else MENU_SHADE if ch == "d" else LEGEND[ch]
                     for ch in line])
    assert len(rows) == 16, pid
    return rows


# ---------------------------------------------------------------------------
# Check mark, drawn 10 x 10 next to the picture of a checked entry
# ---------------------------------------------------------------------------


def checkmark_images():
    """[(size, rows, mask)]: a black tick on a transparent ground (mask 1 = transparent)."""
    images = []
    for size in (16, 32):
        s = size / 16.0
        g = Grid(size, size, BLACK)
        # the two strokes of the tick, on the 16 grid
        tick = union(stroke(2.5 * s, 8.5 * s, 6.0 * s, 12.0 * s, 1.6 * s),
                     stroke(6.0 * s, 12.0 * s, 13.5 * s, 3.5 * s, 1.6 * s))
        inside = g.cover(tick)
        rows = [[BLACK] * size for _ in range(size)]
        mask = [[0 if (x, y) in inside else 1 for x in range(size)] for y in range(size)]
        images.append((size, rows, mask))
    return images


# ---------------------------------------------------------------------------
# Shapes for the toolbar: predicates on pixel centres
# ---------------------------------------------------------------------------


def box(x0, y0, x1, y1):
    """Pixels x0..x1, y0..y1 (inclusive)."""
    return lambda x, y: x0 <= x - 0.5 <= x1 and y0 <= y - 0.5 <= y1


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def disc(cx, cy, r):
    return ellipse(cx, cy, r, r)


def stroke(ax, ay, bx, by, r):
    """A straight stroke of half width r with round ends."""
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy or 1e-9

    def f(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / ll))
        return math.hypot(x - ax - dx * t, y - ay - dy * t) <= r
    return f


def polygon(pts):
    n = len(pts)

    def f(x, y):
        inside = False
        j = n - 1
        for i in range(n):
            xi, yi = pts[i]
            xj, yj = pts[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                inside = not inside
            j = i
        return inside
    return f


def arc(cx, cy, r, hw, a0, a1):
    """A ring of radius r and half width hw between angles a0..a1 (degrees,
    clockwise from the right, y pointing down)."""
    def f(x, y):
        if abs(math.hypot(x - cx, y - cy) - r) > hw:
            return False
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360
        return (a - a0) % 360 <= (a1 - a0) % 360
    return f


def union(*fs):
    return lambda x, y: any(f(x, y) for f in fs)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def inter(a, b):
    return lambda x, y: a(x, y) and b(x, y)


def gear(cx, cy, r_body, r_teeth, half_tooth, hole, teeth=8):
    """A cog wheel: a disc with square teeth and a round hole."""
    parts = [disc(cx, cy, r_body)]
    for k in range(teeth):
        a = 2 * math.pi * k / teeth
        ux, uy = math.cos(a), math.sin(a)
        vx, vy = -uy * half_tooth, ux * half_tooth
        r0 = r_body - 1.5
        parts.append(polygon([(cx + ux * r0 + vx, cy + uy * r0 + vy),
                              (cx + ux * r_teeth + vx, cy + uy * r_teeth + vy),
                              (cx + ux * r_teeth - vx, cy + uy * r_teeth - vy),
                              (cx + ux * r0 - vx, cy + uy * r0 - vy)]))
    return minus(union(*parts), disc(cx, cy, hole))


class Grid:
    """An indexed picture, top-down."""

    def __init__(self, w, h, index):
        self.w, self.h = w, h
        self.p = [[index] * w for _ in range(h)]

    def cover(self, shape):
        return {(x, y) for y in range(self.h) for x in range(self.w) if shape(x + 0.5, y + 0.5)}

    def paint(self, shape, fill, edge=BLACK):
        """Fills a shape; with edge, its outermost pixels (those next to a pixel
        outside it, sideways or up and down) get that colour."""
        inside = self.cover(shape)
        for (x, y) in inside:
            rim = edge is not None and any((x + dx, y + dy) not in inside
                                           for (dx, dy) in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            c = edge if rim else fill
            if c is not None:
                self.p[y][x] = c(x, y) if callable(c) else c
        return inside

    def dot(self, x, y, index):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.p[y][x] = index

    def hline(self, x0, x1, y, index):
        for x in range(x0, x1 + 1):
            self.dot(x, y, index)

    def vline(self, x, y0, y1, index):
        for y in range(y0, y1 + 1):
            self.dot(x, y, index)

    def rect(self, x0, y0, x1, y1, index):
        for y in range(y0, y1 + 1):
            self.hline(x0, x1, y, index)

    def line(self, x0, y0, x1, y1, index):
        """A one-pixel line (Bresenham)."""
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.dot(x0, y0, index)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def sprite(self, x0, y0, lines, colours=None):
        """Hand-drawn pixels; "." leaves the pixel, other letters as in LEGEND
        (or as given in colours)."""
        for j, line in enumerate(lines):
            for i, ch in enumerate(line):
                if ch != ".":
                    self.dot(x0 + i, y0 + j, (colours or {}).get(ch, LEGEND.get(ch)))


# ---------------------------------------------------------------------------
# Toolbar button images, 34 x 34 on the button face
# ---------------------------------------------------------------------------

K, W, S = BLACK, WHITE, TOOLBAR_SHADE


def page(g, x0, y0, x1, y1, fold=5, lines=(), line_colour=S):
    """A white sheet on pixels x0..x1, y0..y1 with a folded upper right corner
    and lines of text (each line: y, x from, x to)."""
    under = [row[:] for row in g.p]
    g.paint(box(x0, y0, x1, y1), W)
    if fold:
        fx, fy = x1 - fold, y0 + fold
        for j in range(fold + 1):
            for x in range(fx + j + 1, x1 + 1):
                g.p[y0 + j][x] = under[y0 + j][x]
            g.dot(fx + j, y0 + j, K)
        g.vline(fx, y0, fy, K)
        g.hline(fx, x1, fy, K)
    for (y, a, b) in lines:
        g.hline(a, b, y, line_colour)


def pixel_set(pts):
    return lambda x, y: (int(x), int(y)) in pts


def arrow_right(g, x0, x1, cy, colour, half=5, shaft=2):
    """A fat arrow from column x0 to its tip at column x1 on row cy: a shaft
    2 shaft + 1 rows thick and a head with sides at 45 degrees."""
    pts = set()
    head = x1 - half
    for x in range(x0, head):
        for y in range(cy - shaft, cy + shaft + 1):
            pts.add((x, y))
    for i in range(half + 1):
        for y in range(cy - half + i, cy + half - i + 1):
            pts.add((head + i, y))
    g.paint(pixel_set(pts), colour)


def printer(g, ox, oy, scale=1.0, paper_lines=True):
    s = scale

    def sx(v):
        return ox + v * s

    def sy(v):
        return oy + v * s
    # the sheet going in at the back
    g.paint(box(round(sx(7)), round(sy(1)), round(sx(22)), round(sy(12))), W)
    if paper_lines:
        for y in (4, 7):
            g.hline(round(sx(10)), round(sx(19)), round(sy(y)), S)
    # the body
    g.paint(polygon([(sx(1), sy(12)), (sx(29), sy(12)), (sx(29), sy(24)), (sx(1), sy(24))]), S)
    g.hline(round(sx(2)), round(sx(28)) - 1, round(sy(12)) + 1, W)
    g.vline(round(sx(2)), round(sy(12)) + 1, round(sy(24)) - 2, W)
    g.paint(box(round(sx(23)), round(sy(15)), round(sx(25)), round(sy(16))), LIME, edge=None)
    g.paint(box(round(sx(5)), round(sy(19)), round(sx(25)), round(sy(21))), K)
    # the printed sheet coming out at the front
    g.paint(box(round(sx(6)), round(sy(20)), round(sx(24)), round(sy(30))), W)
    if paper_lines:
        for y in (23, 26):
            g.hline(round(sx(9)), round(sx(21)), round(sy(y)), NAVY)
        g.hline(round(sx(9)), round(sx(16)), round(sy(28)), NAVY)


def tb_open(g):
    # the back of the folder with its tab
    g.paint(polygon([(2, 6), (10, 6), (12, 9), (25, 9), (25, 28), (2, 28)]), OLIVE)
    # a page of text in it, one line underlined
    page(g, 8, 2, 27, 22, fold=0, lines=((6, 11, 24), (10, 11, 24), (16, 11, 21)))
    g.hline(11, 24, 12, S)
    g.rect(11, 13, 24, 14, RED)
    # the front of the folder, tilted open
    g.paint(polygon([(2, 31), (8, 17), (32, 17), (26, 31)]), YELLOW)
    g.hline(9, 29, 18, W)


def tb_save_as(g):
    disk = box(2, 3, 27, 29)
    g.paint(disk, BLUE)
    g.rect(3, 4, 4, 28, NAVY)
    # the label, with an underline on it
    g.paint(box(6, 3, 23, 14), W)
    g.hline(9, 20, 6, S)
    g.hline(9, 20, 9, S)
    g.rect(9, 11, 20, 12, RED)
    # the shutter
    g.paint(box(8, 19, 22, 29), W)
    g.paint(box(17, 21, 20, 27), S, edge=None)
    # a pen across the corner: saving under a new name
    g.paint(stroke(31, 15, 21, 28, 2.6), YELLOW)
    g.line(29, 16, 21, 26, OLIVE)
    g.paint(polygon([(18.5, 28.0), (22.6, 30.6), (17.0, 32.2)]), W)
    g.dot(17, 31, K)
    g.dot(18, 31, K)


def tb_print_setup(g):
    printer(g, 0, 0, scale=0.85, paper_lines=False)
    g.paint(gear(23.5, 23.5, 6.8, 9.2, 2.0, 2.6), YELLOW)


def tb_print(g):
    printer(g, 2, 1)


CRESCENT = [
    "..oYY",
    ".oYY.",
    "oYY..",
    "oYY..",
    "oYY..",
    ".oYY.",
    "..oYY",
]


def tb_prayers(g):
    # the crescent on the dome
    g.sprite(11, 1, CRESCENT)
    g.vline(13, 8, 10, K)
    # the dome over the prayer hall
    dome = union(inter(ellipse(13.5, 22, 9.5, 11), box(0, 0, 40, 21)), polygon([(11, 12), (16, 12), (13.5, 10)]))
    g.paint(dome, GREEN)
    g.paint(arc(13.5, 22, 7.5, 0.8, 215, 270), LIME, edge=None)
    g.paint(box(2, 21, 25, 31), W)
    g.paint(union(box(10, 25, 17, 31), disc(13.5, 25.5, 3.5)), NAVY)
    g.hline(4, 7, 24, S)
    g.hline(20, 23, 24, S)
    # the minaret
    g.paint(box(26, 9, 30, 31), W)
    g.paint(box(25, 15, 31, 17), S)
    g.paint(polygon([(25.5, 10), (28.5, 2), (31.5, 10)]), GREEN)
    g.hline(2, 31, 31, K)


def tb_options(g):
    for k, ticked in enumerate((True, False, True)):
        y = 3 + 10 * k
        g.paint(box(3, y, 11, y + 8), W)
        g.paint(box(14, y + 3, 30, y + 5), S, edge=None)
        if ticked:
            g.paint(union(stroke(5.0, y + 4.5, 7.0, y + 6.8, 1.0), stroke(7.0, y + 6.8, 11.5, y + 1.0, 1.0)),
                    GREEN, edge=None)


LETTER_A = [
    "....nn....",
    "....nn....",
    "...nnnn...",
    "...n..n...",
    "..nn..nn..",
    "..nn..nn..",
    ".nnnnnnnn.",
    ".nn....nn.",
    "nn......nn",
    "nn......nn",
]

LETTER_AIN = [
    "...gggg",
    "..gg..g",
    ".gg....",
    ".gg....",
    "..ggggg",
    ".gg....",
    "gg.....",
    "gg.....",
    "gg.....",
    ".gg....",
    "..ggggg",
]


def tb_translations(g):
    page(g, 2, 2, 18, 22, fold=5)
    g.sprite(4, 8, LETTER_A)
    page(g, 14, 10, 31, 31, fold=5)
    g.sprite(19, 17, LETTER_AIN)
    g.sprite(20, 17, LETTER_AIN)


SMALL_A = [
    ".BBBBB..",
    "BB...BB.",
    ".....BB.",
    ".BBBBBB.",
    "BB...BB.",
    "BB...BB.",
    "BB..BBB.",
    ".BBB.BBB",
]


def tb_font(g):
    # a serif capital A and a small a
    a = union(stroke(4.5, 29.0, 12.5, 4.0, 1.3), stroke(12.5, 4.0, 20.5, 29.0, 2.4),
              box(7, 19, 17, 20), box(2, 28, 8, 29), box(17, 28, 23, 29))
    g.paint(a, K, edge=None)
    g.sprite(25, 22, SMALL_A)


def tb_search(g):
    g.paint(stroke(20.5, 20.5, 29.5, 29.5, 3.2), MAROON)
    g.line(22, 21, 29, 28, RED)
    g.paint(disc(13.5, 13.5, 10.8), NAVY)
    g.paint(disc(13.5, 13.5, 8.4), AQUA, edge=None)
    g.paint(arc(13.5, 13.5, 5.6, 1.2, 190, 270), W, edge=None)


def tb_page_image(g):
    g.paint(box(1, 4, 32, 29), OLIVE)
    g.paint(box(4, 7, 29, 26), AQUA)
    g.paint(disc(23.5, 12.5, 3.2), YELLOW, edge=None)
    hills = union(ellipse(10, 30, 12, 11), ellipse(24, 32, 10, 8))
    g.paint(inter(hills, box(5, 8, 28, 25)), GREEN, edge=None)
    g.paint(inter(ellipse(24, 32, 10, 8), box(5, 8, 28, 25)), LIME, edge=None)
    g.line(4, 7, 29, 7, K)
    g.line(2, 5, 31, 5, YELLOW)
    g.vline(2, 5, 28, YELLOW)


def tb_underline_cursor(g):
    g.paint(box(2, 27, 28, 30), RED)
    # the pen, its nib on the line
    g.paint(polygon([(9, 19), (24, 4), (30, 10), (15, 25)]), BLUE)
    g.line(12, 19, 25, 6, AQUA)
    g.paint(polygon([(24, 4), (26, 2), (32, 8), (30, 10)]), NAVY)
    g.paint(polygon([(9, 19), (15, 25), (4.5, 28.5)]), W)
    g.line(6, 26, 11, 21, K)


def tb_jump_underline(g):
    for y in (5, 10):
        g.rect(14, y, 30, y + 1, S)
    g.rect(14, 15, 30, 16, K)
    g.rect(14, 18, 30, 19, RED)
    g.rect(14, 24, 26, 25, S)
    arrow_right(g, 1, 12, 17, LIME, half=6, shaft=2)


def tb_jump_chapter(g):
    # pages under the cover
    g.paint(box(7, 24, 29, 30), W)
    g.hline(9, 27, 26, S)
    g.hline(9, 27, 28, S)
    # the cover, its spine on the left
    g.paint(polygon([(5, 2), (29, 2), (29, 25), (5, 25)]), GREEN)
    g.paint(box(4, 2, 8, 31), GREEN)
    g.vline(6, 3, 30, LIME)
    g.paint(box(12, 6, 25, 20), GREEN, edge=YELLOW)
    g.paint(polygon([(18.5, 8.5), (23, 13.5), (18.5, 18.5), (14, 13.5)]), YELLOW, edge=None)
    # the bookmark
    g.paint(polygon([(20, 23), (25, 23), (25, 32.5), (22.5, 30), (20, 32.5)]), RED)


def tb_jump_page(g):
    page(g, 9, 2, 29, 30, fold=6,
         lines=((10, 13, 25), (13, 13, 25), (16, 19, 25), (19, 19, 25), (22, 19, 25), (25, 13, 25)))
    arrow_right(g, 1, 17, 17, BLUE, half=6, shaft=2)


ARROW_TO_CORNER = [
    "BBBBB....",
    "BBBB.....",
    "BBBBB....",
    "BB.BBB...",
    "B...BBB..",
    ".....BBB.",
    "......BBB",
    ".......BB",
]


def tb_full_screen(g):
    g.paint(box(1, 3, 32, 30), W)
    g.paint(box(1, 3, 32, 8), NAVY)
    g.paint(box(27, 5, 29, 6), W, edge=None)
    # arrows out to the four corners
    nw = ARROW_TO_CORNER
    ne = [line[::-1] for line in nw]
    g.sprite(4, 11, nw)
    g.sprite(21, 11, ne)
    g.sprite(4, 21, nw[::-1])
    g.sprite(21, 21, ne[::-1])


def tb_about(g):
    g.paint(disc(17, 17, 14.2), BLUE)
    g.paint(arc(17, 17, 12.5, 0.8, 200, 260), AQUA, edge=None)
    g.paint(disc(17, 9.5, 2.4), W, edge=None)
    g.paint(union(box(15, 14, 18, 24), box(13, 14, 15, 15), box(13, 24, 20, 25)), W, edge=None)


def tb_help(g):
    q = union(arc(16.5, 11.0, 6.5, 2.6, 180, 80), disc(10.0, 11.5, 2.6), stroke(20.5, 16.5, 16.5, 20.0, 2.6),
              box(14, 19, 18, 23))
    g.paint(q, BLUE)
    g.paint(disc(16.5, 28.0, 2.9), BLUE)
    g.paint(arc(16.5, 11.0, 6.5, 0.6, 200, 260), AQUA, edge=None)


TOOLBAR_DRAWINGS = [
    tb_open, tb_save_as, tb_print_setup, tb_print, tb_prayers, tb_options, tb_translations,
    tb_font, tb_search, tb_page_image, tb_underline_cursor, tb_jump_underline, tb_jump_chapter,
    tb_jump_page, tb_full_screen, tb_about, tb_help,
]


assert len(TOOLBAR_DRAWINGS) == TOOLBAR_IMAGES


def toolbar_image(k):
    """Button image k as 34 rows of 34 indices."""
    g = Grid(BUTTON, BUTTON, TOOLBAR_FACE)
    if k < len(TOOLBAR_DRAWINGS):
        TOOLBAR_DRAWINGS[k](g)
        # one pixel of face all round, whatever the drawing did
        for i in range(BUTTON):
            g.p[0][i] = g.p[BUTTON - 1][i] = g.p[i][0] = g.p[i][BUTTON - 1] = TOOLBAR_FACE
    return g.p


def toolbar_rows():
    """The strip: images side by side at x = 34 k; the slots after the last
    used image (and the part of a slot at the right end) are plain face."""
    rows = [[] for _ in range(BUTTON)]
    k = 0
    while len(rows[0]) < STRIP_WIDTH:
        img = toolbar_image(k)
        take = min(BUTTON, STRIP_WIDTH - len(rows[0]))
        for y in range(BUTTON):
            rows[y].extend(img[y][:take])
        k += 1
    return rows
