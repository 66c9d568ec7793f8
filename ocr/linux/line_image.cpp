#include "line_image.h"

#include <leptonica/allheaders.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ink.h"
#include "ink_runs.h"
#include "line_levels.h"
#include "strike_through.h"

namespace kavrel::ocr {

namespace {

// The engine reads text best at about this height, in pixels.
constexpr int readingHeight = 40;
// Context kept around the line's box, in its heights, and white added
// around that: the engine wants a margin around a line.
constexpr double marginShare = 0.25;
constexpr int padding = 10;
// Anything darker than this is off white.
constexpr int rimLevel = 224;
// In a prepared line, anything darker than this is ink.
constexpr int inkBelow = 128;
// Ink in fewer rows than this is a dash or a speck, which tells nothing of
// the height of a line's text.
constexpr int minInkRows = 6;
// A strike and the letters it crosses are looked for in levels below this.
constexpr int struckInkBelow = 224;
// A round badge with a count in it is at most this many times as wide as
// it is high, and this many pixels high at least (a speck is less).
constexpr double maxBadgeAspect = 2.0;
constexpr int minBadgeHeight = 12;
// The outline of a key is this share of its line's box high at least, and
// inks at most this share of its own box.
constexpr double minKeyShare = 0.8;
constexpr double maxKeyFill = 0.35;
// The text it holds is this share of its height at least: a speck inside
// a zero is none.
constexpr double minKeyTextShare = 0.4;
// Its rounded corners lie within this share of its smaller side of the
// corners of its box.
constexpr double keyCornerShare = 0.25;
// Raising the levels of a line to the third power (a gamma of a third)
// takes a light grey of 200 to 120 and leaves white white.
constexpr l_float32 paleInkGamma = 1.0f / 3;

// `box` of the whole image, where it lies in `crop` of it.
PixelBox inCrop(const PixelBox& box, const PixelBox& crop) {
  return {box.left - crop.left, box.top - crop.top, box.right - crop.left, box.bottom - crop.top};
}

// The ink of a prepared line; none outside it.
IsInk inkOf(Pix* line) { return darkerThan(line, inkBelow); }

GreyHistogram histogramOf(Pix* gray, const PixelBox& box) {
  GreyHistogram counts{};
  const l_int32 wpl = pixGetWpl(gray);
  const l_uint32* data = pixGetData(gray);
  for (int y = box.top; y < box.bottom; ++y) {
    const l_uint32* row = data + y * wpl;
    for (int x = box.left; x < box.right; ++x) ++counts[GET_DATA_BYTE(row, x)];
  }
  return counts;
}

// `crop` of `gray`, each level turned by `map`.
PixPtr mapped(Pix* gray, const PixelBox& crop, const GreyMap& map) {
  PixPtr out(pixCreate(crop.width(), crop.height(), 8));
  if (!out) return nullptr;
  const l_int32 swpl = pixGetWpl(gray), dwpl = pixGetWpl(out.get());
  const l_uint32* sdata = pixGetData(gray);
  l_uint32* ddata = pixGetData(out.get());
  for (int y = 0; y < crop.height(); ++y) {
    const l_uint32* s = sdata + (crop.top + y) * swpl;
    l_uint32* d = ddata + y * dwpl;
    for (int x = 0; x < crop.width(); ++x) SET_DATA_BYTE(d, x, map[GET_DATA_BYTE(s, crop.left + x)]);
  }
  return out;
}

// A letter that touches the surroundings at a corner is at least a fifth
// of its crop's height high.
constexpr l_int32 cropHeightsPerLetter = 5;

// Whatever dark reaches the edge of the crop lies outside the text: the
// surroundings of a tag, a bubble or an avatar once its fill is white.
void clearSurroundings(Pix* line) {
  const PixPtr dark(pixThresholdToBinary(line, inkBelow));
  if (!dark) return;
  const PixPtr inner(pixRemoveBorderConnComps(dark.get(), 8));
  if (!inner) return;
  // A letter of small text may touch them at a corner (the tail of a "g"
  // at the rounded end of a tag): a piece that reaches them only at
  // corners, as high as a letter and within the line's box, stays. (The
  // side of a frame runs out into the margin around the box.)
  const PixPtr sideways(pixRemoveBorderConnComps(dark.get(), 4));
  if (sideways) {
    pixXor(sideways.get(), sideways.get(), inner.get());
    const l_int32 height = pixGetHeight(line), letterHeight = std::max<l_int32>(3, height / cropHeightsPerLetter);
    const l_int32 margin = static_cast<l_int32>(marginShare / (1 + 2 * marginShare) * height);
    const PixPtr letters(pixSelectBySize(sideways.get(), 0, letterHeight, 4, L_SELECT_HEIGHT, L_SELECT_IF_GTE, nullptr));
    Pixa* pieces = nullptr;
    Boxa* boxes = letters ? pixConnComp(letters.get(), &pieces, 4) : nullptr;
    for (l_int32 i = 0; boxes && i < boxaGetCount(boxes); ++i) {
      l_int32 x = 0, y = 0, w = 0, h = 0;
      boxaGetBoxGeometry(boxes, i, &x, &y, &w, &h);
      if (y < margin || y + h > height - margin) continue;
      if (Pix* piece = pixaGetPix(pieces, i, L_CLONE)) {
        pixRasterop(inner.get(), x, y, w, h, PIX_PAINT, piece, 0, 0);
        pixDestroy(&piece);
      }
    }
    boxaDestroy(&boxes);
    pixaDestroy(&pieces);
  }
  pixXor(dark.get(), dark.get(), inner.get());
  // The surroundings' anti-aliased rim, lighter than the cut, goes with them:
  // left behind, the rounded ends of a filled tag read as quotes.
  const PixPtr offWhite(pixThresholdToBinary(line, rimLevel));
  const PixPtr rim(pixDilateBrick(nullptr, dark.get(), 5, 5));
  if (offWhite && rim) {
    pixAnd(rim.get(), rim.get(), offWhite.get());
    pixOr(dark.get(), dark.get(), rim.get());
  }
  pixSetMasked(line, dark.get(), 255);
}

// The connected pieces of ink of a binary image and their boxes; none when
// they cannot be had.
class Pieces {
 public:
  explicit Pieces(Pix* binary) : boxes_(pixConnComp(binary, &pixa_, 8)) {}
  ~Pieces() {
    boxaDestroy(&boxes_);
    pixaDestroy(&pixa_);
  }
  Pieces(const Pieces&) = delete;
  Pieces& operator=(const Pieces&) = delete;

