#include "text_detection.h"

#include <leptonica/allheaders.h>

#include <algorithm>
#include <memory>

#include "broken_outlines.h"
#include "grey_neighbourhoods.h"
#include "image_file.h"
#include "ringing_slivers.h"

namespace kavrel::ocr {

namespace {

// The least difference of grey between neighbouring pixels that marks the
// edge of a letter: enough for grey text on a dimmed page, too much for the
// noise of a JPEG or the slope of a gradient.
constexpr l_int32 edgeContrast = 24;
// A JPEG's codec rings around every sharp edge: beside a letter, levels
// waver by a good part of the letter's own contrast, enough to make each
// mark taller and to bridge the gap between two items of a row. There, an
// edge must be this much stronger, and at least this share (in percent) of the
// strongest edge within this many pixels around it.
constexpr l_int32 lossyEdgeContrast = 32;
constexpr l_int32 ringingPercent = 35;
constexpr l_int32 ringingReach = 5;
// What the codec leaves of a faint outline (the walls of a filter chip, the
// corners of a pill) are specks this many pixels across at most, which
// would bridge the gaps between the items they stand among; the edges of
// a full stop of the smallest text are wider or higher.
constexpr l_int32 maxLossySpeck = 3;

// Lines straight for this many pixels are the rules of a grid or a panel,
// no stroke of a letter.
constexpr l_int32 minRuleLength = 80;
// The edges found along a line one pixel wide are this many pixels high.
constexpr l_int32 lineEdgeHeight = 3;
// A disc is about as wide as high; the rounded end of a chip, half.
constexpr double minDiscAspect = 0.75;
// The edges of text fill at least this share of their box.
constexpr double minPieceFill = 0.25;
// A chart's axes run along this share of its mark's height and of the
// width beside the value axis.
constexpr double axisShare = 0.9;
// A picture framed by straight sides has its rules within this many pixels
// of each edge of its box.
constexpr l_int32 frameSide = 3;
// A rounded corner is about as wide as it is high; a badge in the corner
// of a picture, with a word or a number in it, this many times at least.
constexpr double minBadgeAspect = 1.5;

// Pieces of a bar this many pixels high at least may be letters.
constexpr l_int32 minWordOnRule = 4;
// A bar's rounded corners lie within this many pixels of its ends.
constexpr l_int32 ruleEnd = 3;
// Along a bar, neighbouring pixels differ by more than this many grey
// levels at one column in this many at most (where a progress track's fill
// ends, say).
constexpr int minStrokeStep = 40;
constexpr int strokesPerColumn = 8;
// Discs threaded on a rule make a mark at least this many times as wide
// as it is high.
constexpr l_int32 minThreadAspect = 15;
// A band across a table (a highlighted row, a header) or a filled chip
// with a word or two in it (an event in a month's grid) is at least this
// many times as wide as it is high.
constexpr l_int32 minBandAspect = 6;

struct BoxaDeleter {
  void operator()(Boxa* boxa) const { boxaDestroy(&boxa); }
};

// How many pixels of the binary `pix` are on in the rectangle at `x`, `y`,
// `w` by `h`; none where it cannot be counted.
l_int32 pixelsIn(Pix* pix, l_int32 x, l_int32 y, l_int32 w, l_int32 h) {
  l_int32 count = 0;
  const BoxPtr rect(boxCreate(x, y, w, h));
  return rect && pixCountPixelsInRect(pix, rect.get(), &count, nullptr) == 0 ? count : 0;
}

// How far apart the greys of the 8-bit `gray` lie within a box.
GreyRange greyRangeIn(Pix* gray) {
  const l_int32 wpl = pixGetWpl(gray);
  const l_uint32* data = pixGetData(gray);
  return [=](const PixelBox& box) {
    int darkest = 255, lightest = 0;
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x) {
        const int level = GET_DATA_BYTE(data + y * wpl, x);
        darkest = std::min(darkest, level);
        lightest = std::max(lightest, level);
      }
    return std::max(0, lightest - darkest);
  };
}

// The binary `pix` within `box`, in the box's own pixels; none where it
// cannot be had.
PixPtr clipped(Pix* pix, const PixelBox& box) {
  const BoxPtr rect(boxCreate(box.left, box.top, box.width(), box.height()));
  return PixPtr(rect ? pixClipRectangle(pix, rect.get(), nullptr) : nullptr);
}

// Clears the responses of `contrast` weaker than a share of the strongest
// one near them: a JPEG's ringing beside the edge that caused it.
bool clearRinging(Pix* contrast) {
  const PixPtr strongest(localMaximum(contrast, ringingReach));
  if (!strongest) return false;
  const l_int32 width = pixGetWidth(contrast), height = pixGetHeight(contrast), wpl = pixGetWpl(contrast);
  l_uint32* data = pixGetData(contrast);
  const l_uint32* near = pixGetData(strongest.get());
  for (l_int32 y = 0; y < height; ++y) {
    l_uint32* row = data + y * wpl;
    const l_uint32* nearRow = near + y * wpl;
    for (l_int32 x = 0; x < width; ++x)
      if (100 * GET_DATA_BYTE(row, x) < ringingPercent * GET_DATA_BYTE(nearRow, x)) SET_DATA_BYTE(row, x, 0);
  }
  return true;
}

// Where the grey level changes sharply between neighbouring pixels: the
// edges of text, light or dark, on any background.
PixPtr edgesOf(Pix* gray, bool lossy) {
  PixPtr contrast(localContrast(gray));
  if (!contrast) return nullptr;
  if (lossy && !clearRinging(contrast.get())) return nullptr;
  // Below the threshold is background; the rest is an edge.
  PixPtr edges(pixThresholdToBinary(contrast.get(), lossy ? lossyEdgeContrast : edgeContrast));
  if (!edges) return nullptr;
  pixInvert(edges.get(), edges.get());
  if (lossy) {
    PixPtr kept(pixSelectBySize(edges.get(), maxLossySpeck + 1, maxLossySpeck + 1, 8, L_SELECT_IF_EITHER, L_SELECT_IF_GTE,
                                 nullptr));
    if (kept) return kept;
  }
  return edges;
}

// A long mark that looks the same in nearly every column is a bar: a rule,
// a progress track, the edge of a panel. Words vary from column to column,
// and no word without ascenders runs to fifteen times its height; but the
// edges of small text (a page's preview in a print dialog) run into one
// band as even as a rule's. Along the middle row of `gray`, a bar's grey
// is even, where the strokes of that text change it every few pixels.
bool isBar(Pix* edges, Pix* gray, const PixelBox& mark) {
  const int w = mark.width(), h = mark.height();
  if (w < 15 * h) return false;
  {
    const l_uint32* middle = pixGetData(gray) + ((mark.top + mark.bottom) / 2) * pixGetWpl(gray);
    int changes = 0;
    for (int x = mark.left; x + 1 < mark.right; ++x)
      changes += std::abs(GET_DATA_BYTE(middle, x + 1) - GET_DATA_BYTE(middle, x)) > minStrokeStep;
    if (changes * strokesPerColumn > w) return false;
  }
  const l_int32 wpl = pixGetWpl(edges);
  const l_uint32* data = pixGetData(edges);
  std::vector<int> counts(w, 0);
  for (int y = mark.top; y < mark.bottom; ++y) {
    const l_uint32* row = data + y * wpl;
    for (int x = 0; x < w; ++x) counts[x] += GET_DATA_BIT(row, mark.left + x);
  }
  std::vector<int> sorted = counts;
  std::nth_element(sorted.begin(), sorted.begin() + w / 2, sorted.end());
  const int median = sorted[w / 2];
  const auto alike = std::count_if(counts.begin(), counts.end(), [&](int c) { return std::abs(c - median) <= 1; });
  return alike * 10 >= w * 9;
}

// In a JPEG, the top and bottom of a faint tag's outline come apart from
// its sides, short bars one over the other with room for a line of text
// between them: they are pieces of the tag, which go back among `marks`
// from `bars`. Such a piece is as high as the edge of a line (the rows
// above it, on it and below it); what the codec leaves of a fainter rule
// is lower, and a rule alone (the line between two steps of a form) has no
// twin.
void keepOutlinePieces(std::vector<PixelBox>& bars, std::vector<PixelBox>& marks) {
  std::vector<std::size_t> pieces;
  for (std::size_t i = 0; i < bars.size(); ++i)
    if (bars[i].width() < minRuleLength && bars[i].height() >= lineEdgeHeight) pieces.push_back(i);
  std::sort(pieces.begin(), pieces.end(), [&](std::size_t a, std::size_t b) { return bars[a].top < bars[b].top; });
  std::vector<bool> paired(bars.size(), false);
  for (std::size_t a = 0; a < pieces.size(); ++a) {
    const PixelBox& top = bars[pieces[a]];
    for (std::size_t b = a + 1; b < pieces.size() && bars[pieces[b]].top - top.top <= maxPiecedFrameHeight; ++b)
      if (outlineTopAndBottom(top, bars[pieces[b]])) paired[pieces[a]] = paired[pieces[b]] = true;
  }
  std::vector<PixelBox> rules;
  for (std::size_t i = 0; i < bars.size(); ++i) (paired[i] ? marks : rules).push_back(bars[i]);
  bars = std::move(rules);
}

// Which rows of the binary `pix` are inked nearly all across: a rule.
std::vector<bool> rowsInkedAcross(Pix* pix) {
  const l_int32 width = pixGetWidth(pix), height = pixGetHeight(pix);
  std::vector<bool> rule(height, false);
  Numa* counts = pixCountPixelsByRow(pix, nullptr);
  if (!counts) return rule;
  for (l_int32 y = 0; y < height; ++y) {
    l_int32 count = 0;
    numaGetIValue(counts, y, &count);
    rule[y] = count * 10 >= width * 9;
  }
  numaDestroy(&counts);
  return rule;
}

// Clears the rows of the binary `pix` that `rows` marks.
void clearRows(Pix* pix, const std::vector<bool>& rows) {
  for (std::size_t y = 0; y < rows.size(); ++y)
    if (rows[y]) pixRasterop(pix, 0, static_cast<l_int32>(y), pixGetWidth(pix), 1, PIX_CLR, nullptr, 0, 0);
}

// The boxes of the pieces of ink of the binary `pix`, in its own pixels;
// none when they cannot be found.
std::vector<PixelBox> pieceBoxes(Pix* pix) {
  const std::unique_ptr<Boxa, BoxaDeleter> boxes(pixConnCompBB(pix, 8));
  if (!boxes) return {};
  std::vector<PixelBox> pieces;
  pieces.reserve(boxaGetCount(boxes.get()));
  for (l_int32 i = 0; i < boxaGetCount(boxes.get()); ++i) {
    l_int32 x = 0, y = 0, w = 0, h = 0;
    boxaGetBoxGeometry(boxes.get(), i, &x, &y, &w, &h);
    pieces.push_back({x, y, x + w, y + h});
  }
  return pieces;
}

// The pieces of `bar` (its ink `within` its box) that stand on its rule or
// hang from it: a heading whose descenders run into the line drawn under
// it. The rule is the rows inked nearly all across; what lies between two
// rules (the walls of a field, text that ran into its outline) stays part
// of the bar, and so do the rounded corners that rise from its ends.
std::vector<PixelBox> wordsOnRule(Pix* within, const PixelBox& bar) {
  const l_int32 width = pixGetWidth(within);
  const std::vector<bool> rule = rowsInkedAcross(within);
  const auto first = std::find(rule.begin(), rule.end(), true);
  if (first == rule.end()) return {};
  const int firstRule = static_cast<int>(first - rule.begin());
  const int lastRule = static_cast<int>(rule.rend() - std::find(rule.rbegin(), rule.rend(), true)) - 1;
  PixPtr rest(pixCopy(nullptr, within));
  if (!rest) return {};
  clearRows(rest.get(), rule);
  std::vector<PixelBox> words;
  for (const PixelBox& piece : pieceBoxes(rest.get())) {
    const bool aboveRules = piece.bottom <= firstRule, belowRules = piece.top >= lastRule + 1;
    const bool corner = (piece.left < ruleEnd || piece.right > width - ruleEnd) && piece.width() < 2 * piece.height();
    if ((aboveRules || belowRules) && !corner && piece.height() >= minWordOnRule)
      words.push_back({bar.left + piece.left, bar.top + piece.top, bar.left + piece.right, bar.top + piece.bottom});
  }
  return words;
}

// A large mark's own ink, `within` its box: the piece that spans the whole
// box, without the marks that lie apart within it.
PixPtr ownInk(Pix* within, const PixelBox& box) {
  Pixa* parts = nullptr;
  const std::unique_ptr<Boxa, BoxaDeleter> partBoxes(pixConnComp(within, &parts, 8));
  if (!partBoxes || !parts) {
    pixaDestroy(&parts);
    return nullptr;
  }
  PixPtr own;
  for (l_int32 i = 0; i < pixaGetCount(parts) && !own; ++i) {
    l_int32 x = 0, y = 0, w = 0, h = 0;
    boxaGetBoxGeometry(partBoxes.get(), i, &x, &y, &w, &h);
    if (x == 0 && y == 0 && w == box.width() && h == box.height()) own.reset(pixaGetPix(parts, i, L_COPY));
  }
  pixaDestroy(&parts);
  return own;
}

// The letters that ran into the top or bottom edge of a band (a row
// highlighted across a table, a coloured header above its columns, a
// filled chip, where a JPEG's blur joins the letters' edges to the band's),
// `within` the band's box: its own ink with the rows inked nearly all
// across taken out, and its two ends. None unless such rows run along its
// top and its bottom, within a fifth of its height of either (a speck the
// codec left right above a chip's top begins the mark's box).
std::vector<PixelBox> piecesOffBand(Pix* within, const PixelBox& band) {
  const PixPtr own = ownInk(within, band);
  if (!own) return {};
  const l_int32 width = band.width(), height = band.height();
  const std::vector<bool> rule = rowsInkedAcross(own.get());
  const l_int32 edge = std::max(frameSide, height / 5);
  if (static_cast<l_int32>(rule.size()) != height || height < 2 * edge) return {};
  if (std::find(rule.begin(), rule.begin() + edge, true) == rule.begin() + edge ||
      std::find(rule.end() - edge, rule.end(), true) == rule.end())
    return {};
  clearRows(own.get(), rule);
  std::vector<PixelBox> pieces;
  for (const PixelBox& piece : pieceBoxes(own.get())) {
    const l_int32 w = piece.width(), h = piece.height();
    if (piece.left < ruleEnd || piece.right > width - ruleEnd || h < minWordOnRule) continue;
    if (pixelsIn(own.get(), piece.left, piece.top, w, h) < minPieceFill * w * h) continue;
    pieces.push_back({band.left + piece.left, band.top + piece.top, band.left + piece.right, band.top + piece.bottom});
  }
  return pieces;
}

// Whether the rules `across` and `down` of a mark are a chart's axes, its
// labels run into them ("400 ms" beside the value axis): a rule down nearly
// all the mark's height, and from its foot a rule across nearly all the
// rest of its width.
bool chartAxes(Pix* across, Pix* down) {
  const l_int32 w = pixGetWidth(down), h = pixGetHeight(down);
  for (l_int32 x = 0; x < w; ++x) {
    if (pixelsIn(down, x, 0, 1, h) < axisShare * h) continue;
    l_int32 foot = h;
    while (foot > 0 && pixelsIn(down, x, foot - 1, 1, 1) == 0) --foot;
    const l_int32 y = std::max(0, foot - frameSide), rest = w - x;
    for (l_int32 row = y; row < std::min(h, foot + frameSide); ++row)
      if (pixelsIn(across, x, row, rest, 1) >= axisShare * rest) return true;
    return false;
  }
  return false;
}

// The pieces of a mark too large to be text (a calendar's grid, a panel
// with rules across it, `within` its box) that are left once the long
// straight lines it is made of are taken out: the day number in a disc on
// the grid, the words of an event whose chip touches a rule. With
// `framedOnly`, none unless rules run along all four sides of the box, or
// it is a chart's axes.
std::vector<PixelBox> piecesOffRules(Pix* within, const PixelBox& box, bool framedOnly) {
  const PixPtr own = ownInk(within, box);
  if (!own) return {};
  const PixPtr across(pixOpenBrick(nullptr, own.get(), minRuleLength, 1));
  const PixPtr down(pixOpenBrick(nullptr, own.get(), 1, minRuleLength));
  if (!across || !down) return {};
  if (framedOnly) {
    const l_int32 w = box.width(), h = box.height();
    const bool framed = pixelsIn(across.get(), 0, 0, w, frameSide) > 0 && pixelsIn(across.get(), 0, h - frameSide, w, frameSide) > 0 &&
                        pixelsIn(down.get(), 0, 0, frameSide, h) > 0 && pixelsIn(down.get(), w - frameSide, 0, frameSide, h) > 0;
    if (!framed && !chartAxes(across.get(), down.get())) return {};
  }
  PixPtr rest(pixSubtract(nullptr, own.get(), across.get()));
  if (!rest) return {};
  pixSubtract(rest.get(), rest.get(), down.get());
  // Whether a rule of `lines` runs along the rows (or columns) of a band.
  const auto meets = [](Pix* lines, l_int32 x, l_int32 y, l_int32 w, l_int32 h) {
    return pixelsIn(lines, x, y, w, h) > 0;
  };
  std::vector<PixelBox> pieces;
  for (const PixelBox& piece : pieceBoxes(rest.get())) {
    const l_int32 x = piece.left, y = piece.top, w = piece.width(), h = piece.height();
    if (h > LineFinderLimits{}.maxTextHeight) continue;
    // A rounded corner joins a rule across to a rule down (in a framed
    // picture, a badge in its corner is wider); the rounded end of a chip
    // or a button, half as wide as high, a rule above to a rule below. Text meets a rule on one side, or a disc around a figure
    // fills the room between two.
    const bool above = meets(across.get(), x - 1, y - 1, w + 2, 2), below = meets(across.get(), x - 1, y + h - 1, w + 2, 2);
    const bool side = meets(down.get(), x - 1, y - 1, 2, h + 2) || meets(down.get(), x + w - 1, y - 1, 2, h + 2);
    if ((above || below) && side && !(framedOnly && w >= minBadgeAspect * h)) continue;
    if (above && below && w < minDiscAspect * h) continue;
    // The lines of a chart drawn across a grid are thin strokes over a
    // wide box; the edges of letters fill much of theirs.
    if (pixelsIn(rest.get(), x, y, w, h) < minPieceFill * w * h) continue;
    pieces.push_back({box.left + x, box.top + y, box.left + x + w, box.top + y + h});
  }
  return pieces;
}

// The discs threaded on a rule (the steps of a progress bar on the line
// that joins them, each with its number), `within` the box of the low, wide
// mark they make with it: what is left once the rule is taken out. None
// unless that is two discs or more, each with ink inside its ring, the rule
// running into its sides at half its height, and each further from the next
// than it is high. An underline runs along the foot of its letters, a line
// struck through them joins letters that stand close, and a slider's knob
// is an empty ring.
std::vector<PixelBox> discsOnThread(Pix* within, const PixelBox& box) {
  const PixPtr own = ownInk(within, box);
  if (!own) return {};
  const PixPtr thread(pixOpenBrick(nullptr, own.get(), minRuleLength, 1));
  if (!thread) return {};
  // The rule's rows are taken out all across: what is left of a disc is
  // its top and its bottom, and the rule's ends beyond the first and the
  // last disc, too short to be found as a rule, go with those rows.
  std::vector<bool> rule(box.height(), false);
  for (l_int32 y = 0; y < box.height(); ++y) rule[y] = pixelsIn(thread.get(), 0, y, box.width(), 1) > 0;
  PixPtr rest(pixCopy(nullptr, own.get())), inside(pixCopy(nullptr, within));
  if (!rest || !inside) return {};
  clearRows(rest.get(), rule);
  clearRows(inside.get(), rule);
  std::vector<PixelBox> pieces = pieceBoxes(rest.get()), discs;
  std::sort(pieces.begin(), pieces.end(), [](const PixelBox& a, const PixelBox& b) { return a.left < b.left; });
  for (const PixelBox& piece : pieces) {
    // The rule's rounded ends leave specks.
    if (piece.width() < minWordOnRule && piece.height() < minWordOnRule) continue;
    if (!discs.empty() && piece.left <= discs.back().right) {
      PixelBox& d = discs.back();
      d = {d.left, std::min(d.top, piece.top), std::max(d.right, piece.right), std::max(d.bottom, piece.bottom)};
    } else {
      discs.push_back(piece);
    }
  }
  if (discs.size() < 2) return {};
  for (std::size_t k = 0; k < discs.size(); ++k) {
    const PixelBox& d = discs[k];
    const l_int32 w = d.width(), h = d.height();
    if (h < 2 * minWordOnRule || w < minDiscAspect * h || h < minDiscAspect * w) return {};
    // The rule runs into the disc's sides within the middle half of its
    // height, and nowhere else.
    for (l_int32 y = 0; y < box.height(); ++y)
      if (rule[y] && (y < d.top + h / 4 || y >= d.bottom - h / 4)) return {};
    if (pixelsIn(inside.get(), d.left + w / 4, d.top + h / 4, std::max(1, w / 2), std::max(1, h / 2)) == 0) return {};
    if (k + 1 < discs.size() && discs[k + 1].left - d.right < std::max(h, discs[k + 1].height())) return {};
  }
  for (PixelBox& d : discs) d = {box.left + d.left, box.top + d.top, box.left + d.right, box.top + d.bottom};
  return discs;
}

// The connected pieces of ink in `edges`, bars left out. A bar's ink is
// cleared, so that it counts for no other mark; the ink of the marks within
// its box stays (the text in a wide field, whose outline looks the same in
// every column), and so does that of the words on its rule, which become
// marks of their own.
std::vector<PixelBox> marksOf(Pix* edges, Pix* gray, bool lossy) {
  std::vector<PixelBox> marks = pieceBoxes(edges), bars;
  const auto firstBar = std::stable_partition(marks.begin(), marks.end(),
                                              [&](const PixelBox& mark) { return !isBar(edges, gray, mark); });
  bars.assign(firstBar, marks.end());
  marks.erase(firstBar, marks.end());
  if (lossy) {
    keepOutlinePieces(bars, marks);
    marks = withoutRingingSlivers(std::move(marks), maxLossySpeck, greyRangeIn(gray));
  }
  // A low, wide mark may be discs threaded on a rule; they take its place.
  std::vector<PixelBox> unthreaded, discs;
  for (const PixelBox& mark : marks) {
    std::vector<PixelBox> threaded;
    if (mark.height() <= minRuleLength && mark.width() >= minThreadAspect * mark.height())
      if (const PixPtr ink = clipped(edges, mark)) threaded = discsOnThread(ink.get(), mark);
    if (threaded.empty()) unthreaded.push_back(mark);
    discs.insert(discs.end(), threaded.begin(), threaded.end());
  }
  marks = std::move(unthreaded);
  marks.insert(marks.end(), discs.begin(), discs.end());
  const std::size_t found = marks.size();
  // Marks too high to be text may be rules that text touches; so may the
  // straight sides of a smaller picture whose badge ran into its corner (a
  // video's length on its thumbnail).
  for (std::size_t i = 0; i < found; ++i) {
    const PixelBox large = marks[i];
    const bool tall = large.height() > LineFinderLimits{}.maxTextHeight;
    // In a JPEG, the letters of a band or a chip run into its edges (the
    // top of a tight chip, right above the ascenders of its word);
    // elsewhere they stand clear of them, and a band is left whole (the
    // selection behind a word of code, read as the frame it is).
    const bool band = lossy && !tall && large.width() >= minBandAspect * large.height() &&
                      large.height() >= 2 * minWordOnRule;
    if (!tall && !band && (large.height() <= minRuleLength || large.width() <= minRuleLength)) continue;
    const PixPtr ink = clipped(edges, large);
    if (!ink) continue;
    for (const PixelBox& piece : band ? piecesOffBand(ink.get(), large) : piecesOffRules(ink.get(), large, !tall))
      marks.push_back(piece);
  }
  for (const PixelBox& bar : bars) {
    const BoxPtr rect(boxCreate(bar.left, bar.top, bar.width(), bar.height()));
    if (!rect) continue;
    const PixPtr within(pixClipRectangle(edges, rect.get(), nullptr));
    pixClearInRect(edges, rect.get());
    if (!within) continue;
    const auto restore = [&](const PixelBox& mark) {
      const PixelBox part{std::max(mark.left, bar.left), std::max(mark.top, bar.top), std::min(mark.right, bar.right),
                          std::min(mark.bottom, bar.bottom)};
      if (part.width() <= 0 || part.height() <= 0) return;
      pixRasterop(edges, part.left, part.top, part.width(), part.height(), PIX_SRC, within.get(), part.left - bar.left,
                  part.top - bar.top);
    };
    for (std::size_t i = 0; i < found; ++i) restore(marks[i]);
    for (const PixelBox& word : wordsOnRule(within.get(), bar)) {
      marks.push_back(word);
      restore(word);
    }
  }
  return marks;
}

}  // namespace

std::vector<PixelBox> detectTextLines(Pix* gray, bool lossy, TreeBranches* branches) {
  const PixPtr edges = edgesOf(gray, lossy);
  if (!edges) return {};
  const std::vector<PixelBox> marks = marksOf(edges.get(), gray, lossy);
  Pix* mask = edges.get();
  const InkCount ink = [mask](const PixelBox& box) -> long {
    return pixelsIn(mask, box.left, box.top, box.width(), box.height());
  };
  // A line's box may reach past the image's edge (one as high as the
  // heading above it, drawn round a row of hyphens at the foot of the
  // image): it holds only what lies within.
  std::vector<PixelBox> lines = findTextLines(marks, ink, {}, branches);
  const int width = pixGetWidth(gray), height = pixGetHeight(gray);
  std::vector<PixelBox> within;
  within.reserve(lines.size());
  for (const PixelBox& line : lines) {
    const PixelBox box{std::max(0, line.left), std::max(0, line.top), std::min(width, line.right),
                       std::min(height, line.bottom)};
    if (box.width() > 0 && box.height() > 0) within.push_back(box);
  }
  return within;
}

}  // namespace kavrel::ocr
