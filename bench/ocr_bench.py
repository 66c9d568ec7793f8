#!/usr/bin/python3
"""Quality, speed and memory of kavrel-ocr beside the engine's own command.

  ocr_bench.py KAVREL_OCR NAME=DIR [NAME=DIR ...] [--large IMAGE]

For every image in each DIR (PNG or JPEG) with its text in reading order
beside it (IMAGE.txt, or NAME.txt for NAME-exif.jpg), runs three programs one
after the other, so that all three meet the same machine state:

  kavrel-ocr IMAGE
  tesseract IMAGE stdout                        (the engine's default)
  OMP_THREAD_LIMIT=1 tesseract IMAGE stdout     (its fastest on few cores)

and prints per image and per set:
  CER     character error rate: the edit distance between the output and the
          truth, both as their non-blank lines joined by line feeds, over the
          length of the truth;
  lost    truth lines that no output line matches (each output line matches
          at most one truth line, at an edit distance of at most a fifth of
          the truth line's length): lines missed, misread or merged;
  order   matched lines out of reading order: those outside the longest run
          that keeps the truth's order;
  time    wall time, median and total; peak resident memory.

With --large, also the time per thousand characters on one large image of
dense text, beside the engine's command in its fastest setting.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

import Levenshtein
from PIL import Image

TESSERACT = "/usr/bin/tesseract"
MATCH = 0.2


def lines_of(text):
    return [line.strip() for line in text.splitlines() if line.strip()]


def run(command, env=None):
    """Output, wall time in seconds and peak resident memory in MiB."""
    with tempfile.TemporaryFile() as out:
        started = time.perf_counter()
        process = subprocess.Popen(command, stdout=out, stderr=subprocess.DEVNULL, env=env)
        _, status, usage = os.wait4(process.pid, 0)
        elapsed = time.perf_counter() - started
        process.returncode = os.waitstatus_to_exitcode(status)
        out.seek(0)
        return out.read().decode("utf-8", "replace"), elapsed, usage.ru_maxrss / 1024, process.returncode


def matched_pairs(truth, output):
    """One-to-one matches (truth index, output index), closest first."""
    candidates = []
    for i, t in enumerate(truth):
        limit = MATCH * len(t)
        for j, o in enumerate(output):
            if abs(len(t) - len(o)) > limit:
                continue
            d = Levenshtein.distance(t, o)
            if d <= limit:
                candidates.append((d / len(t), i, j))
    candidates.sort()
    used_t, used_o, pairs = set(), set(), []
    for _, i, j in candidates:
        if i not in used_t and j not in used_o:
            used_t.add(i)
            used_o.add(j)
            pairs.append((i, j))
    return pairs


def longest_increasing(values):
    tails = []
    for v in values:
        lo, hi = 0, len(tails)
        while lo < hi:
            mid = (lo + hi) // 2
            if tails[mid] < v:
                lo = mid + 1
            else:
                hi = mid
        tails[lo:lo + 1] = [v]
    return len(tails)


def score(truth_lines, output_text):
    output = lines_of(output_text)
    distance = Levenshtein.distance("\n".join(output), "\n".join(truth_lines))
    pairs = matched_pairs(truth_lines, output)
    in_output_order = [i for i, _ in sorted(pairs, key=lambda p: p[1])]
    return {"dist": distance, "lost": len(truth_lines) - len(pairs),
            "order": len(pairs) - longest_increasing(in_output_order)}


def truth_of(image):
    stem = os.path.splitext(image)[0]
    for candidate in (stem + ".txt", stem.removesuffix("-exif") + ".txt"):
        if os.path.exists(candidate):
            with open(candidate) as f:
                return lines_of(f.read())
    return None


PROGRAMS = ("kavrel-ocr", "tesseract", "tesseract 1 thread")


def commands(ours, image):
    single = dict(os.environ, OMP_THREAD_LIMIT="1")
    return [([ours, image], None), ([TESSERACT, image, "stdout"], None), ([TESSERACT, image, "stdout"], single)]


def bench_set(ours, name, directory):
    images = sorted(os.path.join(directory, f) for f in os.listdir(directory)
                    if f.endswith((".png", ".jpg")) and truth_of(os.path.join(directory, f)))
    print("== %s: %d images in %s" % (name, len(images), directory))
    print("%-30s %10s | %-24s | %-24s | %-24s" % ("", "", *("%s" % p for p in PROGRAMS)))
    print("%-30s %10s | %s" % ("image", "size", " | ".join(["%6s %5s %5s %6s" % ("CER%", "lost", "order", "s")] * 3)))
    rows = []
    for image in images:
        truth = truth_of(image)
        size = Image.open(image).size
        row = {"image": image, "size": size, "chars": len("\n".join(truth)), "lines": len(truth)}
        for program, (command, env) in zip(PROGRAMS, commands(ours, image)):
            text, seconds, mib, status = run(command, env)
            if status != 0:
                print("%s: %s exited %d" % (image, program, status))
            row[program] = dict(score(truth, text), seconds=seconds, mib=mib)
        rows.append(row)
        print("%-30s %10s | %s" % (os.path.basename(image)[:30], "%dx%d" % size, " | ".join(
            "%6.2f %5d %5d %6.2f" % (100 * r["dist"] / row["chars"], r["lost"], r["order"], r["seconds"])
            for r in (row[p] for p in PROGRAMS))))

    chars = sum(r["chars"] for r in rows)
    lines = sum(r["lines"] for r in rows)
    print("-- %s: %d characters, %d lines" % (name, chars, lines))
    print("%-20s %7s %8s %7s %9s %9s %9s %14s %14s" % (
        "program", "CER%", "lost%", "order", "median s", "total s", "peak MiB", "MiB <=1920x1080", "MiB <=2560x1440"))
    for p in PROGRAMS:
        total_dist = sum(r[p]["dist"] for r in rows)
        lost = sum(r[p]["lost"] for r in rows)
        order = sum(r[p]["order"] for r in rows)
        seconds = [r[p]["seconds"] for r in rows]

        def peak(max_pixels):
            return max([r[p]["mib"] for r in rows if r["size"][0] * r["size"][1] <= max_pixels] or [0])

        print("%-20s %7.2f %8.2f %7d %9.2f %9.2f %9.0f %14.0f %14.0f" % (
            p, 100 * total_dist / chars, 100 * lost / lines, order, statistics.median(seconds), sum(seconds),
            max(r[p]["mib"] for r in rows), peak(1920 * 1080), peak(2560 * 1440)))
    ours_total = sum(r["kavrel-ocr"]["seconds"] for r in rows)
    for p in PROGRAMS[1:]:
        print("total wall time of kavrel-ocr over %s: %.2f" % (p, ours_total / sum(r[p]["seconds"] for r in rows)))
    print()


def bench_large(ours, image):
    """Time per thousand characters read; its many columns of dense text
    make reading order there a matter of pixels, so no error rate."""
    truth = truth_of(image)
    size = Image.open(image).size
    print("== large dense image %s, %dx%d (%.0f megapixels, %d characters of text)" % (
        os.path.basename(image), size[0], size[1], size[0] * size[1] / 1e6,
        len("".join(truth)) if truth else 0))
    results = {}
    for program, (command, env) in zip(PROGRAMS, commands(ours, image)):
        if program == "tesseract":
            continue
        text, seconds, mib, _ = run(command, env)
        results[program] = seconds
        chars = len("".join(lines_of(text)))
        print("%-20s %7.1f s, %6.0f MiB, %d characters read, %.0f ms per thousand characters" % (
            program, seconds, mib, chars, 1000 * seconds / max(chars, 1) * 1000))
    print("wall time of kavrel-ocr over tesseract 1 thread: %.2f" % (
        results["kavrel-ocr"] / results["tesseract 1 thread"]))


def main():
    args = sys.argv[1:]
    large = None
    if "--large" in args:
        at = args.index("--large")
        large = args[at + 1]
        del args[at:at + 2]
    if len(args) < 2 or any("=" not in a for a in args[1:]):
        sys.exit(__doc__)
    ours = args[0]
    for named_set in args[1:]:
        name, directory = named_set.split("=", 1)
        bench_set(ours, name, directory)
    if large:
        bench_large(ours, large)


if __name__ == "__main__":
    sys.exit(main())
