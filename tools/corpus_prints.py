"""Pages as they come: phone photos of a page (perspective, curvature,
uneven light, a shadow, colour JPEG), dot-matrix prints (dots, a weak pin,
green-bar paper), typewritten pages (uneven strike, grain), scans at 120 and
150 dpi, and yellowed paper with the other side showing through and stains."""

import math
import os
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

from corpus_listing import FONTS, listing_lines, program_bytes

PAGE_LINES = 17
COURIER = "/usr/share/fonts/truetype/freefont/FreeMono.ttf"


def listing(rng, random_lines):
    """The program then random bytes, as the fonts class has them."""
    lines = listing_lines(program_bytes())
    return lines + listing_lines(bytes(rng.randrange(256) for _ in range(10 * random_lines)), len(lines) + 1)


def text_page(lines, font_path, px, margin=None, width=None, height=None, step=1.5):
    """Black text on white, a line every step font sizes."""
    font = ImageFont.truetype(font_path, px)
    margin = margin if margin is not None else 2 * px
    width = width or max(font.getbbox(line)[2] for line in lines) + 2 * margin
    height = height or round(px * step) * len(lines) + 2 * margin
    page = Image.new("L", (width, height), 255)
    draw = ImageDraw.Draw(page)
    for k, line in enumerate(lines):
        draw.text((margin, margin + k * round(px * step)), line, font=font, fill=0)
    return page


def noise(page, amount):
    return ImageChops.add(page, Image.effect_noise(page.size, amount), 1.0, -128) if amount else page


def tinted(page, paper, ink=(25, 25, 30)):
    """A gray page as colour: ink where it is black, paper where it is white."""
    return Image.composite(Image.new("RGB", page.size, ink), Image.new("RGB", page.size, paper), page.point(lambda v: 255 - v))


def save_jpeg(page, path_base, dpi, quality):
    path = path_base + ".jpg"
    page.save(path, quality=quality, dpi=(dpi, dpi))
    return path


# Scans at a low resolution: drawn at 300 dpi, scanned down.
def low_dpi(rng, lines, dpi):
    page = text_page(lines, rng.choice(list(FONTS.values())), round(rng.choice([9, 10]) * 300 / 72))
    page = page.filter(ImageFilter.GaussianBlur(1.2))
    page = page.resize((round(page.width * dpi / 300), round(page.height * dpi / 300)), Image.LANCZOS)
    page = noise(page, 14).rotate(rng.uniform(-0.5, 0.5), resample=Image.BICUBIC, expand=True, fillcolor=255)
    return page, dpi, 60


# Yellowed paper: the tone of old paper, uneven; the page behind showing
# through, mirrored; a coffee ring and brown spots.
def yellowed(rng, lines, stains):
    px = round(9 * 300 / 72)
    page = text_page(lines, rng.choice(list(FONTS.values())), px).filter(ImageFilter.GaussianBlur(0.7))
    behind = text_page([l[::-1] for l in listing_lines(bytes(rng.randrange(256) for _ in range(10 * len(lines))))],
                       rng.choice(list(FONTS.values())), px).transpose(Image.FLIP_LEFT_RIGHT)
    behind = behind.resize(page.size).filter(ImageFilter.GaussianBlur(2.5))
    # The other side, a third as dark as this side's print.
    page = ImageChops.multiply(page, behind.point(lambda v: 255 - (255 - v) * 0.33))
    tone = Image.linear_gradient("L").rotate(rng.choice([0, 90, 180, 270])).resize(page.size)
    colour = Image.merge("RGB", [tone.point(lambda v, a=a, b=b: round(a + (b - a) * v / 255)) for a, b in
                                 ((238, 222), (226, 200), (180, 140))])
    page = ImageChops.multiply(page.convert("RGB"), colour)
    if stains:
        page = stained(rng, page)
    return noise_rgb(page, 8), 300, 70


