#!/usr/bin/python3
"""Quality and speed of kavrel-ocr beside the plain tesseract command.

  ocr_bench.py KAVREL_OCR IMAGE_DIR

For every IMAGE.png with its IMAGE.txt (the text in reading order), runs
`kavrel-ocr IMAGE` and `tesseract IMAGE stdout`, one after the other, and
prints the character error rate (edit distance over the length of the
truth, blank lines dropped on both sides), the wall time and the peak
resident memory of each run, then the medians and totals.
"""
import glob
import os
import statistics
import subprocess
import sys
import time

import Levenshtein


def lines_of(text):
    return "\n".join(line.strip() for line in text.splitlines() if line.strip())


def run(command):
    started = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    out, _ = process.communicate()
    elapsed = time.perf_counter() - started
    return out.decode("utf-8", "replace"), elapsed, process.returncode


def peak_kib(command):
    """Peak resident memory of one more run, from the kernel's own count."""
    pid = os.fork()
    if pid == 0:
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, 1)
        os.dup2(devnull, 2)
        os.execv(command[0], command)
    _, _, usage = os.wait4(pid, 0)
    return usage.ru_maxrss


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    ours, directory = sys.argv[1], sys.argv[2]
    tesseract = "/usr/bin/tesseract"
    rows = []
    print("%-32s %9s %9s %8s %8s %8s %8s" % ("image", "CER ours", "CER cli", "s ours", "s cli", "MiB ours", "MiB cli"))
    for image in sorted(glob.glob(os.path.join(directory, "*.png"))):
        with open(image[:-4] + ".txt") as f:
            truth = lines_of(f.read())
        mine, t_mine, status = run([ours, image])
        if status != 0:
            print("%s: kavrel-ocr exited %d" % (image, status))
            return 1
        theirs, t_theirs, _ = run([tesseract, image, "stdout"])
        cer_mine = Levenshtein.distance(lines_of(mine), truth) / len(truth)
        cer_theirs = Levenshtein.distance(lines_of(theirs), truth) / len(truth)
        mem_mine = peak_kib([ours, image]) / 1024
        mem_theirs = peak_kib([tesseract, image, "stdout"]) / 1024
        rows.append((cer_mine, cer_theirs, t_mine, t_theirs, mem_mine, mem_theirs, len(truth)))
        print("%-32s %8.2f%% %8.2f%% %8.3f %8.3f %8.0f %8.0f" % (
            os.path.basename(image), 100 * cer_mine, 100 * cer_theirs, t_mine, t_theirs, mem_mine, mem_theirs))
    chars = sum(r[6] for r in rows)
    overall_mine = sum(r[0] * r[6] for r in rows) / chars
    overall_theirs = sum(r[1] * r[6] for r in rows) / chars
    median_mine = statistics.median(r[2] for r in rows)
    median_theirs = statistics.median(r[3] for r in rows)
    print()
    print("character error rate over all %d characters: kavrel-ocr %.2f%%, tesseract %.2f%%" % (
        chars, 100 * overall_mine, 100 * overall_theirs))
    print("median wall time per image: kavrel-ocr %.3f s, tesseract %.3f s (ratio %.2f)" % (
        median_mine, median_theirs, median_mine / median_theirs))
    print("peak resident memory: kavrel-ocr max %.0f MiB, tesseract max %.0f MiB" % (
        max(r[4] for r in rows), max(r[5] for r in rows)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