  l_int32 count() const { return boxes_ && pixa_ ? boxaGetCount(boxes_) : 0; }
  PixelBox box(l_int32 i) const {
    l_int32 x = 0, y = 0, w = 0, h = 0;
    boxaGetBoxGeometry(boxes_, i, &x, &y, &w, &h);
    return {x, y, x + w, y + h};
  }
  PixPtr piece(l_int32 i) const { return PixPtr(pixaGetPix(pixa_, i, L_CLONE)); }

 private:
  Pixa* pixa_ = nullptr;  // before the boxes, which fill it
  Boxa* boxes_;
};

// Ink of the prepared `line`, cropped at `crop`, that lies wholly outside
// `box` belongs to something else: the box holds every mark of its line,
// and the margin kept around it may take in the quotes atop the line below
// or the end of the item beside it, which the engine would read as part of
// this line.
void clearOutsideBox(Pix* line, const PixelBox& box, const PixelBox& crop) {
  const PixPtr dark(pixThresholdToBinary(line, inkBelow));
  if (!dark) return;
  const Pieces pieces(dark.get());
  const PixelBox within = inCrop(box, crop);
  const PixPtr outside(pixCreate(pixGetWidth(line), pixGetHeight(line), 1));
  for (l_int32 i = 0; outside && i < pieces.count(); ++i) {
    const PixelBox b = pieces.box(i);
    if (b.right > within.left && b.left < within.right && b.bottom > within.top && b.top < within.bottom) continue;
    const PixPtr piece = pieces.piece(i);
    pixRasterop(outside.get(), b.left, b.top, b.width(), b.height(), PIX_SRC | PIX_DST, piece.get(), 0, 0);
  }
  if (outside) pixSetMasked(line, outside.get(), 255);
}

// The outline of a key drawn around a letter or a word within a sentence
// ("Press [Ctrl] + [K]"), which the engine reads as brackets or for which
// it drops what it holds: a piece of ink about as high as the line's box,
// mostly blank within, with another piece wholly inside it. A letter's
// counter ("O", "D") holds nothing.
void clearKeyOutlines(Pix* line, const PixelBox& box, const PixelBox& crop) {
  // Its thin grey sides come apart at the threshold of ink; at that of
  // anything off white they hold together.
  const PixPtr dark(pixThresholdToBinary(line, rimLevel));
  if (!dark) return;
  const Pieces pieces(dark.get());
  const PixelBox within = inCrop(box, crop);
  const l_int32 n = pieces.count();
  std::vector<PixelBox> boxesOf(n);
  for (l_int32 i = 0; i < n; ++i) boxesOf[i] = pieces.box(i);
  const PixPtr outlines(pixCreate(pixGetWidth(line), pixGetHeight(line), 1));
  std::vector<PixelBox> keys;
  for (l_int32 i = 0; outlines && i < n; ++i) {
    const PixelBox& outer = boxesOf[i];
    if (outer.height() < minKeyShare * within.height() || outer.width() < outer.height() / 2) continue;
    const bool holds = std::any_of(boxesOf.begin(), boxesOf.end(), [&](const PixelBox& other) {
      return other.left > outer.left && other.right < outer.right && other.top > outer.top &&
             other.bottom < outer.bottom && other.height() >= minKeyTextShare * outer.height();
    });
    // A key stands within the sentence: a check box that begins the line
    // is no key.
    const bool after = std::any_of(boxesOf.begin(), boxesOf.end(), [&](const PixelBox& other) {
      return other.right <= outer.left && other.right > within.left;
    });
    if (!holds || !after) continue;
    const PixPtr pieceOwner = pieces.piece(i);
    Pix* piece = pieceOwner.get();
    if (!piece) continue;
    l_int32 count = 0;
    pixCountPixels(piece, &count, nullptr);
    // Its corners are inked, however rounded, where a ring's are blank.
    const int corner = std::max(2, static_cast<int>(keyCornerShare * std::min(outer.width(), outer.height())));
    const auto inked = [&](int x, int y) {
      l_int32 c = 0;
      const BoxPtr area(boxCreate(x, y, corner, corner));
      return area && pixCountPixelsInRect(piece, area.get(), &c, nullptr) == 0 && c > 0;
    };
    const int w = outer.width(), h = outer.height();
    // And it is only an outline: nothing of it lies in its middle, where
    // the strokes of a figure cross.
    l_int32 middle = 0;
    const BoxPtr inside(boxCreate(w / 4, h / 4, w - w / 2, h - h / 2));
    const bool hollow = inside && pixCountPixelsInRect(piece, inside.get(), &middle, nullptr) == 0 && middle == 0;
    if (hollow && count <= maxKeyFill * w * h && inked(0, 0) && inked(w - corner, 0) && inked(0, h - corner) &&
        inked(w - corner, h - corner)) {
      // Its sides go, shadow and anti-aliasing with them; a letter that
      // runs into them keeps all but its edge. Within, its fill and what
      // is left of its rim, lighter than ink, go too.
      const int side = std::max(2, h / 8);
      pixRasterop(outlines.get(), outer.left, outer.top, w, h, PIX_SET, nullptr, 0, 0);
      pixRasterop(outlines.get(), outer.left + side, outer.top + side, w - 2 * side, h - 2 * side, PIX_CLR, nullptr, 0,
                  0);
      keys.push_back(outer);
    }
  }
  if (outlines) pixSetMasked(line, outlines.get(), 255);
  const l_int32 wpl = pixGetWpl(line);
  l_uint32* data = pixGetData(line);
  for (const PixelBox& key : keys)
    for (int y = key.top; y < key.bottom; ++y) {
      l_uint32* row = data + y * wpl;
      for (int x = key.left; x < key.right; ++x)
        if (GET_DATA_BYTE(row, x) >= inkBelow) SET_DATA_BYTE(row, x, 255);
    }
}

// The dark pixels of the prepared `line`, cropped at `crop`, within `box`.
long inkIn(Pix* line, const PixelBox& box, const PixelBox& crop) {
  long dark = 0;
  const l_int32 wpl = pixGetWpl(line);
  const l_uint32* data = pixGetData(line);
  const PixelBox within = inCrop(box, crop);
  for (int y = within.top; y < within.bottom; ++y) {
    const l_uint32* row = data + y * wpl;
    for (int x = within.left; x < within.right; ++x) dark += GET_DATA_BYTE(row, x) < inkBelow;
  }
  return dark;
}

// How many rows of `box` lie from the first that the prepared `line`,
// cropped at `crop`, has ink in to the last; zero when none has.
int inkRows(Pix* line, const PixelBox& box, const PixelBox& crop) {
  const IsInk ink = inkOf(line);
  const PixelBox within = inCrop(box, crop);
  int first = -1, last = -1;
  for (int y = within.top; y < within.bottom; ++y)
    for (int x = within.left; x < within.right; ++x)
      if (ink(x, y)) {
        if (first < 0) first = y;
        last = y;
        break;
      }
  return first < 0 ? 0 : last - first + 1;
}

// Takes out a line struck through the text of `box`, keeping the strokes
// of the letters it crosses.
void clearStrikeThrough(Pix* line, const PixelBox& box, const PixelBox& crop) {
  // Struck text is often paler than the rest of its line (a price no longer
  // asked, in grey beside the one asked).
  const IsInk ink = darkerThan(line, struckInkBelow);
  const PixelBox within = inCrop(box, crop);
  const RowBand strike = findStrikeThrough(within.left, within.top, within.right, within.bottom, ink);
  if (strike.empty()) return;
  const l_int32 wpl = pixGetWpl(line);
  l_uint32* data = pixGetData(line);
  const int left = strike.left, right = strike.right;
  std::vector<bool> keep(right - left);
  for (int x = left; x < right; ++x) keep[x - left] = crossesStrike(strike, x, ink);
  for (int y = strike.top; y < strike.bottom; ++y)
    for (int x = left; x < right; ++x)
      if (!keep[x - left]) SET_DATA_BYTE(data + y * wpl, x, 255);
}

// How the ink and the blank of the prepared `line`, cropped at `crop`, lie
// along the rows of `box`.
RunLengths runsIn(Pix* line, const PixelBox& box, const PixelBox& crop) {
  const PixelBox within = inCrop(box, crop);
  return runLengths(within.left, within.top, within.right, within.bottom, inkOf(line));
}

// The levels of `gray` within `box` where the prepared `line` has ink.
GreyHistogram inkLevels(Pix* gray, Pix* line, const PixelBox& box, const PixelBox& crop) {
  GreyHistogram counts{};
  const l_int32 gwpl = pixGetWpl(gray), lwpl = pixGetWpl(line);
  const l_uint32 *gdata = pixGetData(gray), *ldata = pixGetData(line);
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x)
      if (GET_DATA_BYTE(ldata + (y - crop.top) * lwpl, x - crop.left) < inkBelow)
        ++counts[GET_DATA_BYTE(gdata + y * gwpl, x)];
  return counts;
}

}  // namespace