def stained(rng, page):
    mark = Image.new("L", page.size, 0)
    draw = ImageDraw.Draw(mark)
    w, h = page.size
    r = rng.uniform(0.25, 0.4) * min(w, h) * 1.5
    cx, cy = rng.uniform(0.3, 0.7) * w, rng.uniform(0.3, 0.7) * h
    draw.ellipse([cx - r, cy - r * 0.9, cx + r, cy + r * 0.9], outline=110, width=max(4, round(r / 12)))
    draw.ellipse([cx - r, cy - r * 0.9, cx + r, cy + r * 0.9], fill=None)
    inner = Image.new("L", page.size, 0)
    ImageDraw.Draw(inner).ellipse([cx - r, cy - r * 0.9, cx + r, cy + r * 0.9], fill=35)
    mark = ImageChops.lighter(mark, inner)
    for _ in range(rng.randrange(4, 9)):
        x, y, s = rng.uniform(0, w), rng.uniform(0, h), rng.uniform(8, 40)
        draw.ellipse([x - s, y - s, x + s, y + s], fill=rng.randrange(40, 90))
    mark = mark.filter(ImageFilter.GaussianBlur(3))
    brown = Image.new("RGB", page.size, (150, 95, 40))
    return Image.composite(ImageChops.multiply(page, brown), page, mark.point(lambda v: v))


def noise_rgb(page, amount):
    return Image.merge("RGB", [noise(band, amount) for band in page.split()])


# Dot-matrix: each character five dots wide and seven high, printed through
# an uneven ribbon at 10 characters and 6 lines an inch; a weak pin leaves one
# row of every character faint; green-bar paper has pale green bands three
# lines deep and tractor holes down both sides.
GLYPHS = {
    "0": "01110 10001 10001 10001 10001 10001 01110", "1": "00100 01100 00100 00100 00100 00100 01110",
    "2": "01110 10001 00001 00010 00100 01000 11111", "3": "11111 00010 00100 00010 00001 10001 01110",
    "4": "00010 00110 01010 10010 11111 00010 00010", "5": "11111 10000 11110 00001 00001 10001 01110",
    "6": "00110 01000 10000 11110 10001 10001 01110", "7": "11111 00001 00010 00100 01000 01000 01000",
    "8": "01110 10001 10001 01110 10001 10001 01110", "9": "01110 10001 10001 01111 00001 00010 01100",
    "A": "01110 10001 10001 10001 11111 10001 10001", "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01110 10001 10000 10000 10000 10001 01110", "D": "11100 10010 10001 10001 10001 10010 11100",
    "E": "11111 10000 10000 11110 10000 10000 11111", "F": "11111 10000 10000 11110 10000 10000 10000",
}


