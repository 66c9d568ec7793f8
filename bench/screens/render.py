#!/usr/bin/python3
"""Renders the interface pages into the screenshot benchmark set.

  render.py [--truth-only] [PAGE ...]

Each pages/NAME.html is a small interface of its own, drawn only with the
system's fonts and no network. Its first line names how it is shot:

  <!-- render: 1280x800 scale=2 jpeg transparent exif=6 -->

the window size in CSS pixels, the device scale factor (browser zoom), and
what else to make from the shot: a JPEG copy, a PNG whose page background is
transparent, a JPEG whose pixels are stored turned and an EXIF orientation
that turns them back. For every image it writes shots/NAME.png (or .jpg) and
shots/NAME.txt, the visible text lines in reading order: words that share a
row and stand less than about one em apart form one line; lines are ordered
top to bottom and left to right, two lines whose middles lie within 1.2% of
the image height counting as one row.

The images and texts are committed, so the benchmark needs no browser; this
script needs Debian's chromium and python3-pil, and the fonts the pages name
(fonts-roboto-unhinted, fonts-noto-core, fonts-open-sans, fonts-lato,
fonts-cantarell, fonts-jetbrains-mono, fonts-dejavu-core, fonts-liberation2;
a face that is missing, such as Inter, falls back to the system's sans).
With --truth-only it writes the texts again from the pages' layout and
leaves the committed images as they are. That is right only where the
browser and its fonts still lay a page out as they did for its shot: where
a paragraph now wraps elsewhere, its text no longer matches the image.
"""
import glob
import json
import os
import re
import subprocess
import sys
import tempfile

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
PAGES = os.path.join(HERE, "pages")
SHOTS = os.path.join(HERE, "shots")
LINE_TOLERANCE = 0.012
# Words of one row further apart than this many ems are separate items; in
# one run of text (aligned columns of a terminal, say) further than the
# second figure.
ITEM_GAP_EM = 1.2
RUN_GAP_EM = 2.5

CHROMIUM = ["/usr/bin/chromium", "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
            "--no-first-run", "--disable-background-networking", "--disable-component-update",
            "--disable-sync", "--hide-scrollbars", "--disable-extensions", "--mute-audio"]

# Collects every visible word of the page with its box in CSS pixels and
# the size of its font, into an element that the dumped page carries out.
TRUTH_SCRIPT = r"""
<script>
addEventListener('load', () => {
  const words = [];
  const width = innerWidth, height = innerHeight;
  const visible = (el) => {
    for (let e = el; e; e = e.parentElement) {
      const s = getComputedStyle(e);
      if (s.display === 'none' || parseFloat(s.opacity) < 0.05) return false;
    }
    const s = getComputedStyle(el);
    return s.visibility === 'visible' && !/rgba\(.*, 0\)$/.test(s.color);
  };
  const transform = (word, how) =>
    how === 'uppercase' ? word.toUpperCase() : how === 'lowercase' ? word.toLowerCase() :
    how === 'capitalize' ? word.charAt(0).toUpperCase() + word.slice(1) : word;
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  let run = 0;
  for (let node; (node = walker.nextNode());) {
    ++run;
    const el = node.parentElement;
    if (el.closest('script,style,[data-no-truth]') || !visible(el)) continue;
    const style = getComputedStyle(el);
    const re = /\S+/g;
    // A word the browser broke across lines (a long file name in a narrow
    // label) is a piece on each line.
    const pieces = (start, end) => {
      const range = document.createRange();
      range.setStart(node, start);
      range.setEnd(node, end);
      if (range.getClientRects().length <= 1) return [[start, end, range.getBoundingClientRect()]];
      const out = [];
      for (let i = start; i < end; ++i) {
        range.setStart(node, i);
        range.setEnd(node, i + 1);
        const r = range.getBoundingClientRect();
        const last = out[out.length - 1];
        if (last && Math.abs(r.top - last[2].top) < 1) {
          last[1] = i + 1;
          last[2] = DOMRect.fromRect({x: last[2].left, y: last[2].top, width: r.right - last[2].left,
                                      height: Math.max(last[2].bottom, r.bottom) - last[2].top});
        } else {
          out.push([i, i + 1, r]);
        }
      }
      return out;
    };
    for (let m; (m = re.exec(node.textContent));) {
      for (const [start, end, r] of pieces(m.index, m.index + m[0].length)) {
        if (r.width <= 0 || r.height <= 0) continue;
        if (r.left < 0 || r.top < 0 || r.right > width || r.bottom > height) continue;
        const hit = document.elementFromPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        if (!hit || !(hit === el || el.contains(hit) || hit.contains(el))) continue;
        words.push({t: transform(node.textContent.slice(start, end), style.textTransform), x0: r.left, y0: r.top,
                    x1: r.right, y1: r.bottom, em: parseFloat(style.fontSize), run});
      }
    }
  }
  // The value of a text field is shown as its text, though it is no text
  // node, and so is its placeholder while it is empty: their words are
  // measured with the field's own font, from its padding on.
  const measure = document.createElement('canvas').getContext('2d');
  for (const field of document.querySelectorAll('input, textarea')) {
    const shown = field.value || field.placeholder;
    if (!shown || /^(hidden|password|checkbox|radio|range|color|file|submit|button|image)$/.test(field.type) ||
        field.closest('[data-no-truth]') || !visible(field)) continue;
    const style = getComputedStyle(field), r = field.getBoundingClientRect();
    if (r.left < 0 || r.top < 0 || r.right > width || r.bottom > height) continue;
    measure.font = style.font;
    const em = parseFloat(style.fontSize), left = r.left + parseFloat(style.borderLeftWidth) + parseFloat(style.paddingLeft);
    const middle = (r.top + r.bottom) / 2;
    ++run;
    const re = /\S+/g;
    for (let m; (m = re.exec(shown));) {
      const x0 = left + measure.measureText(shown.slice(0, m.index)).width;
      words.push({t: transform(m[0], style.textTransform), x0, y0: middle - em / 2,
                  x1: x0 + measure.measureText(m[0]).width, y1: middle + em / 2, em, run});
    }
  }
  const out = document.createElement('pre');
  out.id = '__truth';
  out.textContent = JSON.stringify({width, height, words});
  document.body.appendChild(out);
});
</script>
"""


