#!/usr/bin/python3
"""Makes the text-recognition sample images, with their text in reading order.

  make_images.py samples DIR   the small fixtures the tests and the demo use
  make_images.py bench DIR     screenshot-like images for the benchmark
  make_images.py large DIR     one dense 6000 x 6000 image (36 megapixels)

Fonts come from Debian (fonts-dejavu-core, fonts-liberation2); drawing uses
python3-pil. Everything is seeded, so the same images come out every time.
"""
import os
import random
import struct
import sys
import zlib

from PIL import Image, ImageDraw, ImageFont

FONTS = [
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf",
]
MONO = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
LINE_TOLERANCE = 0.012

WORDS = """the of and to in is you that it he was for on are as with his they at be this have from or one had by
word but not what all were we when your can said there use an each which she do how their if will up other about
out many then them these so some her would make like him into time has look two more write go see number no way
could people my than first water been call who oil its now find long down day did get come made may part over new
sound take only little work know place year live me back give most very after thing our just name good sentence man
think say great where help through much before line right too mean old any same tell boy follow came want show also
around form three small set put end does another well large must big even such because turn here why ask went men
read need land different home us move try kind hand picture again change off play spell air away animal house point
page letter mother answer found study still learn should world high every near add food between own below country
plant last school father keep tree never start city earth eye light thought head under story saw left few while
along might close something seem next hard open example begin life always those both paper together got group often
run important until children side feet car mile night walk white sea began grow took river four carry state once
book hear stop without second later miss idea enough eat face watch far really almost let above girl sometimes
Settings Account Profile Messages Inbox Drafts Archive Search Download Upload Export Import Preview Window Help
Project Report Invoice Meeting Calendar Reminder Status Pending Approved Shipped Delivered Review Update Version
Monday Tuesday Wednesday Thursday Friday January February March April October November December""".split()


def font(path, size):
    return ImageFont.truetype(path, size)


def phrase(rnd, words, capital=True):
    out = []
    for i in range(words):
        r = rnd.random()
        if r < 0.06:
            w = str(rnd.randint(2, 2099))
        elif r < 0.08:
            w = "%d:%02d" % (rnd.randint(0, 23), rnd.randint(0, 59))
        elif r < 0.10:
            w = "$%d.%02d" % (rnd.randint(1, 999), rnd.randint(0, 99))
        else:
            w = rnd.choice(WORDS)
        if i == 0 and capital:
            w = w[:1].upper() + w[1:]
        out.append(w)
    text = " ".join(out)
    if rnd.random() < 0.3:
        text += rnd.choice([".", ",", ":", "?", "!"])
    return text


class Canvas:
    def __init__(self, width, height, background):
        self.image = Image.new("RGB", (width, height), background)
        self.draw = ImageDraw.Draw(self.image)
        self.runs = []  # (text, left, top, right, bottom) in pixels

    def rect(self, box, fill):
        self.draw.rectangle(box, fill=fill)

    def text(self, x, y, text, face, fill):
        self.draw.text((x, y), text, font=face, fill=fill)
        left, top, right, bottom = self.draw.textbbox((x, y), text, font=face)
        self.runs.append((text, left, top, right, bottom))

    def fill_line(self, rnd, x, y, width, face, fill, capital=True):
        """Writes words until the next would pass `width`; returns the text."""
        words = []
        while True:
            candidate = phrase(rnd, 1, capital and not words)
            trial = " ".join(words + [candidate])
            if words and self.draw.textlength(trial, font=face) > width:
                break
            words.append(candidate)
            if len(words) > 30:
                break
        text = " ".join(words)
        self.text(x, y, text, face, fill)
        return text

    def reading_order(self):
        height = self.image.height
        items = []
        for text, left, top, right, bottom in self.runs:
            mid = 1 - (top + bottom) / 2 / height
            items.append((mid, left, text))
        # A straight insertion sort under the reading-order comparison.
        for i in range(1, len(items)):
            j = i
            while j > 0 and before(items[j], items[j - 1]):
                items[j], items[j - 1] = items[j - 1], items[j]
                j -= 1
        return [text for _, _, text in items]

    def save(self, path):
        self.image.save(path)
        with open(os.path.splitext(path)[0] + ".txt", "w") as truth:
            truth.write("\n".join(self.reading_order()) + "\n")


def before(a, b):
    if abs(a[0] - b[0]) > LINE_TOLERANCE:
        return a[0] > b[0]
    return a[1] < b[1]


THEMES = {
    "light": dict(bg=(255, 255, 255), bar=(236, 236, 238), side=(245, 246, 248), text=(32, 33, 36),
                  muted=(95, 99, 104), accent=(26, 103, 210)),
    "dark": dict(bg=(30, 30, 30), bar=(45, 45, 48), side=(37, 37, 38), text=(220, 220, 220),
                 muted=(150, 150, 150), accent=(86, 156, 214)),
}


