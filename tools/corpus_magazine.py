"""Magazine pages: the listing in a ruled, tinted box with a caption, among a
running head, a heading, two columns of prose, a BASIC loader and a page
number; the listing printed in two columns, as spaced byte pairs, in lower
case, or continued over two pages."""

import os
import random

from PIL import Image, ImageDraw, ImageFont

from corpus_listing import LEVELS, listing_lines, program_bytes, save, wear

MONO = ["/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf",
        "/usr/share/fonts/truetype/freefont/FreeMono.ttf"]
SERIF = ["/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
         "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf",
         "/usr/share/fonts/truetype/freefont/FreeSerif.ttf"]
BOLD = ["/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
        "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf"]

WORDS = ("the program your machine code listing type in carefully each line checksum loader save tape "
         "when you have finished run it and press any key to start game level score lives sprite screen "
         "memory address bytes keyboard joystick sound border colour attribute routine interrupt fast "
         "of a to is in that it for as with be on this by are from or an at which more issue copy "
         "number also decimal Spectrum 48K Sinclair readers letters March 1985 page 34 RAM ROM").split()
MAGAZINES = ["SINCLAIR PROGRAMS", "YOUR SPECTRUM", "ZX COMPUTING", "HOME COMPUTER WEEKLY"]
TITLES = ["Lunar Lander", "Maze Runner", "Bit Blaster", "Screen Scroller", "Sound Effects", "Star Field"]
LOADERS = [['10 CLEAR 29999', '20 LOAD "" CODE', '30 RANDOMIZE USR 30000'],
           ['10 REM loader', '20 BORDER 0: PAPER 0: INK 7: CLS', '30 LOAD "code" CODE 32768',
            '40 PRINT USR 32768']]


def font(paths, rng, points, dpi):
    return ImageFont.truetype(rng.choice(paths), round(points * dpi / 72))


def prose(rng, words):
    text = " ".join(rng.choice(WORDS) for _ in range(words))
    return text[0].upper() + text[1:] + "."


def wrap(draw, text, face, width):
    lines, line = [], ""
    for word in text.split():
        trial = (line + " " + word).strip()
        if line and draw.textlength(trial, font=face) > width:
            lines.append(line)
            line = word
        else:
            line = trial
    return lines + [line] if line else lines


def draw_prose(draw, rng, face, left, top, width, bottom):
    """A column of paragraphs down to bottom."""
    step = round(face.size * 1.3)
    y = top
    while y + step < bottom:
        for line in wrap(draw, prose(rng, rng.randrange(30, 80)), face, width):
            if y + step >= bottom:
                return
            draw.text((left, y), line, font=face, fill=0)
            y += step
        y += step // 2


def shown(line, style):
    """The listing line as the page prints it."""
    number, data, total = line.split(" ")
    if style == "spaced":
        data = " ".join(data[k:k + 2] for k in range(0, 20, 2))
    elif style == "lower":
        data = data.lower()
    return "%s %s %s" % (number, data, total)


def draw_box(draw, rng, lines, style, left, top, width, dpi, columns, caption, loader):
    """The listing's box: caption above, tint, loader, the hex lines. Its bottom."""
    unit = dpi / 72
    caption_face = font(BOLD, rng, 9, dpi)
    draw.text((left, top), caption, font=caption_face, fill=0)
    top += round(caption_face.size * 1.6)
    mono = font(MONO, rng, 9, dpi)
    step = round(mono.size * rng.choice([1.25, 1.4, 1.5]))
    rows = (len(lines) + columns - 1) // columns
    inner = round(8 * unit)
    height = inner * 2 + step * (rows + (len(loader) + 1 if loader else 0))
    draw.rectangle([left, top, left + width, top + height], fill=rng.choice([255, 235, 225]), outline=0,
                   width=max(1, round(unit)))
    y = top + inner
    for line in loader:
        draw.text((left + inner, y), line, font=mono, fill=0)
        y += step
    if loader:
        y += step
    column_width = (width - 2 * inner) // columns
    for c in range(columns):
        for r, line in enumerate(lines[c * rows:(c + 1) * rows]):
            draw.text((left + inner + c * column_width, y + r * step), shown(line, style), font=mono, fill=0)
    return top + height