def render_settings(html):
    first = html.split("\n", 1)[0]
    m = re.match(r"<!-- render: (\d+)x(\d+)((?: [\w=.]+)*) -->", first)
    if not m:
        raise SystemExit("first line must be <!-- render: WxH ... -->")
    settings = {"width": int(m.group(1)), "height": int(m.group(2)), "scale": 1.0}
    for option in m.group(3).split():
        key, _, value = option.partition("=")
        settings[key] = value if value else True
    settings["scale"] = float(settings["scale"])
    return settings


def chromium(settings, extra, url, profile):
    command = CHROMIUM + ["--user-data-dir=" + profile,
                          "--window-size=%d,%d" % (settings["width"], settings["height"]),
                          "--force-device-scale-factor=%g" % settings["scale"]] + extra + [url]
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True).stdout


def rows_of(words):
    """Words whose middles lie within a third of an em of a row's first word
    share that row."""
    rows = []
    for w in sorted(words, key=lambda w: (w["y0"] + w["y1"]) / 2):
        middle = (w["y0"] + w["y1"]) / 2
        for row in rows:
            if abs(middle - row["middle"]) <= 0.3 * min(w["em"], row["em"]):
                row["words"].append(w)
                break
        else:
            rows.append({"middle": middle, "em": w["em"], "words": [w]})
    return rows


def items_of(words):
    items = []
    for row in rows_of(words):
        current = None
        for w in sorted(row["words"], key=lambda w: w["x0"]):
            limit = RUN_GAP_EM if current and current["run"] == w["run"] else ITEM_GAP_EM
            if current and w["x0"] - current["x1"] <= limit * max(current["em"], w["em"]):
                # Text runs that touch are one word, as the eye reads them;
                # a word space of small text beside large text is no touch.
                touching = w["x0"] - current["x1"] < 0.15 * min(current["last_em"], w["em"])
                current["t"] += ("" if touching else " ") + w["t"]
                current["x1"] = max(current["x1"], w["x1"])
                current["y0"], current["y1"] = min(current["y0"], w["y0"]), max(current["y1"], w["y1"])
                current["em"], current["run"] = max(current["em"], w["em"]), w["run"]
                current["last_em"] = w["em"]
            else:
                current = dict(w, last_em=w["em"])
                items.append(current)
    return items


