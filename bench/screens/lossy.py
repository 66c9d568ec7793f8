#!/usr/bin/python3
"""Writes a JPEG copy at quality 70 of every opaque screenshot of the set,
with its truth, as screenshots are often passed on: the third benchmark set.

  lossy.py SHOTS OUT_DIR

Needs python3-pil.
"""
import os
import shutil
import sys

from PIL import Image

QUALITY = 70


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    shots, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    for name in sorted(os.listdir(shots)):
        base, ext = os.path.splitext(name)
        truth = os.path.join(shots, base + ".txt")
        if ext != ".png" or not os.path.exists(truth):
            continue
        image = Image.open(os.path.join(shots, name))
        if image.mode in ("RGBA", "LA") and image.getextrema()[-1][0] < 255:
            continue  # a JPEG has no transparency to keep
        image.convert("RGB").save(os.path.join(out, base + ".jpg"), quality=QUALITY)
        shutil.copy(truth, os.path.join(out, base + ".txt"))


if __name__ == "__main__":
    main()