def page(rng, lines, style, dpi, columns, first_page, number, layout=None, points_high=842):
    """One page at dpi, A4 unless told, with the listing lines on it; the box
    in the right column (layout "right") or below the prose ("below"), as the
    dice say unless told."""
    unit = dpi / 72
    width, height = round(595 * unit), round(points_high * unit)
    image = Image.new("L", (width, height), 255)
    draw = ImageDraw.Draw(image)
    margin, gutter = round(50 * unit), round(18 * unit)
    text_width = width - 2 * margin
    head = font(SERIF, rng, 8, dpi)
    draw.text((margin, round(30 * unit)), "%s  %s" % (rng.choice(MAGAZINES), "March 1985"), font=head, fill=0)
    draw.line([margin, round(44 * unit), width - margin, round(44 * unit)], fill=0, width=max(1, round(unit)))
    top = round(56 * unit)
    if first_page:
        title = font(BOLD, rng, 22, dpi)
        draw.text((margin, top), rng.choice(TITLES), font=title, fill=0)
        top += round(title.size * 1.5)
    body = font(SERIF, rng, 9, dpi)
    bottom = height - round(60 * unit)
    half = (text_width - gutter) // 2
    if not lines:
        # A page of the issue without a listing.
        draw_prose(draw, rng, body, margin, top, half, bottom)
        draw_prose(draw, rng, body, margin + half + gutter, top, half, bottom)
        draw.text((width // 2, height - round(36 * unit)), str(number), font=head, fill=0)
        return image
    caption = "Program %d: hex listing%s" % (rng.randrange(1, 4), "" if first_page else " (continued)")
    loader = rng.choice(LOADERS) if first_page and rng.random() < 0.5 else []
    if layout is None:
        layout = "right" if columns == 1 and style == "plain" and rng.random() < 0.5 else "below"
    if layout == "right":
        # The box in the right column, prose in the left one and below the box.
        draw_prose(draw, rng, body, margin, top, half, bottom)
        box_bottom = draw_box(draw, rng, lines, style, margin + half + gutter, top, half, dpi, 1, caption, loader)
        draw_prose(draw, rng, body, margin + half + gutter, box_bottom + round(14 * unit), half, bottom)
    else:
        # Prose in two columns above the box, which spans the page.
        rows = (len(lines) + columns - 1) // columns + (len(loader) + 1 if loader else 0)
        box_height = round(9 * unit * 1.5) * rows + round(60 * unit)
        prose_bottom = max(top + round(60 * unit), bottom - box_height - round(20 * unit))
        draw_prose(draw, rng, body, margin, top, half, prose_bottom)
        draw_prose(draw, rng, body, margin + half + gutter, top, half, prose_bottom)
        draw_box(draw, rng, lines, style, margin, prose_bottom + round(10 * unit), text_width, dpi, columns,
                 caption, loader)
    draw.text((width // 2, height - round(36 * unit)), str(number), font=head, fill=0)
    return image


# Each class: how the listing is printed, in how many columns, over how many pages.
KINDS = {
    "magazine": dict(style="plain", columns=1, pages=1),
    "two-column": dict(style="plain", columns=2, pages=1),
    "spaced": dict(style="spaced", columns=1, pages=1),
    "lower": dict(style="lower", columns=1, pages=1),
    "continued": dict(style="plain", columns=1, pages=2),
}
DOCUMENTS = 3  # listings of each class


def documents(kind, out, random_lines, first_seed):
    printing = KINDS[kind]
    program = program_bytes()
    for n in range(DOCUMENTS):
        seed = first_seed * 1000 + sum(map(ord, kind)) * 10 + n
        rng = random.Random(seed)
        data = program if n == 0 else bytes(rng.randrange(256) for _ in range(10 * rng.randrange(16, 34)))
        if printing["columns"] == 2:
            data = data + bytes(rng.randrange(256) for _ in range(10 * rng.randrange(8, 20)))
        truth = listing_lines(data)
        level = dict(LEVELS["print"], dpi=rng.choice([200, 250, 300]))
        base = os.path.join(out, "%s-%d" % (kind, n + 1))
        split = (len(truth) + 1) // 2 if printing["pages"] == 2 else len(truth)
        parts = [truth[:split], truth[split:]] if printing["pages"] == 2 else [truth]
        images = []
        for p, lines in enumerate(parts):
            path_base = "%s-%d" % (base, p + 1)
            path = path_base + ".jpg"
            if not os.path.exists(path):
                sheet = page(rng, lines, printing["style"], level["dpi"], printing["columns"], p == 0, 30 + n * 2 + p)
                save(wear(sheet, level), path_base, level)
            images.append(path)
        yield (kind, "print"), base, images, truth


def pdf_documents(out, random_lines, first_seed):
    """An issue as a PDF file: a listing over two pages among pages of prose,
    the listing's pages chosen with --pages."""
    program = program_bytes()
    for n in range(DOCUMENTS):
        rng = random.Random(first_seed * 1000 + 7 + n)
        data = program if n == 0 else bytes(rng.randrange(256) for _ in range(10 * rng.randrange(20, 40)))
        truth = listing_lines(data)
        level = dict(LEVELS["print"], dpi=rng.choice([200, 250, 300]))
        base = os.path.join(out, "pdf-%d" % (n + 1))
        path = base + ".pdf"
        first = rng.randrange(2, 5)
        if not os.path.exists(path):
            split = (len(truth) + 1) // 2
            parts = [[]] * (first - 1) + [truth[:split], truth[split:]] + [[]] * rng.randrange(1, 4)
            sheets = [wear(page(rng, lines, "plain", level["dpi"], 1, k == first - 1, 40 + k), level).convert("RGB")
                      for k, lines in enumerate(parts)]
            sheets[0].save(path, save_all=True, append_images=sheets[1:], resolution=level["dpi"])
        yield ("pdf", "print"), base, ["--pages", "%d-%d" % (first, first + 1), path], truth


def write_fixture(kind, layout, seed, count, first, out):
    """A short clean page for the tests: count random listing lines numbered
    from first, as OUT.png, and its true listing as OUT.true.txt."""
    rng = random.Random(seed)
    truth = listing_lines(bytes(rng.randrange(256) for _ in range(10 * count)), first)
    printing = KINDS[kind]
    sheet = page(rng, truth, printing["style"], 200, printing["columns"], first == 1, 30, layout, 420)
    with open(out + ".true.txt", "w") as f:
        f.write("\n".join(truth) + "\n")
    sheet.save(out + ".png", dpi=(200, 200), optimize=True)
    print(out + ".png")


CLASSES = {kind: (lambda k: lambda out, random_lines, seed: documents(k, out, random_lines, seed))(kind)
           for kind in KINDS}
CLASSES["pdf"] = pdf_documents