def reading_order(items, height):
    """The recognizer's own order: a straight insertion sort under the rule
    that lines whose middles lie within the tolerance share a row."""
    def before(a, b):
        ma, mb = (a["y0"] + a["y1"]) / 2 / height, (b["y0"] + b["y1"]) / 2 / height
        if abs(ma - mb) > LINE_TOLERANCE:
            return ma < mb
        return a["x0"] < b["x0"]

    ordered = sorted(items, key=lambda i: (i["y0"], i["x0"]))
    for i in range(1, len(ordered)):
        j = i
        while j > 0 and before(ordered[j], ordered[j - 1]):
            ordered[j], ordered[j - 1] = ordered[j - 1], ordered[j]
            j -= 1
    return ordered


def page_words(html, settings, profile):
    """The visible words of the page, laid out in a viewport of the shot's
    size. A page dumped by the headless browser gets a viewport lower than
    its window by the height of a browser bar; the window is made that much
    higher, so that both runs lay the page out alike."""
    with tempfile.NamedTemporaryFile("w", suffix=".html", dir=PAGES, delete=False) as probe:
        probe.write(html.replace("</body>", TRUTH_SCRIPT + "</body>"))
    try:
        window = dict(settings)
        for _ in range(4):
            dom = chromium(window, ["--virtual-time-budget=3000", "--dump-dom"], "file://" + probe.name,
                           profile).decode()
            m = re.search(r'<pre id="__truth">(.*?)</pre>', dom, re.S)
            found = json.loads(m.group(1).replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&"))
            if found["width"] == settings["width"] and found["height"] == settings["height"]:
                return found
            window["height"] += settings["height"] - found["height"]
    finally:
        os.unlink(probe.name)
    # At some zoom factors the window moves in steps of more than a pixel.
    if found["width"] == settings["width"] and abs(found["height"] - settings["height"]) <= 1:
        return found
    raise SystemExit("the page's viewport stays %dx%d" % (found["width"], found["height"]))


def render(page, profile):
    name = os.path.splitext(os.path.basename(page))[0]
    with open(page) as f:
        html = f.read()
    settings = render_settings(html)
    shot = os.path.join(SHOTS, name + ".png")
    if not TRUTH_ONLY:
        extra = ["--screenshot=" + shot]
        if settings.get("transparent"):
            extra.append("--default-background-color=00000000")
        chromium(settings, extra, "file://" + os.path.abspath(page), profile)

    found = page_words(html, settings, profile)
    items = reading_order(items_of(found["words"]), found["height"])
    truth = "".join(item["t"] + "\n" for item in items)

    image = Image.open(shot)
    expected = (round(settings["width"] * settings["scale"]), round(settings["height"] * settings["scale"]))
    if image.size != expected:
        raise SystemExit("%s: shot is %dx%d, expected %dx%d" % ((name,) + image.size + expected))
    outputs = [name + ".png"]
    if settings.get("jpeg"):
        if not TRUTH_ONLY:
            image.convert("RGB").save(os.path.join(SHOTS, name + ".jpg"), quality=85)
        outputs.append(name + ".jpg")
    if settings.get("exif"):
        # Stored turned, shown upright by a viewer that honours the tag.
        orientation = int(settings["exif"])
        stored = image.convert("RGB").transpose({6: Image.Transpose.ROTATE_90, 8: Image.Transpose.ROTATE_270,
                                                 3: Image.Transpose.ROTATE_180}[orientation])
        exif = Image.Exif()
        exif[0x0112] = orientation
        if not TRUTH_ONLY:
            stored.save(os.path.join(SHOTS, name + "-exif.jpg"), quality=90, exif=exif)
        outputs.append(name + "-exif.jpg")
    for output in outputs:
        with open(os.path.join(SHOTS, os.path.splitext(output)[0] + ".txt"), "w") as f:
            f.write(truth)
    print("%-28s %5dx%-5d %4d lines  %s" % (name, image.size[0], image.size[1], len(items), " ".join(outputs[1:])))


TRUTH_ONLY = False


def main():
    global TRUTH_ONLY
    args = sys.argv[1:]
    if args[:1] == ["--truth-only"]:
        TRUTH_ONLY, args = True, args[1:]
    os.makedirs(SHOTS, exist_ok=True)
    pages = args or sorted(glob.glob(os.path.join(PAGES, "*.html")))
    with tempfile.TemporaryDirectory() as profile:
        for page in pages:
            render(page, profile)


if __name__ == "__main__":
    main()