def dot_matrix(rng, lines, kind):
    pitch_x, pitch_y, radius = 5.0, 300 / 72, 1.8  # at 300 dpi
    cell, line_step = 30, 50
    margin = 150 if kind == "green-bar" else 60
    width = cell * max(len(l) for l in lines) + 2 * margin
    height = line_step * len(lines) + 2 * 60
    ink = Image.new("L", (width, height), 0)
    dots = ImageDraw.Draw(ink)
    weak_row = rng.randrange(1, 6)
    for k, line in enumerate(lines):
        for j, char in enumerate(line):
            rows = GLYPHS.get(char, "").split()
            for r, row in enumerate(rows):
                for c, bit in enumerate(row):
                    if bit != "1":
                        continue
                    x, y = margin + j * cell + c * pitch_x, 60 + k * line_step + r * pitch_y
                    # The ribbon fades and returns along the line; each dot a little different.
                    strength = 0.8 + 0.18 * math.sin(x / 150.0 + k / 3.0) + rng.uniform(-0.1, 0.1)
                    if kind == "weak-pin" and r == weak_row:
                        strength *= 0.3
                    x, y = x + rng.uniform(-0.4, 0.4), y + rng.uniform(-0.4, 0.4)
                    dots.ellipse([x - radius, y - radius, x + radius, y + radius], fill=round(255 * min(1, strength)))
    ink = ink.filter(ImageFilter.GaussianBlur(0.6))
    if kind != "green-bar":
        return noise(ink.point(lambda v: 255 - v), 10), 300, 80
    paper = Image.new("RGB", (width, height), (250, 250, 246))
    bands = ImageDraw.Draw(paper)
    band = 3 * line_step
    for k in range(0, height // band + 1, 2):
        top = 60 - line_step // 3 + k * band
        bands.rectangle([margin - 40, top, width - margin + 40, top + band], fill=(214, 236, 214))
    for y in range(20, height, 150):
        for x in (40, width - 40):
            bands.ellipse([x - 24, y - 24, x + 24, y + 24], fill=(70, 70, 70))
    for x in (margin - 45, width - margin + 45):
        bands.line([x, 0, x, height], fill=(190, 190, 190), width=2)
    page = Image.composite(Image.new("RGB", paper.size, (40, 40, 60)), paper, ink)
    return noise_rgb(page, 8), 300, 80


# A typewriter: Courier struck unevenly, each character darker or fainter and
# a little off its line, on grainy paper.
def typewriter(rng, lines):
    px = round(10 * 300 / 72)
    font = ImageFont.truetype(COURIER, px)
    advance = font.getlength("0")
    step = round(px * 1.5)
    width = round(advance * max(len(l) for l in lines)) + 4 * px
    page = Image.new("L", (width, step * len(lines) + 4 * px), 255)
    for k, line in enumerate(lines):
        lift = rng.uniform(-2.5, 2.5)  # the platen not quite even
        for j, char in enumerate(line):
            if char == " ":
                continue
            glyph = Image.new("L", (px * 2, px * 2), 0)
            ImageDraw.Draw(glyph).text((px // 2, px // 2), char, font=font, fill=round(255 * rng.uniform(0.35, 1.0)))
            if rng.random() < 0.15:  # a heavy strike spreads the ink
                glyph = glyph.filter(ImageFilter.MaxFilter(3))
            x = round(2 * px + j * advance - px // 2 + rng.uniform(-1, 1))
            y = round(2 * px + k * step - px // 2 + lift + rng.uniform(-2, 2))
            page.paste(0, (x, y), glyph)
    grain = Image.effect_noise(page.size, 60).filter(ImageFilter.GaussianBlur(1.2)).point(lambda v: 180 + v // 4)
    page = ImageChops.multiply(page.filter(ImageFilter.GaussianBlur(1.0)), grain.point(lambda v: min(255, v + 10)))
    return noise(page, 14), 300, 60


# A phone photo: the page on a table, turned 4 to 8 degrees, seen at a slant,
# bent a little, lit from one side, darker at the corners, a soft shadow
# across it; 2 to 3 megapixels, colour JPEG. A close-up has the listing fill
# the picture.
def photo(rng, lines, close_up):
    px = round(10 * 300 / 72)
    if close_up:
        sheet = text_page(lines, rng.choice(list(FONTS.values())), px, margin=3 * px)
    else:
        # A small page with wide margins, as a book's.
        sheet = text_page(lines, rng.choice(list(FONTS.values())), px, margin=round(0.7 * 300))
        tall = Image.new("L", (sheet.width, max(sheet.height, round(sheet.width * 1.4))), 255)
        tall.paste(sheet, (0, 0))
        sheet = tall
    sheet = bent(sheet, rng.uniform(0.006, 0.015) * sheet.height)
    sheet = tinted(sheet, (245, 243, 236))
    out_w, out_h = (2000, 1500) if close_up else (1500, 2000)
    out_w, out_h = round(out_w * rng.uniform(0.9, 1.1)), round(out_h * rng.uniform(0.9, 1.1))
    fill = 0.92 if close_up else 0.8
    scale = fill * min(out_w / sheet.width, out_h / sheet.height)
    angle = math.radians(rng.choice([-1, 1]) * rng.uniform(4, 8))
    # The page's corners in the picture: turned, then one side nearer the lens.
    cx, cy, hw, hh = out_w / 2, out_h / 2, sheet.width * scale / 2, sheet.height * scale / 2
    keystone = rng.uniform(0.04, 0.09)
    corners = []
    for sx, sy in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
        x, y = sx * hw * (1 + sy * keystone), sy * hh
        corners.append((cx + x * math.cos(angle) - y * math.sin(angle), cy + x * math.sin(angle) + y * math.cos(angle)))
    source = [(0, 0), (sheet.width, 0), (sheet.width, sheet.height), (0, sheet.height)]
    table = Image.new("RGB", (out_w, out_h), (rng.randrange(90, 130), rng.randrange(70, 100), rng.randrange(50, 80)))
    table = noise_rgb(table, 20).filter(ImageFilter.GaussianBlur(2))
    mask = Image.new("L", sheet.size, 255)
    coeffs = perspective(corners, source)
    picture = sheet.transform((out_w, out_h), Image.PERSPECTIVE, coeffs, Image.BICUBIC)
    inside = mask.transform((out_w, out_h), Image.PERSPECTIVE, coeffs, Image.BILINEAR)
    picture = Image.composite(picture, table, inside)
    picture = lit(rng, picture)
    return noise_rgb(picture.filter(ImageFilter.GaussianBlur(0.6)), 10), 72, rng.randrange(80, 92)


def bent(sheet, depth):
    """The page curving away towards its top and bottom, as a page does off a
    binding: each narrow column lifted by a bow."""
    w, h = sheet.size
    out = Image.new("L", sheet.size, 255)
    for x in range(0, w, 4):
        lift = round(depth * math.sin(math.pi * x / w))
        out.paste(sheet.crop((x, 0, x + 4, h)), (x, -lift))
    return out


def perspective(dest, source):
    """Coefficients for PIL: each output point (x, y) takes from
    ((a x + b y + c) / (g x + h y + 1), (d x + e y + f) / (g x + h y + 1))."""
    rows, rhs = [], []
    for (x, y), (u, v) in zip(dest, source):
        rows.append([x, y, 1, 0, 0, 0, -u * x, -u * y])
        rhs.append(u)
        rows.append([0, 0, 0, x, y, 1, -v * x, -v * y])
        rhs.append(v)
    return solve(rows, rhs)


def solve(a, b):
    n = len(b)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(m[r][c]))
        m[c], m[p] = m[p], m[c]
        for r in range(n):
            if r != c:
                f = m[r][c] / m[c][c]
                m[r] = [vr - f * vc for vr, vc in zip(m[r], m[c])]
    return [m[i][n] / m[i][i] for i in range(n)]


def lit(rng, picture):
    """Light falling off to one side, a vignette and a soft shadow."""
    w, h = picture.size
    slope = Image.linear_gradient("L").rotate(rng.choice([90, 270])).resize((w, h))
    fall = rng.uniform(0.3, 0.45)
    slope = slope.point(lambda v: round(255 - v * fall))
    vignette = Image.radial_gradient("L").resize((w, h)).point(lambda v: round(255 - max(0, v - 150) * 0.9))
    shadow = Image.new("L", (w, h), 255)
    corner = rng.choice([(0, 0), (w, 0), (0, h), (w, h)])
    r = rng.uniform(0.35, 0.5) * max(w, h)
    ImageDraw.Draw(shadow).ellipse([corner[0] - r, corner[1] - r, corner[0] + r, corner[1] + r], fill=165)
    shadow = shadow.filter(ImageFilter.GaussianBlur(60))
    light = ImageChops.multiply(ImageChops.multiply(slope, vignette), shadow)
    warm = Image.merge("RGB", [light, light.point(lambda v: round(v * 0.96)), light.point(lambda v: round(v * 0.88))])
    return ImageChops.multiply(picture, warm)


KINDS = {
    "photo": {"page": lambda rng, lines: photo(rng, lines, False),
              "close-up": lambda rng, lines: photo(rng, lines, True)},
    "dot-matrix": {"dots": lambda rng, lines: dot_matrix(rng, lines, "dots"),
                   "weak-pin": lambda rng, lines: dot_matrix(rng, lines, "weak-pin"),
                   "green-bar": lambda rng, lines: dot_matrix(rng, lines, "green-bar")},
    "typewriter": {"strike": typewriter},
    "low-dpi": {"120": lambda rng, lines: low_dpi(rng, lines, 120),
                "150": lambda rng, lines: low_dpi(rng, lines, 150)},
    "yellowed": {"show-through": lambda rng, lines: yellowed(rng, lines, False),
                 "stains": lambda rng, lines: yellowed(rng, lines, True)},
}


def documents(name, out, random_lines, first_seed):
    """One listing for each kind of the class, on pages of PAGE_LINES lines;
    pages already made in out are read again."""
    for kind, make in KINDS[name].items():
        seed = first_seed * 1000 + sum(map(ord, name + kind))
        rng = random.Random(seed)
        truth = listing(rng, random_lines)
        base = os.path.join(out, "%s-%s" % (name, kind))
        images = []
        for n, k in enumerate(range(0, len(truth), PAGE_LINES)):
            path = "%s-%d.jpg" % (base, n + 1)
            if not os.path.exists(path):
                page, dpi, quality = make(random.Random(seed * 100 + n), truth[k:k + PAGE_LINES])
                save_jpeg(page, path[:-4], dpi, quality)
            images.append(path)
        yield (name, kind), base, images, truth


CLASSES = {name: (lambda n: lambda out, random_lines, seed: documents(n, out, random_lines, seed))(name)
           for name in KINDS}