def screenshot(rnd, width, height, theme, columns):
    t = THEMES[theme]
    c = Canvas(width, height, t["bg"])
    regular, bold = rnd.choice([(FONTS[0], FONTS[1]), (FONTS[2], FONTS[3])])
    # Title bar and menu.
    c.rect((0, 0, width, 34), t["bar"])
    c.text(14, 9, phrase(rnd, 3), font(bold, 14), t["text"])
    x = width // 3
    for _ in range(4):
        label = rnd.choice(WORDS).capitalize()
        c.text(x, 10, label, font(regular, 13), t["muted"])
        x += int(c.draw.textlength(label, font=font(regular, 13))) + 28
    # Sidebar.
    side = rnd.randint(200, 280)
    c.rect((0, 34, side, height - 26), t["side"])
    y = 56
    for _ in range(rnd.randint(8, 14)):
        size = rnd.choice([12, 13, 14, 15])
        c.text(18, y, phrase(rnd, rnd.randint(1, 3)), font(regular, size), t["text"])
        y += size + rnd.randint(14, 20)
        if y > height - 80:
            break
    # Content: a heading, then paragraphs in one or two columns.
    left = side + 32
    right = width - 32
    y = 56
    heading = rnd.choice([22, 24, 26, 28])
    c.text(left, y, phrase(rnd, rnd.randint(2, 5)), font(bold, heading), t["text"])
    y += heading + 24
    gap = 40
    column_width = (right - left - gap * (columns - 1)) // columns
    while y < height - 120:
        size = rnd.choice([9, 10, 11, 12, 13, 14, 16, 18])
        face = font(regular if rnd.random() < 0.85 else FONTS[4], size)
        colour = t["text"] if rnd.random() < 0.8 else rnd.choice([t["muted"], t["accent"]])
        lines = rnd.randint(2, 5)
        for _ in range(lines):
            for col in range(columns):
                cx = left + col * (column_width + gap)
                c.fill_line(rnd, cx, y, column_width, face, colour)
            y += int(size * 1.5) + 2
            if y > height - 100:
                break
        y += rnd.randint(12, 28)
    # Status bar with small text.
    c.rect((0, height - 26, width, height), t["bar"])
    c.text(12, height - 20, phrase(rnd, 4), font(regular, 11), t["muted"])
    c.text(width - 200, height - 20, phrase(rnd, 2), font(regular, 11), t["muted"])
    return c


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def huge_header_png(path):
    """A valid PNG of a few bytes whose header claims 100000 x 100000 pixels."""
    header = struct.pack(">IIBBBBB", 100000, 100000, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) +
                png_chunk(b"IDAT", zlib.compress(b"\0" * 1024)) + png_chunk(b"IEND", b""))


def samples(directory):
    rnd = random.Random(2041)
    # Three clean lines.
    c = Canvas(560, 150, (255, 255, 255))
    face = font(FONTS[0], 24)
    for i, line in enumerate(["Invoice 2041", "Total due: 1,280.00", "Thank you for your order"]):
        c.text(20, 16 + i * 42, line, face, (20, 20, 20))
    c.save(os.path.join(directory, "lines.png"))
    c.image.save(os.path.join(directory, "lines.jpg"), quality=90)
    # Two columns whose lines sit at the same heights.
    c = Canvas(720, 130, (255, 255, 255))
    face = font(FONTS[2], 22)
    for i, (a, b) in enumerate([("Left column", "Right column"), ("first row", "second row")]):
        c.text(20, 20 + i * 50, a, face, (30, 30, 30))
        c.text(400, 20 + i * 50, b, face, (30, 30, 30))
    c.save(os.path.join(directory, "columns.png"))
    # Light text on a dark background.
    c = Canvas(520, 110, (30, 30, 30))
    face = font(FONTS[0], 22)
    c.text(20, 18, "Dark mode settings", face, (220, 220, 220))
    c.text(20, 62, "Appearance and colours", face, (200, 200, 200))
    c.save(os.path.join(directory, "dark.png"))
    # No text at all.
    Image.new("RGB", (320, 200), (240, 240, 240)).save(os.path.join(directory, "blank.png"))
    huge_header_png(os.path.join(directory, "huge-header.png"))
    # A screenshot for the demo.
    screenshot(rnd, 1280, 800, "light", 2).save(os.path.join(directory, "screenshot.png"))


def bench(directory):
    rnd = random.Random(7)
    n = 0
    for size in [(1280, 800), (1920, 1080)]:
        for theme in ["light", "dark"]:
            for columns in [1, 2]:
                for _ in range(2):
                    n += 1
                    name = "%02d-%s-%dx%d-%dcol.png" % (n, theme, size[0], size[1], columns)
                    screenshot(rnd, size[0], size[1], theme, columns).save(os.path.join(directory, name))


def large(directory):
    rnd = random.Random(36)
    screenshot(rnd, 6000, 6000, "light", 6).save(os.path.join(directory, "dense-6000x6000.png"))


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("samples", "bench", "large"):
        sys.exit(__doc__)
    os.makedirs(sys.argv[2], exist_ok=True)
    {"samples": samples, "bench": bench, "large": large}[sys.argv[1]](sys.argv[2])
