"""What every class of corpus page shares: the listings, the fonts and the
wear of a scan."""

import os
import random
import subprocess
import tempfile

from PIL import Image, ImageChops, ImageFilter

HERE = os.path.dirname(os.path.abspath(__file__))
FONTS = {
    "dejavu": "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "liberation": "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf",
    "freemono": "/usr/share/fonts/truetype/freefont/FreeMono.ttf",
}

# From clean to badly worn. Point size at the scan resolution, blur radius, noise, rotation in degrees, JPEG quality.
LEVELS = {
    "clean": dict(dpi=300, points=10, blur=0.0, noise=0, rotate=0.0, quality=None),
    "print": dict(dpi=300, points=9, blur=0.8, noise=14, rotate=0.4, quality=75),
    "used": dict(dpi=250, points=9, blur=0.9, noise=18, rotate=0.6, quality=60),
    "worn": dict(dpi=200, points=9, blur=1.0, noise=24, rotate=0.9, quality=50),
}

def listing_lines(data, first=1):
    data = data + bytes(-len(data) % 10)
    lines = []
    for k in range(0, len(data), 10):
        chunk = data[k:k + 10]
        lines.append("%d %s %d" % (first + k // 10, chunk.hex().upper(), sum(chunk)))
    return lines


def program_bytes():
    # A folder of its own: corpus runs side by side once read each other's
    # half-written program, and scored pages against a listing without it.
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "program.bin")
        subprocess.run(["pasmo", os.path.join(HERE, "corpus_program.asm"), out], check=True)
        with open(out, "rb") as f:
            return f.read()


def random_listing(seed, lines):
    rng = random.Random(seed)
    return listing_lines(bytes(rng.randrange(256) for _ in range(10 * lines)))


def wear(page, level):
    """Blur, noise and a slight turn, as a scan of print adds them."""
    if level["blur"]:
        page = page.filter(ImageFilter.GaussianBlur(level["blur"]))
    if level["noise"]:
        noise = Image.effect_noise(page.size, level["noise"])
        page = ImageChops.add(page, noise, 1.0, -128)
    if level["rotate"]:
        page = page.rotate(level["rotate"], resample=Image.BICUBIC, expand=True, fillcolor=255)
    return page


def save(page, path_base, level):
    if level["quality"]:
        path = path_base + ".jpg"
        page.save(path, quality=level["quality"], dpi=(level["dpi"], level["dpi"]))
    else:
        path = path_base + ".png"
        page.save(path, dpi=(level["dpi"], level["dpi"]))
    return path