IsInk darkerThan(Pix* gray, int level) {
  const l_int32 wpl = pixGetWpl(gray), w = pixGetWidth(gray), h = pixGetHeight(gray);
  const l_uint32* data = pixGetData(gray);
  return [=](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && GET_DATA_BYTE(data + y * wpl, x) < level; };
}

std::vector<ColumnRun> columnRunsDarkerThan(Pix* gray, int level) {
  const l_int32 wpl = pixGetWpl(gray);
  const l_uint32* data = pixGetData(gray);
  return columnRuns(pixGetWidth(gray), pixGetHeight(gray),
                    [=](int x, int y) { return GET_DATA_BYTE(data + y * wpl, x) < level; });
}

LineImage prepareLine(Pix* gray, const PixelBox& box) {
  const int h = std::max(box.height(), 1);
  const int margin = std::max(2, static_cast<int>(marginShare * h));
  const PixelBox crop{std::max(0, box.left - margin), std::max(0, box.top - margin),
                      std::min<int>(pixGetWidth(gray), box.right + margin),
                      std::min<int>(pixGetHeight(gray), box.bottom + margin)};
  const GreyHistogram inBox = histogramOf(gray, box);
  PixPtr line = mapped(gray, crop, darkTextOnWhite(inBox));
  if (!line) return {};
  // Bold white text over a gradient or a picture covers more of its box
  // than any one level of what lies behind it, and was taken for the
  // background. What lies in long runs is the background: the line is
  // prepared again with the most common level of what was taken for ink.
  if (inkIsBackground(runsIn(line.get(), box, crop))) {
    PixPtr again = mapped(gray, crop, darkTextOnWhite(inBox, mostCommonLevel(inkLevels(gray, line.get(), box, crop))));
    if (again && !inkIsBackground(runsIn(again.get(), box, crop))) line = std::move(again);
  }
  clearSurroundings(line.get());
  // A line that comes out blank, no wider than a badge, took the page
  // around a round badge, in the corners of its box, for its ink: the badge's fill is its
  // background and the figure in the middle its text, which the middle of
  // the box tells.
  if (inkIn(line.get(), box, crop) == 0 && box.width() <= maxBadgeAspect * h && h >= minBadgeHeight) {
    const int inset = h / 4;
    const PixelBox middle{box.left + inset, box.top + inset, box.right - inset, box.bottom - inset};
    if (middle.width() > 0 && middle.height() > 0)
      if (PixPtr again = mapped(gray, crop, darkTextOnWhite(histogramOf(gray, middle), mostCommonLevel(inBox)))) {
        clearSurroundings(again.get());
        // The figure stands clear of the badge's rim; the ink of an icon
        // reaches out to it.
        const PixelBox inner = inCrop(box, crop);
        const InkBounds figure = inkBounds(inner.left, inner.top, inner.right, inner.bottom, inkOf(again.get()));
        const int rim = inset / 2;
        if (figure.right >= figure.left && figure.left >= inner.left + rim && figure.right < inner.right - rim &&
            figure.top >= inner.top + rim && figure.bottom < inner.bottom - rim)
          line = std::move(again);
      }
  }
  // A line that still comes out blank took its text for its background:
  // bold white text fills more of its box than the light fill around it.
  // It is prepared again with the level all around its box for background.
  if (inkIn(line.get(), box, crop) == 0) {
    GreyHistogram around = histogramOf(gray, crop);
    long aroundPixels = 0;
    for (int level = 0; level < 256; ++level) {
      around[level] -= inBox[level];
      aroundPixels += around[level];
    }
    PixPtr again = aroundPixels > 0 ? mapped(gray, crop, darkTextOnWhite(inBox, mostCommonLevel(around))) : nullptr;
    if (again) {
      clearSurroundings(again.get());
      if (inkIn(again.get(), box, crop) > 0) line = std::move(again);
    }
  }

  clearOutsideBox(line.get(), box, crop);
  clearKeyOutlines(line.get(), box, crop);
  clearStrikeThrough(line.get(), box, crop);
  const int rows = inkRows(line.get(), box, crop);
  const double inkShare = rows >= minInkRows ? std::min(1.0, double(rows) / h) : 1;

  double scale = double(readingHeight) / h;
  if (std::abs(scale - 1) <= 0.1) scale = 1;
  if (scale != 1) {
    PixPtr scaled(pixScale(line.get(), static_cast<l_float32>(scale), static_cast<l_float32>(scale)));
    if (!scaled) return {};
    line = std::move(scaled);
  }
  PixPtr padded(pixAddBorder(line.get(), padding, 255));
  if (!padded) return {};
  return {std::move(padded), static_cast<int>(std::lround(h * scale)), inkShare, crop.top - padding / scale, scale,
          crop.left - padding / scale};
}

LineImage shrunk(const LineImage& line, double share) {
  PixPtr pix(pixScale(line.pix.get(), static_cast<l_float32>(share), static_cast<l_float32>(share)));
  if (!pix) return {};
  // A pixel of the smaller image covers 1 / share of the larger's.
  return {std::move(pix), static_cast<int>(std::lround(line.textHeight * share)), line.inkShare, line.top,
          line.scale * share, line.left};
}

LineImage darkened(const LineImage& line) {
  PixPtr pix(pixGammaTRC(nullptr, line.pix.get(), paleInkGamma, 0, 255));
  if (!pix) return {};
  return {std::move(pix), line.textHeight, line.inkShare, line.top, line.scale, line.left};
}

}  // namespace kavrel::ocr
