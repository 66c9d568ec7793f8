#include "line_finder.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numeric>
#include <optional>
#include <tuple>

#include "broken_outlines.h"
#include "tree_branches.h"

namespace kavrel::ocr {

namespace {

// Lower than this, a mark is a dot, a comma or a speck, not a letter.
constexpr int minLetterHeight = 6;
constexpr int minLetterArea = 24;
// Marks of one row are gathered up to this many text heights apart before
// the row is cut into items.
constexpr double rowReach = 3.0;
// Letters of one row differ in height by less than this factor: a capital
// with a descender beside a lone lowercase letter is about 1.7.
constexpr double maxHeightRatio = 2.0;
constexpr double maxLetterHeightRatio = 1.7;
// Quotes and the dot of a colon set high end within this share of a
// letter's height from its top.
constexpr double quotesBandShare = 0.6;
// An icon beside text is this many times as high as its letters at least;
// a small figure whose edges make a block is of the text's own size.
constexpr double minIconRatio = 1.5;
// Up to this many letters, a row's typical letter height is kept exact.
constexpr std::size_t exactTypicalLetters = 32;
// The strokes of a letter are at most this share of its height; the
// padding between a frame and the text in it is more, on two sides at least.
constexpr double maxStrokeShare = 0.3;
// In a heavy display face, this share.
constexpr double maxHeavyStrokeShare = 0.35;
// A round letter's counter is this share of its width and height at least.
constexpr double minCounterShare = 0.4;
// One letter, even an "M" or a "G", is at most this many times as wide as
// it is high.
constexpr double maxLetterAspect = 1.5;
// A mark made of a few letters ("fg" run together) holds this many
// counters at most, and is at most this many times as high as the highest.
constexpr std::size_t maxCountersOfAMark = 6;
constexpr int maxLetterPerCounter = 6;
// A counter at most this share of its letter's height wide and high is
// small.
constexpr double smallCounterShare = 0.45;
// What a ring holds stands further than this share of its height from
// each of its sides.
constexpr double heldGlyphMargin = 0.25;
// A letter beside a large letter is this share of its height at least.
constexpr double minNeighbourShare = 0.6;
// Even an "l" is this share of its height wide; the side of a frame is
// narrower.
constexpr double minLetterAspect = 0.15;
// A frame's own ink lies within this share of its height from its border
// (a rounded corner reaches in a little); inside that, less than this share
// of the area is its own.
constexpr double frameBorderShare = 0.2;
constexpr double emptyShare = 0.1;
// An outline covers at least this percentage of the straight part of its
// top and bottom edges.
constexpr long outlineCover = 90;
// Text in a tag stands a pixel or two from its outline: a tag is at least
// this high (a label beside a title, shot at 80%, is 12 px).
constexpr int minTagHeight = 12;
// Its sides close it within this share of its height of its left and right
// edges, all through the middle third of its height.
constexpr double tagSideShare = 1.0 / 6;
// And at least this share of the height of its row's text.
constexpr double minTagShare = 0.8;
// Text that ran into an outline touches it across at most this share of
// its straight part.
constexpr double maxTouchingShare = 0.25;
// A frame around text of its own (a badge, a button) is at most this many
// times the height of its row's text; a taller one is a panel.
constexpr double maxBadgeHeight = 3;
// An item whose own text is lower than this share of its row's (links
// beside a logo, a caption beside a heading) is cut again at gaps wider
// than this share of the row's widest gap within an item.
constexpr double smallTextShare = 0.75;
// Small text beside large text on one baseline has its top this share of
// the large text's height below the large text's top at least, its foot
// at most this share below the large text's, and stands this share of
// that height from it at least.
constexpr double sizeChangeDrop = 0.35;
constexpr double sizeChangeFoot = 0.25;
constexpr double sizeChangeGap = 0.15;
// A tag this many text heights from the words on either side of it lies
// within their sentence.
constexpr double inlineGap = 0.4;
// A shape stands this many text heights from the text beside it, at least.
constexpr double shapeGap = 0.3;
// The bars of a chart stand side by side on one axis like the stems of
// "lll", but there are this many of them at least, each is a rectangle,
// solid (this share of its box inked at least, blur and all) or an outline
// with nothing in it (where the threshold follows the bar's own colour), and
// the tallest is this many times the lowest at least: the stems of a word
// are of one height.
constexpr int minChartBars = 3;
constexpr double solidBlockShare = 0.9;
constexpr double chartBarsSpread = 1.2;
// A switch is a pill this many times as wide as it is high at least; its
// outline is at most this share of its height thick beside its knob, the
// knob this many times as wide as high at most, its middle within this
// share of the pill's height of the middle of one end.
constexpr double minSwitchWidth = 1.6;
constexpr double switchSideShare = 0.25;
constexpr double maxKnobAspect = 1.25;
constexpr double knobCentring = 0.2;
// The branches of a tree run through three rows of text at least. Their
// trunk lies within this many columns of their left side, down this share
// of their height at least, and the text beside an arm is at most this
// share of their height.
constexpr int minTreeHeight = 3 * minLetterHeight;
constexpr int treeTrunkStrip = 8;
constexpr double maxTreeTextShare = 0.75;
// Through several rows, its strokes are thin: they ink this share of its
// box at most, where the edges of a word fill most of it; and it is at most
// this many times as wide as high (a panel's edges are wider).
constexpr double maxTreeFill = 0.5;
constexpr double maxTreeAspect = 2.5;
constexpr double fullTrunkShare = 0.9;
// The branch of one row is between these many times as wide as it is high
// (an arm of a few cells), and the text beside it at most this many times
// as high.
constexpr double minBranchWidth = 1.5;
constexpr double maxBranchWidth = 4;
constexpr double maxRowTextShare = 2.5;
// An arm is at most this many times as long as the text beside it is high.
constexpr double maxArmPerText = 3.5;
// A bar of a trunk stands this share of its height at most from the trunk
// above or below it.
constexpr double maxTrunkGap = 0.35;
// A solid patch is at least this many times as wide as it is high.
constexpr double minPatchAspect = 0.75;
// A shape beside text (a check box, a radio button, a switch) is at least
// this share of the text's height high.
constexpr double minShapeShare = 0.5;
// A letter's foot lies within this share of the text's height of its
// row's baseline.
constexpr double baselineShare = 0.05;
// A waist between two stacked lines lies this share of the mark's height
// from its top and bottom at least; it has ink in less than this share of
// its width, and each line ink in this share of the width on average.
constexpr double stackedShare = 0.35;
constexpr double waistShare = 0.1;
// The stem of a descender that joins two lines is this share of their
// height wide, at most. A short name over its address may meet it in two
// or three places: the waist is then inked in this share of the densest
// row of either line at most.
constexpr double stemShare = 0.25;
constexpr double waistPerPeak = 0.2;
// Two lines set tight are at least this many times as wide as high
// together; the rows between them hold at most this share of the ink of
// the densest row of either, and each line on average this many times
// their ink.
constexpr double tightAspect = 3;
constexpr double tightWaistPerPeak = 0.35;
constexpr double tightDensity = 2;
constexpr double textDensity = 0.15;
// Where two lines meet all along, the rows between them have at most this
// share of the ink of the densest row of each.
constexpr double bandShare = 0.35;
// The back that joins the arcs of a letter open at one side lies within
// this share of its width of its other side.
constexpr double letterBackShare = 0.3;
// A word of the same line as one of the two stands within this many of its
// heights of it, is between these shares of its height high and shares
// this share of the lower one's rows; words are at most this many heights
// wide.
constexpr double peerReach = 3;
constexpr std::pair<double, double> peerHeight{0.7, 1.4};
constexpr double peerOverlap = 0.6;
constexpr int maxPeerWidth = 30;
// Extras this small, in shares of the row's text height, are specks; so
// are marks this small within a letter, in shares of its height.
constexpr double speckShare = 0.15;
// A bit of a rule stands this share of the row's text height from every
// letter at least.
constexpr double ruleBitClearance = 0.25;
// A colon stands this share of its row's text height beside it at most, or
// its own height where that is more: in a code font it sits in the middle
// of a cell of its own, after the quote that closes a key.
constexpr double colonReach = 0.5;
// So does a comma, which is at most this many times as wide as it is high.
constexpr double maxCommaAspect = 0.75;
// A quote set high reaches within this share of its row's text height of
// the row's top, or above it.
constexpr double quoteDrop = 0.1;
// A quote is this share of its row's text height at least; a mark beside
// a picture many times its height is none of the picture's.
constexpr double minQuoteShare = 0.3;
// A row this much lower than the row it sits in is punctuation of that row
// (a comma, a quote, a dot leader), not a row of its own.
constexpr double strayRowRatio = 0.6;
// A row of dots is lower still against the row it leads across.
constexpr double dotRowRatio = 0.45;
// Text this share of the height of most of a row's letters is of their size.
constexpr double sameSizeShare = 0.75;
// A mark set high (a degree sign, an asterisk) has its middle this share
// of the row's height above the row's, and is this share of that height at
// least: a word beside the top of a picture many times its height is no
// superscript of it.
constexpr double raisedShare = 0.125;
constexpr double minRaisedHeight = 0.2;
// A mark of punctuation (a quote, a comma, a bracket) is at most this many
// times as wide as it is high; a small word is wider.
constexpr double maxPunctuationAspect = 1.6;
// A dash (a hyphen, a minus sign, an em dash) is a flat bar: at most this
// share of its row's text height high, this many times as wide as high at
// least, and between these shares of that height wide. Its middle lies
// within these shares of the row's band from the top: about half an
// x-height above the baseline.
constexpr double maxDashHeight = 0.3;
constexpr double minDashAspect = 1.6;
constexpr std::pair<double, double> dashWidth{0.2, 1.5};
constexpr std::pair<double, double> dashMiddle{0.35, 0.85};
// A bar or an arrow (a dash with a head) beside a row's text is at most
// this share of the row's text height high, this many times as wide as
// high at least, and this many text heights at most before or after it
// (two word spaces of a row of capitals and figures).
constexpr double maxBarHeight = 0.5, minBarAspect = 1.5, barReach = 0.7;
// A hyphen, even of a code font, is at most this share of its row's text
// height wide.
constexpr double maxLooseBarWidth = 0.6;
// A dash alone in a cell stands this many text heights from any ink beside
// it (a chart's legend swatch stands right before its label, the pieces of
// a faint rule close together) and has no bar within this share of that
// height above or below it (the bars of a menu button, of an equals sign):
// less ink on any side than this share of its own (a speck a JPEG's codec
// left, the faint edge of a stepper's minus).
constexpr double loneDashGap = 1.0;
// The hyphens under a heading are this many times as wide as high at
// least, at least this many side by side, each
// at most this many times its width from the next, at one step within
// this many pixels.
constexpr double minHyphenAspect = 1.4;
constexpr std::size_t minUnderlineDashes = 2;
constexpr double maxDashStep = 2.5;
constexpr int dashStepSlack = 2;
constexpr double loneDashClearance = 0.6;
constexpr double maxInkOverDash = 0.25;
// The text of a dash's row stands within this many of its heights.
constexpr double dashRowReach = 120;

enum class Kind { letters, small, picture };

Kind kindOf(const PixelBox& mark, const LineFinderLimits& limits) {
  const int w = mark.width(), h = mark.height();
  if (h > limits.maxTextHeight) return Kind::picture;
  // Rules (underlines, dashes, separators) and specks never start a row.
  // (The border of a quotation beside its lines is a little thicker, and
  // many times higher than wide.)
  const bool rule = (h <= 8 && w >= 10 * h) || (h <= 4 && w >= 5 * h && w > 12) || (w <= 4 && h >= 5 * w && h > 12) ||
                    (w <= 6 && h >= 8 * w);
  if (rule || h < minLetterHeight || w * h < minLetterArea) return Kind::small;
  return Kind::letters;
}

int overlap(int top1, int bottom1, int top2, int bottom2) { return std::min(bottom1, bottom2) - std::max(top1, top2); }

bool contains(const PixelBox& outer, const PixelBox& inner) {
  return inner.left > outer.left && inner.right < outer.right && inner.top > outer.top && inner.bottom < outer.bottom;
}

long area(const PixelBox& box) { return box.width() > 0 && box.height() > 0 ? long(box.width()) * box.height() : 0; }

// Letters gathered along one row, left to right, and the punctuation and
// rules that sit among them.
struct Row {
  int top, bottom;  // the band that new letters are measured against
  int left, right;
  std::vector<int> letters;
  std::vector<int> extras;
  int textHeight = 0;
  // The height of most of its letters: taken again with each letter while
  // they are few, and each time their number doubles after that.
  int typicalLetter = 0;
  // The icon it began with, which neither sets its band nor counts among
  // its letters' heights; -1 for none.
  int icon = -1;

  int height() const { return bottom - top; }
};

// The height of most of `letters`: the middle one, tallest to lowest.
int typicalHeight(const std::vector<PixelBox>& marks, const std::vector<int>& letters) {
  std::vector<int> heights;
  heights.reserve(letters.size());
  for (const int i : letters) heights.push_back(marks[i].height());
  if (heights.empty()) return 0;
  std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
  return heights[heights.size() / 2];
}

// How well `mark` continues `row`: the share of the smaller height that the
// two share, weighed by how alike their heights are (a word fits the row of
// its own size better than one that a quote mark began), or a negative
// value when it does not continue it at all.
double fit(const Row& row, const PixelBox& mark) {
  const int h = mark.height(), rh = row.height();
  if (mark.left - row.right > rowReach * rh) return -1;
  const int shared = overlap(row.top, row.bottom, mark.top, mark.bottom);
  const double share = double(shared) / std::min(h, rh);
  // Letters of one row have their middles within about a quarter of the
  // taller one's height (a "p" beside capitals); initials in an avatar
  // between a name and its message sit between the two rows.
  const double centres = std::abs((row.top + row.bottom) - (mark.top + mark.bottom)) / 2.0;
  if (share < 0.5 || centres > 0.35 * std::max(h, rh)) return -1;
  // An avatar or a picture beside two lines of text is no letter of either.
  // A small letter is also measured against most of the row's letters: one
  // that a JPEG's codec blurred taller than the rest widens the band
  // without making the text any larger.
  if (std::max(h, rh) > maxHeightRatio * std::min(h, rh) &&
      (h > rh || row.typicalLetter > maxLetterHeightRatio * h))
    return -1;
  return share * std::min(h, rh) / std::max(h, rh);
}

// Whether a dot, comma or rule can carry `row` on: it lies within the
// row's band and within its reach. A row of dots (a leader between a label
// and its value) carries the row across to the value.
bool carries(const Row& row, const PixelBox& mark) {
  const int rh = row.height();
  return mark.left - row.right <= rh && mark.height() <= rh / 2 && mark.top >= row.top &&
         mark.bottom <= row.bottom + rh / 5;
}

// Whether `mark` sits high right after `row`, no wider than punctuation,
// in a row more than twice its height, its middle well above the row's: a
// lowercase letter has its middle at the row's own.
bool setHigh(const Row& row, const PixelBox& mark) {
  const int rh = row.height();
  const double rise = (row.top + row.bottom - mark.top - mark.bottom) / 2.0;
  return mark.left >= row.right && mark.left - row.right <= shapeGap * rh && mark.height() * maxHeightRatio < rh &&
         mark.height() >= minRaisedHeight * rh && mark.width() <= maxPunctuationAspect * mark.height() &&
         mark.top >= row.top - mark.height() / 4 &&
         rise >= raisedShare * rh;
}

// Whether `mark` is a dash at the height of `row`'s text.
bool dashOf(const Row& row, const PixelBox& mark) {
  const double h = row.textHeight, w = mark.width();
  const double middle = (mark.top + mark.bottom) / 2.0 - row.top;
  return h > 0 && mark.height() <= maxDashHeight * h && w >= minDashAspect * mark.height() &&
         w >= dashWidth.first * h && w <= dashWidth.second * h && middle >= dashMiddle.first * row.height() &&
         middle <= dashMiddle.second * row.height();
}

// Whether `mark` is a bar or an arrow of `row`'s text ("A → B", the "-"
// that begins a removed line of a diff): a flat mark at the height of the
// row's text, within a word space or two of it. An arrow is no word of
// small text beside the row, however wide.
bool barOf(const Row& row, const PixelBox& mark) {
  const double h = row.textHeight, w = mark.width();
  const double middle = (mark.top + mark.bottom) / 2.0 - row.top;
  return h > 0 && mark.height() <= maxBarHeight * h && w >= minBarAspect * mark.height() && w <= dashWidth.second * h &&
         middle >= dashMiddle.first * row.height() && middle <= dashMiddle.second * row.height() &&
         mark.left - row.right <= barReach * h && row.left - mark.right <= barReach * h;
}

// Gathers letters into rows, left to right. `small` marks (dots, commas,
// rules, specks) start no row, but join one they lie in as extras.
std::vector<Row> gatherRows(const std::vector<PixelBox>& marks, const std::vector<int>& letters,
                            std::vector<int>& small, const std::function<bool(int)>& isBlock) {
  std::vector<int> byLeft = letters;
  byLeft.insert(byLeft.end(), small.begin(), small.end());
  std::vector<bool> isSmall(marks.size(), false);
  for (const int i : small) isSmall[i] = true;
  std::stable_sort(byLeft.begin(), byLeft.end(), [&](int a, int b) { return marks[a].left < marks[b].left; });
  small.clear();

  std::vector<Row> open, closed;
  for (const int index : byLeft) {
    const PixelBox& mark = marks[index];
    // Rows that no later mark can reach any more are done with.
    std::erase_if(open, [&](const Row& row) {
      if (mark.left - row.right <= rowReach * row.height()) return false;
      closed.push_back(row);
      return true;
    });
    if (isSmall[index]) {
      Row* host = nullptr;
      for (Row& row : open)
        if (carries(row, mark) && (!host || row.right > host->right)) host = &row;
      if (host) {
        host->extras.push_back(index);
        host->right = std::max(host->right, mark.right);
      } else {
        small.push_back(index);
      }
      continue;
    }
    // A small mark set high right after a row (a degree sign, a
    // superscript, a closing quote) is part of it, however much smaller
    // than its letters; an icon alone (a block) has none, but the title
    // beside it.
    const auto iconAlone = [&](const Row& row) { return row.letters.size() == 1 && isBlock(row.letters.front()); };
    if (const auto raised = std::find_if(open.begin(), open.end(),
                                         [&](const Row& row) { return setHigh(row, mark) && !iconAlone(row); });
        raised != open.end()) {
      raised->extras.push_back(index);
      raised->right = std::max(raised->right, mark.right);
      continue;
    }
    Row* best = nullptr;
    double bestFit = -1;
    for (Row& row : open) {
      const double f = fit(row, mark);
      if (f > bestFit || (f == bestFit && best && row.right > best->right)) best = &row, bestFit = f;
    }
    if (!best) {
      open.push_back({mark.top, mark.bottom, mark.left, mark.right, {index}, {}, 0, mark.height()});
      continue;
    }
    // An icon that began a row, taller than the text beside it, sets no
    // band for that text: the first letter does, and the letters after it
    // are measured against theirs alone.
    if (iconAlone(*best) && best->height() >= minIconRatio * mark.height() && !isBlock(index)) {
      best->icon = best->letters.front();
      best->letters.push_back(index);
      best->top = mark.top, best->bottom = mark.bottom, best->right = std::max(best->right, mark.right);
      best->typicalLetter = mark.height();
      continue;
    }
    best->letters.push_back(index);
    if (const std::size_t n = best->letters.size(); n <= exactTypicalLetters || (n & (n - 1)) == 0) {
      std::vector<int> text = best->letters;
      std::erase(text, best->icon);
      best->typicalLetter = typicalHeight(marks, text);
    }
    best->right = std::max(best->right, mark.right);
    // A mark much taller than the row (an icon beside the text) joins it
    // without widening the band that later letters are measured against;
    // but a row whose band ends in the top of the letter (the closing quote
    // and the colon of a key in a code font, then the value's opening
    // quote) is punctuation, and the letter's band takes it in.
    if (mark.height() <= 1.5 * best->height() || best->bottom <= mark.top + quotesBandShare * mark.height()) {
      best->top = std::min(best->top, mark.top);
      best->bottom = std::max(best->bottom, mark.bottom);
    }
  }
  closed.insert(closed.end(), open.begin(), open.end());
  return closed;
}

// The height of a row's text: its tallest letter, or word where the
// letters touch, leaving out marks much taller than the rest.
int textHeightOf(const std::vector<PixelBox>& marks, const std::vector<int>& letters) {
  std::vector<int> heights;
  for (const int i : letters) heights.push_back(marks[i].height());
  std::sort(heights.begin(), heights.end());
  const int median = heights[heights.size() / 2];
  int tallest = median;
  for (const int h : heights)
    if (h <= 1.8 * median) tallest = h;
  return tallest;
}

// Rows by the stretch of the image they cover, to find the rows near a
// mark without looking at every row.
class RowIndex {
 public:
  static constexpr int band = 32;

  explicit RowIndex(const std::vector<Row>& rows) {
    int bottom = 0;
    for (const Row& row : rows) bottom = std::max(bottom, row.bottom);
    buckets_.resize(bottom / band + 1);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
      for (int b = rows[i].top / band; b <= (rows[i].bottom - 1) / band; ++b) buckets_[b].push_back(i);
  }

  // Rows whose band may come within `reach` of the rows top to bottom.
  template <typename Visit>
  void near(int top, int bottom, int reach, Visit visit) const {
    const int first = std::max(0, (top - reach) / band);
    const int last = std::min(static_cast<int>(buckets_.size()) - 1, (bottom + reach) / band);
    for (int b = first; b <= last; ++b)
      for (const int i : buckets_[b]) visit(i);
  }

 private:
  std::vector<std::vector<int>> buckets_;
};

// The row that a mark of punctuation, a rule or a stray piece of a letter
// belongs to: one whose text it touches or lies beside, taller than itself.
int hostOf(const std::vector<Row>& rows, const RowIndex& index, const PixelBox& mark, int self, bool leader = false,
           bool colon = false) {
  // Closest beside the mark first, then the row the mark sits in most.
  int best = -1;
  std::tuple<int, int, int> bestRank;
  index.near(mark.top, mark.bottom, RowIndex::band, [&](int i) {
    if (i == self) return;
    const Row& row = rows[i];
    const int h = row.textHeight;
    if (row.letters.empty() || mark.height() > h || mark.width() > row.right - row.left + h) return;
    // Even the dot of a heading is a tenth of its height; a caption under
    // a picture is of a size of its own.
    if (mark.height() * 10 < h) return;
    // Punctuation sits at most its own height above or below the letters,
    // and as far beside them; a leader begins a space or so after them.
    const int reach = std::max(2, std::min(h / 3, mark.height()));
    if (overlap(row.top - reach, row.bottom + reach, mark.top, mark.bottom) <= 0) return;
    const int distance = std::max({0, row.left - mark.right, mark.left - row.right});
    if (distance > (leader ? h : colon ? std::max(reach, static_cast<int>(colonReach * h)) : reach)) return;
    const std::tuple<int, int, int> rank{distance, -overlap(row.top, row.bottom, mark.top, mark.bottom),
                                         std::abs(row.top + row.bottom - mark.top - mark.bottom)};
    if (best < 0 || rank < bestRank) best = i, bestRank = rank;
  });
  return best;
}

// The other dot of a colon whose one dot is the lone letter of row `self`:
// a dot of the same size straight below or above it, a gap of about its
// height between them, itself the lone letter of a row or one of the
// `small` marks (ordered by left edge). Its row is -1 for a small mark,
// its mark -1 where there is none.
struct ColonDot {
  int mark = -1, row = -1;
};

ColonDot colonPartner(const std::vector<PixelBox>& marks, const std::vector<Row>& rows,
                                     const RowIndex& index, const std::vector<int>& smallByLeft, int self) {
  const PixelBox& dot = marks[rows[self].letters.front()];
  const auto dotShaped = [](const PixelBox& box) {
    return box.width() <= maxPunctuationAspect * box.height() && box.height() <= maxPunctuationAspect * box.width();
  };
  const auto pairs = [&](const PixelBox& other) {
    const int gap = std::max(other.top - dot.bottom, dot.top - other.bottom);
    return dotShaped(other) && std::abs(other.width() - dot.width()) <= 1 &&
           std::abs(other.height() - dot.height()) <= 1 && std::abs(other.left - dot.left) <= 1 &&
           gap >= dot.height() / 2 && gap <= 2 * dot.height();
  };
  if (!dotShaped(dot)) return {};
  ColonDot partner;
  index.near(dot.top, dot.bottom, 3 * dot.height(), [&](int i) {
    if (i == self || partner.mark >= 0 || rows[i].letters.size() != 1 || !rows[i].extras.empty()) return;
    if (pairs(marks[rows[i].letters.front()])) partner = {rows[i].letters.front(), i};
  });
  if (partner.mark >= 0) return partner;
  auto m = std::lower_bound(smallByLeft.begin(), smallByLeft.end(), dot.left - 1,
                            [&](int mark, int left) { return marks[mark].left < left; });
  for (; m != smallByLeft.end() && marks[*m].left <= dot.left + 1; ++m)
    if (pairs(marks[*m])) return {*m, -1};
  return {};
}

// Whether `letters` (left to right) are a row of dots: each about as wide
// as it is high, all of one size, set apart by half their width at least,
// as the dots of a leader are, where the letters of a word touch or nearly
// do. (Dots that blur, in a JPEG, are as high as small letters.)
bool dotted(const std::vector<PixelBox>& marks, const std::vector<int>& letters) {
  const PixelBox& first = marks[letters.front()];
  for (std::size_t k = 0; k < letters.size(); ++k) {
    const PixelBox& dot = marks[letters[k]];
    if (dot.width() > maxPunctuationAspect * dot.height() || dot.height() > maxPunctuationAspect * dot.width() ||
        std::abs(dot.height() - first.height()) > 1)
      return false;
    if (k > 0 && 2 * (dot.left - marks[letters[k - 1]].right) < dot.width()) return false;
  }
  return true;
}

// The quotes and the colon of a quoted key in a code font ("user": "mara")
// stand high beside its lowercase letters and make a row of their own,
// across the gaps between the key and the value. Each mark of row `self`
// that is no wider than punctuation, lies right beside a row whose text is
// far taller (but no picture), within its band and set high in it, at its
// top and so clear of its baseline, joins that row; the rest stay (small
// text on the row's baseline, "/ month" after a price, is a line of its
// own). Whether any joined.
bool scatterPunctuation(const std::vector<PixelBox>& marks, std::vector<Row>& rows, const RowIndex& index, int self) {
  Row& stray = rows[self];
  std::vector<int> kept;
  std::vector<std::pair<int, int>> moved;  // a mark and the row it joined
  for (const int m : stray.letters) {
    const PixelBox& mark = marks[m];
    const int host = mark.width() <= maxPunctuationAspect * mark.height() ? hostOf(rows, index, mark, self) : -1;
    const int middle = (mark.top + mark.bottom) / 2;
    if (host < 0 || mark.height() >= strayRowRatio * rows[host].textHeight ||
        mark.height() < minQuoteShare * rows[host].textHeight || middle < rows[host].top ||
        mark.top > rows[host].top + quoteDrop * rows[host].textHeight) {
      kept.push_back(m);
      continue;
    }
    Row& into = rows[host];
    into.extras.push_back(m);
    into.left = std::min(into.left, mark.left);
    into.right = std::max(into.right, mark.right);
    moved.emplace_back(m, host);
  }
  if (moved.empty()) return false;
  stray.letters = kept;
  // The small marks it carried go with the nearest mark that stayed, or
  // else with the nearest that left.
  const auto gap = [&](int a, int b) {
    return std::max({0, marks[a].left - marks[b].right, marks[b].left - marks[a].right});
  };
  std::vector<int> extras;
  for (const int e : stray.extras) {
    const auto near = std::min_element(moved.begin(), moved.end(),
                                       [&](const auto& a, const auto& b) { return gap(e, a.first) < gap(e, b.first); });
    const bool stays = std::any_of(kept.begin(), kept.end(), [&](int k) { return gap(e, k) <= gap(e, near->first); });
    if (stays) extras.push_back(e);
    else rows[near->second].extras.push_back(e);
  }
  stray.extras = extras;
  if (!kept.empty()) {
    PixelBox box = marks[kept.front()];
    for (const int m : kept) box = unite(box, marks[m]);
    for (const int m : extras) box = unite(box, marks[m]);
    stray.left = box.left, stray.top = box.top, stray.right = box.right, stray.bottom = box.bottom;
    stray.textHeight = textHeightOf(marks, kept);
  }
  return true;
}

// Rows much lower than a row they sit in (quotes, commas, a dot leader)
// and loose small marks join that row as extras: they bridge gaps between
// its words, but do not count towards its text height.
// Returns the small marks that joined no row.
std::vector<int> gatherExtras(const std::vector<PixelBox>& marks, const std::vector<int>& small, std::vector<Row>& rows,
                              const std::function<bool(int)>& isBlock) {
  for (Row& row : rows) row.textHeight = textHeightOf(marks, row.letters);
  const RowIndex index(rows);
  std::vector<int> smallByLeft = small;
  std::sort(smallByLeft.begin(), smallByLeft.end(), [&](int a, int b) { return marks[a].left < marks[b].left; });
  // Punctuation that joined a row reaches it on to the next mark: in a code
  // font a colon stands a cell after the quote that closes a key, further
  // from the key's letters than punctuation stands from a word.
  for (bool joined = true; joined;) {
    joined = false;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
      Row& stray = rows[i];
      if (stray.letters.empty()) continue;
      const bool leader = stray.letters.size() > 2 && dotted(marks, stray.letters);
      if (stray.letters.size() > 2 && !leader) {
        joined = scatterPunctuation(marks, rows, index, i) || joined;
        continue;
      }
      const ColonDot partner =
          stray.letters.size() == 1 ? colonPartner(marks, rows, index, smallByLeft, i) : ColonDot{};
      const bool colon = partner.mark >= 0;
      const PixelBox box = colon ? unite(marks[stray.letters.front()], marks[partner.mark])
                                 : PixelBox{stray.left, stray.top, stray.right, stray.bottom};
      int host = hostOf(rows, index, box, i, leader, colon);
      // So does a comma, after the quote that closes a value: a stroke that
      // hangs from the row's baseline, below the middle of its band.
      if (host < 0 && !colon && !leader && stray.letters.size() == 1 && box.width() <= maxCommaAspect * box.height()) {
        const int commaHost = hostOf(rows, index, box, i, false, true);
        if (commaHost >= 0 && box.left >= rows[commaHost].right && box.bottom > rows[commaHost].bottom &&
            2 * box.top > rows[commaHost].top + rows[commaHost].bottom)
          host = commaHost;
      }
      if (host < 0 || stray.textHeight >= (leader ? dotRowRatio : strayRowRatio) * rows[host].textHeight) continue;
      // Punctuation over a row's letters reaches into their band (a quote at
      // their top, a comma at their foot); a number about as high as most of
      // them, wholly above them and clear of them, is a row of its own: the
      // line number before a line of code whose tallest marks a JPEG's blur
      // ran together. So is text wholly above or below a row of blocks
      // alone, with nothing in them (the letters over the columns of a seat
      // map's empty seats).
      const bool clear = overlap(rows[host].top - 1, rows[host].bottom + 1, stray.top, stray.bottom) <= 0;
      if (clear && ((stray.left >= rows[host].left &&
                     stray.textHeight >= sameSizeShare * typicalHeight(marks, rows[host].letters)) ||
                    std::all_of(rows[host].letters.begin(), rows[host].letters.end(), isBlock)))
        continue;
      // A bar stands beside a row's text, whose size an icon beside it (a
      // block among letters) does not change; a row of an icon alone has
      // none: the flat word of small text next to it is a line of its own.
      // (Blocks side by side are figures of a heavy face.)
      const auto barOfText = [&](const Row& row) {
        Row text = row;
        std::vector<int> letters;
        std::copy_if(row.letters.begin(), row.letters.end(), std::back_inserter(letters),
                     [&](int m) { return !isBlock(m); });
        if (!letters.empty() || row.letters.size() == 1) text.letters = letters;
        text.textHeight = text.letters.empty() ? 0 : textHeightOf(marks, text.letters);
        return barOf(text, box);
      };
      // Punctuation is narrow, against the row's text and against its own
      // height, but for the sign before a number ("−€ 23.40"); a word or two
      // of small text beside a large number is a line of its own.
      const bool dash = stray.letters.size() == 1 &&
                        ((stray.right <= rows[host].left && dashOf(rows[host], box)) || barOfText(rows[host]));
      if (!dash && std::any_of(stray.letters.begin(), stray.letters.end(), [&](int m) {
            return marks[m].width() > strayRowRatio * rows[host].textHeight ||
                   marks[m].width() > maxPunctuationAspect * marks[m].height();
          }))
        continue;
      Row& into = rows[host];
      into.extras.insert(into.extras.end(), stray.letters.begin(), stray.letters.end());
      into.extras.insert(into.extras.end(), stray.extras.begin(), stray.extras.end());
      into.left = std::min(into.left, box.left);
      into.right = std::max(into.right, box.right);
      stray.letters.clear();
      stray.extras.clear();
      // A small dot joins the row with the other small marks, now within
      // its reach.
      if (partner.row >= 0) {
        Row& other = rows[partner.row];
        into.extras.insert(into.extras.end(), other.letters.begin(), other.letters.end());
        into.extras.insert(into.extras.end(), other.extras.begin(), other.extras.end());
        other.letters.clear();
        other.extras.clear();
      }
      joined = true;
      // A leader carries its row across to the value at its other end, which
      // was too far away to be gathered with it.
      if (leader) {
        const PixelBox reach{box.right, into.top, box.right + into.textHeight, into.bottom};
        index.near(reach.top, reach.bottom, RowIndex::band, [&](int j) {
          Row& value = rows[j];
          if (j == host || j == i || value.letters.empty() || value.left < box.right || value.left > reach.right ||
              overlap(value.top, value.bottom, into.top, into.bottom) * 2 < std::min(value.height(), into.height()))
            return;
          into.letters.insert(into.letters.end(), value.letters.begin(), value.letters.end());
          into.extras.insert(into.extras.end(), value.extras.begin(), value.extras.end());
          into.right = std::max(into.right, value.right);
          value.letters.clear();
          value.extras.clear();
        });
      }
    }
  }
  std::vector<int> loose;
  for (const int mark : small) {
    int host = hostOf(rows, index, marks[mark], -1);
    // A hyphen a word space before or after a row's text, further than
    // punctuation stands from it, is of that row too; a chart's swatch
    // before its label is wider.
    if (host < 0)
      index.near(marks[mark].top, marks[mark].bottom, RowIndex::band, [&](int i) {
        if (host < 0 && !rows[i].letters.empty() && barOf(rows[i], marks[mark]) &&
            marks[mark].width() <= maxLooseBarWidth * rows[i].textHeight)
          host = i;
      });
    if (host >= 0)
      rows[host].extras.push_back(mark);
    else
      loose.push_back(mark);
  }
  return loose;
}

// The lines of dashes that stand alone in a cell of a row ("-" for a value
// that is not there), from the `loose` small marks: a dash at the height of
// text further along its row, clear of that text and of any ink above or
// below it. Each line spans the band of its row's text, as that text's
// lines do.
void addLoneDashes(const std::vector<PixelBox>& marks, const std::vector<int>& loose, const std::vector<Row>& rows,
                   const InkCount& ink, std::vector<PixelBox>& lines) {
  const RowIndex index(rows);
  for (const int m : loose) {
    const PixelBox& mark = marks[m];
    int nearest = -1, nearestGap = 0;
    index.near(mark.top, mark.bottom, RowIndex::band, [&](int i) {
      const Row& row = rows[i];
      if (row.letters.empty() || !dashOf(row, mark)) return;
      const int gap = std::max(row.left - mark.right, mark.left - row.right);
      if (gap > dashRowReach * row.textHeight) return;
      if (nearest < 0 || gap < nearestGap) nearest = i, nearestGap = gap;
    });
    if (nearest < 0) continue;
    const Row& row = rows[nearest];
    const int clearance = static_cast<int>(loneDashClearance * row.textHeight);
    const int apart = static_cast<int>(loneDashGap * row.textHeight);
    const PixelBox above{mark.left, std::max(0, mark.top - clearance), mark.right, mark.top},
        below{mark.left, mark.bottom, mark.right, mark.bottom + clearance},
        before{std::max(0, mark.left - apart), mark.top, mark.left, mark.bottom},
        after{mark.right, mark.top, mark.right + apart, mark.bottom};
    const double barInk = maxInkOverDash * static_cast<double>(ink(mark));
    if (static_cast<double>(ink(before)) <= barInk && static_cast<double>(ink(after)) <= barInk &&
        static_cast<double>(ink(above)) <= barInk &&
        static_cast<double>(ink(below)) <= barInk)
      lines.push_back({mark.left, row.top, mark.right, row.bottom});
  }
}

// The hyphens a terminal prints under the heading of each column of a
// table ("----" under "Mode"): flat marks too small for a row of their own,
// side by side at one step, level, of one width, each run as wide as the
// heading right above it, within half a step at either end. (A dashed
// border runs on past the text it holds.) Each run is a line of `lines` as
// high as its heading.
void addDashUnderlines(const std::vector<PixelBox>& marks, const std::vector<int>& loose, std::vector<PixelBox>& lines) {
  std::vector<int> dashes;
  for (const int m : loose)
    if (marks[m].width() >= minHyphenAspect * marks[m].height()) dashes.push_back(m);
  std::sort(dashes.begin(), dashes.end(), [&](int a, int b) {
    return marks[a].top != marks[b].top ? marks[a].top < marks[b].top : marks[a].left < marks[b].left;
  });
  const std::size_t found = lines.size();
  for (std::size_t k = 0; k < dashes.size();) {
    // A run: the next dash on the same rows at the first step.
    std::size_t end = k + 1;
    int step = 0;
    while (end < dashes.size()) {
      const PixelBox &last = marks[dashes[end - 1]], &next = marks[dashes[end]];
      // A space between the hyphens of two headings is one step more.
      const int s = next.left - last.left;
      const bool oneStep = step > 0 && std::abs(s - step) <= dashStepSlack;
      const bool twoSteps = step > 0 && std::abs(s - 2 * step) <= 2 * dashStepSlack;
      if (std::abs(next.top - last.top) > 1 || std::abs(next.bottom - last.bottom) > 1 ||
          std::abs(next.width() - last.width()) > dashStepSlack || s <= last.width() ||
          (step == 0 && s > maxDashStep * last.width()) || (step > 0 && !oneStep && !twoSteps))
        break;
      if (step == 0) step = s;
      ++end;
    }
    const std::size_t count = end - k;
    const PixelBox run{marks[dashes[k]].left, marks[dashes[k]].top, marks[dashes[end - 1]].right,
                       marks[dashes[end - 1]].bottom};
    k = end;
    if (count < minUnderlineDashes) continue;
    for (std::size_t i = 0; i < found; ++i) {
      const PixelBox& heading = lines[i];
      if (heading.bottom > run.top || run.top - heading.bottom > heading.height() ||
          std::abs(heading.left - run.left) > step / 2 || std::abs(heading.right - run.right) > step / 2)
        continue;
      const int middle = (run.top + run.bottom) / 2, half = heading.height() / 2;
      lines.push_back({run.left, std::max(heading.bottom, middle - half), run.right, middle + half});
      break;
    }
  }
}

// Where the letters of the marks `all[first..last]` (left to right) change
// from large text to small text on one baseline: the first mark of the
// small run, set a little apart, whose letters reach no higher than well
// below the top of the large run and no lower than a little below its
// foot. `first` where there is no such change. Capitals beside lowercase
// letters differ by less: a quarter of their height. (Small text before
// large text is left alone: the large may be two lines run together.)
template <typename IsLetter>
std::size_t sizeChange(const std::vector<PixelBox>& marks, const std::vector<int>& all, std::size_t first,
                       std::size_t last, IsLetter isLetter) {
  const std::size_t n = last - first + 1;
  if (n < 2) return first;
  // The span of the letters up to each mark and from each mark on.
  std::vector<PixelBox> before(n), after(n);
  const PixelBox none{0, 1 << 30, 0, -(1 << 30)};
  for (std::size_t k = 0; k < n; ++k) {
    const PixelBox& m = marks[all[first + k]];
    PixelBox span = k > 0 ? before[k - 1] : none;
    if (isLetter(all[first + k])) span = {0, std::min(span.top, m.top), 0, std::max(span.bottom, m.bottom)};
    before[k] = span;
  }
  for (std::size_t k = n; k-- > 0;) {
    const PixelBox& m = marks[all[first + k]];
    PixelBox span = k + 1 < n ? after[k + 1] : none;
    if (isLetter(all[first + k])) span = {0, std::min(span.top, m.top), 0, std::max(span.bottom, m.bottom)};
    after[k] = span;
  }
  const auto within = [](const PixelBox& small, const PixelBox& large) {
    const int height = large.bottom - large.top;
    return height > 0 && small.bottom > small.top && small.top - large.top >= sizeChangeDrop * height &&
           small.bottom - large.bottom <= sizeChangeFoot * height;
  };
  // A lone mark of punctuation after the large text (the comma after a
  // quoted value) is none of a smaller text.
  const auto lonePunctuation = [&](std::size_t k) {
    const PixelBox& m = marks[all[first + k]];
    return k + 1 == n && m.width() < m.height();
  };
  int right = marks[all[first]].right;
  for (std::size_t k = 1; k < n; ++k) {
    const PixelBox &left = before[k - 1], &rest = after[k];
    const int larger = std::max(left.bottom - left.top, rest.bottom - rest.top);
    if (marks[all[first + k]].left - right >= sizeChangeGap * larger && within(rest, left) && !lonePunctuation(k))
      return first + k;
    right = std::max(right, marks[all[first + k]].right);
  }
  return first;
}

// Cuts a row into items where the gap between neighbouring marks is wide.
template <typename IsShape, typename IsRing, typename IsTag, typename IsBlock, typename TextInside>
void cutIntoItems(const std::vector<PixelBox>& marks, Row& row, const LineFinderLimits& limits, IsShape isShape,
                  IsRing isRing, IsTag looksLikeTag, IsBlock isBlock, TextInside textInside,
                  const std::vector<int>& framesByTop, std::vector<PixelBox>& lines) {
  std::vector<int> all = row.letters;
  // Specks smaller than a full stop of the row's text (the corner of a
  // faint highlight, noise) would bridge the gap between two items; so
  // would the bits of faint rules that a JPEG leaves around a table's cell,
  // above or below the row's letters (into their blur by a pixel at most):
  // flat above them, or standing well apart from every letter. A comma or
  // a full stop stands close after its word, an accent over its letter.
  const int speck = static_cast<int>(speckShare * row.textHeight);
  int lettersTop = row.bottom, lettersBottom = row.top;
  for (const int i : row.letters) {
    lettersTop = std::min(lettersTop, marks[i].top);
    lettersBottom = std::max(lettersBottom, marks[i].bottom);
  }
  const int clear = static_cast<int>(ruleBitClearance * row.textHeight);
  const auto apartFromLetters = [&](const PixelBox& box) {
    return std::none_of(row.letters.begin(), row.letters.end(), [&](int i) {
      return box.left < marks[i].right + clear && marks[i].left < box.right + clear;
    });
  };
  std::copy_if(row.extras.begin(), row.extras.end(), std::back_inserter(all), [&](int mark) {
    const PixelBox& box = marks[mark];
    const bool above = box.bottom <= lettersTop + 1, below = box.top >= lettersBottom - 1;
    const bool ruleBit = (above || below) &&
                         (box.width() >= 2 * box.height() ? above : apartFromLetters(box));
    return (box.height() > speck || box.width() > speck) && !ruleBit;
  });
  std::sort(all.begin(), all.end(), [&](int a, int b) { return marks[a].left < marks[b].left; });
  const int h = row.textHeight;
  const double widestGap = limits.itemGap * h;
  // A tag holds text with room around it: one much lower than its row's
  // text is letters whose flat strokes ran together ("zz", "ca" in a
  // blurred image), inked along their top and bottom as an outline is.
  const auto isTag = [&](int mark) { return marks[mark].height() >= minTagShare * h && looksLikeTag(mark); };
  // How far a shape stands from text, against the height of the text
  // alone: a radio button taller than its label's letters makes the row's
  // text height its own.
  std::vector<int> textLetters;
  std::copy_if(row.letters.begin(), row.letters.end(), std::back_inserter(textLetters),
               [&](int mark) { return !isShape(mark); });
  const int apart = static_cast<int>(shapeGap * (textLetters.empty() ? h : textHeightOf(marks, textLetters)));
  // A ring that stands on the baseline of the text beside it, no taller
  // than its letters, is a letter ("O", "o"); a radio button or a round
  // check box is centred on the text, reaching above its capitals and below
  // its baseline.
  int baseline = 0, textTop = 0;
  if (!textLetters.empty()) {
    std::vector<int> bottoms;
    for (const int i : textLetters) bottoms.push_back(marks[i].bottom);
    std::nth_element(bottoms.begin(), bottoms.begin() + bottoms.size() / 2, bottoms.end());
    baseline = bottoms[bottoms.size() / 2];
    textTop = marks[textLetters.front()].top;
    for (const int i : textLetters) textTop = std::min(textTop, marks[i].top);
  }
  const int baselineSlack = std::max(1, static_cast<int>(baselineShare * h));
  // A hyphen of a heavy face is an outline as hollow as a switch's, but
  // far lower than the text beside it.
  const auto isShapeHere = [&](int mark) {
    return isShape(mark) && marks[mark].height() >= minShapeShare * h &&
           (textLetters.empty() || !isRing(mark) || std::abs(marks[mark].bottom - baseline) > baselineSlack ||
            marks[mark].top < textTop - baselineSlack);
  };
  const auto chartBars = [&](std::size_t first, std::size_t last) {
    if (last - first + 1 < minChartBars || !std::all_of(all.begin() + first, all.begin() + last + 1, isBlock))
      return false;
    const auto [lowest, tallest] = std::minmax_element(all.begin() + first, all.begin() + last + 1, [&](int a, int b) {
      return marks[a].height() < marks[b].height();
    });
    const auto [highestFoot, lowestFoot] = std::minmax_element(
        all.begin() + first, all.begin() + last + 1, [&](int a, int b) { return marks[a].bottom < marks[b].bottom; });
    return marks[*lowestFoot].bottom - marks[*highestFoot].bottom <= baselineSlack &&
           marks[*tallest].height() >= chartBarsSpread * marks[*lowest].height();
  };
  std::vector<int> rowLetters = row.letters;
  std::sort(rowLetters.begin(), rowLetters.end());
  const auto isLetter = [&](int mark) { return std::binary_search(rowLetters.begin(), rowLetters.end(), mark); };
  // The bars of a signal's strength before a label (a network's name): on
  // one foot, each taller than the last, three of them blocks at least, the
  // tallest many times the lowest; the label stands apart from them.
  const auto signalBars = [&](std::size_t first, std::size_t last) {
    std::size_t end = first, blocks = 0;
    while (end <= last && (end == first || (marks[all[end]].height() > marks[all[end - 1]].height() &&
                                            std::abs(marks[all[end]].bottom - marks[all[first]].bottom) <= baselineSlack))) {
      if (isBlock(all[end])) ++blocks;
      ++end;
    }
    if (blocks < minChartBars || end > last ||
        marks[all[end - 1]].height() < chartBarsSpread * marks[all[first]].height() ||
        marks[all[end]].left - marks[all[end - 1]].right < apart)
      return first;
    return end;
  };
  auto emit = [&](std::size_t first, std::size_t last) {  // marks first..last, inclusive
    if (std::all_of(all.begin() + first, all.begin() + last + 1, isShapeHere) || chartBars(first, last)) return;
    // Without its bars, the label's row reaches no lower than its letters:
    // a mark of the line below, within the bars' height, is none of it.
    if (const std::size_t label = signalBars(first, last); label > first) {
      std::vector<int> kept;
      int foot = 0;
      for (std::size_t i = label; i <= last; ++i)
        if (isLetter(all[i])) foot = std::max(foot, marks[all[i]].bottom);
      for (std::size_t i = label; i <= last; ++i)
        if (isLetter(all[i]) || marks[all[i]].top < foot) kept.push_back(all[i]);
      if (kept.empty()) return;
      PixelBox item = marks[kept.front()];
      for (const int m : kept) item = unite(item, marks[m]);
      lines.push_back(item);
      return;
    }
    // A check box or a radio button before a label, a shape after it, set
    // apart by more than a word space, is no part of the text.
    while (first < last && isShapeHere(all[first]) && marks[all[first + 1]].left - marks[all[first]].right >= apart) ++first;
    while (last > first && isShapeHere(all[last]) && marks[all[last]].left - marks[all[last - 1]].right >= apart) --last;
    // A tag with the specks of its own text within it (the dots of its
    // numbers, whose edges do not meet its outline) is read as a tag.
    if (isTag(all[first]) && std::all_of(all.begin() + first + 1, all.begin() + last + 1,
                                         [&](int mark) { return contains(marks[all[first]], marks[mark]); })) {
      for (const PixelBox& item : textInside(marks[all[first]])) lines.push_back(item);
      return;
    }
    PixelBox item = marks[all[first]];
    for (std::size_t i = first + 1; i <= last; ++i) item = unite(item, marks[all[i]]);
    lines.push_back(item);
  };
  // A tag stands apart from the text beside it, however close: it has a
  // background of its own. But a tag with words right beside it on both
  // sides, lower than its outline, is a span of code or a highlight within
  // a sentence.
  const int wordSpace = static_cast<int>(inlineGap * h);
  const auto standsApart = [&](std::size_t k) {
    if (!isTag(all[k])) return false;
    if (k == 0 || k + 1 == all.size()) return true;
    const PixelBox &tag = marks[all[k]], &before = marks[all[k - 1]], &after = marks[all[k + 1]];
    const auto word = [&](const PixelBox& beside) { return beside.height() < tag.height() - 2 && !contains(tag, beside); };
    return !word(before) || !word(after) || tag.left - before.right > wordSpace || after.left - tag.right > wordSpace;
  };
  // Text within a frame (a badge, a button, a label as high as a bold
  // title's text beside it, descenders and all) has a background of its
  // own, however close it stands to the text beside the frame; a frame
  // many times the text's height is a panel around whole rows, whose edge
  // the text of a row may cross. A frame whose top lies below the row's
  // text is a key or a highlight within a sentence; a shape beside the
  // text (a ring, an outlined icon) sets no top for it.
  const auto topOf = [&](bool shapesToo) {
    int top = std::numeric_limits<int>::max();
    for (const int mark : all)
      if (shapesToo || !isShape(mark)) top = std::min(top, marks[mark].top);
    return top;
  };
  const int unshapedTop = topOf(false);
  const int rowTop = unshapedTop < std::numeric_limits<int>::max() ? unshapedTop : topOf(true);
  const auto from = std::lower_bound(framesByTop.begin(), framesByTop.end(), rowTop - maxBadgeHeight * h,
                                     [&](int f, double top) { return marks[f].top < top; });
  std::vector<int> frameOf(all.size(), -1);
  for (auto f = from; f != framesByTop.end() && marks[*f].top <= rowTop; ++f) {
    const PixelBox& frame = marks[*f];
    if (frame.height() < minTagShare * h || frame.height() > maxBadgeHeight * h) continue;
    for (std::size_t k = 0; k < all.size(); ++k)
      if (contains(frame, marks[all[k]]) && (frameOf[k] < 0 || area(frame) < area(marks[frameOf[k]]))) frameOf[k] = *f;
  }

  // The row's text height is its tallest text's, which sets too wide a gap
  // between items of much smaller text.
  std::function<void(std::size_t, std::size_t)> emitBySize = [&](std::size_t first, std::size_t last) {
    // Small text right after large text on its baseline (a change beside a
    // price, a count beside a title) is a line of its own, however close.
    if (const std::size_t cut = sizeChange(marks, all, first, last, isLetter); cut > first) {
      emitBySize(first, cut - 1);
      emitBySize(cut, last);
      return;
    }
    std::vector<int> letters;
    std::copy_if(all.begin() + first, all.begin() + last + 1, std::back_inserter(letters), isLetter);
    const int own = letters.empty() ? h : textHeightOf(marks, letters);
    if (own >= smallTextShare * h || (isTag(all[first]) && contains(marks[all[first]], marks[all[last]]))) {
      emit(first, last);
      return;
    }
    std::size_t start = first;
    int right = marks[all[first]].right;
    for (std::size_t i = first + 1; i <= last; ++i) {
      if (marks[all[i]].left - right > limits.itemGap * smallTextShare * h) {
        emit(start, i - 1);
        start = i;
      }
      right = std::max(right, marks[all[i]].right);
    }
    emit(start, last);
  };

  std::size_t first = 0;
  int right = marks[all.front()].right;
  for (std::size_t i = 1; i < all.size(); ++i) {
    const PixelBox& mark = marks[all[i]];
    const bool withinTag = isTag(all[first]) && contains(marks[all[first]], mark);
    // The first mark beyond a tag that began the item, after the marks
    // within it (the minus sign of a stepper), leaves the tag.
    const bool leavesTag = !withinTag && i > first + 1 && isTag(all[first]) && standsApart(first);
    const bool otherFrame = frameOf[i] != frameOf[i - 1];
    // A check box or a radio button set apart from the text before it
    // begins the next option of a row of them.
    const bool nextOption = isShapeHere(all[i]) && mark.left - right >= apart;
    if (!withinTag &&
        (mark.left - right > widestGap || otherFrame || nextOption || leavesTag || standsApart(i) ||
         standsApart(i - 1))) {
      emitBySize(first, i - 1);
      first = i;
    }
    right = std::max(right, mark.right);
  }
  emitBySize(first, all.size() - 1);
}

// Whether the mark at `at` of `byLeft` holds another mark within it.
bool holdsAMark(const std::vector<PixelBox>& marks, const std::vector<int>& byLeft, std::size_t at) {
  const PixelBox& mark = marks[byLeft[at]];
  for (std::size_t next = at + 1; next < byLeft.size() && marks[byLeft[next]].left < mark.right; ++next)
    if (contains(mark, marks[byLeft[next]])) return true;
  return false;
}

// Whether a letter about as tall as `mark` stands right beside it, as the
// letters of a word stand beside each other; with `accept`, one that it
// accepts (given the letter's position in `byLeft`). A lowercase letter
// beside a capital is about 0.7 of its height; a name in bold beside an
// avatar twice its height is no letter of the avatar's word, nor is the
// card around both.
bool hasNeighbourLetter(const std::vector<PixelBox>& marks, const std::vector<int>& byLeft, std::size_t at,
                        const std::function<bool(std::size_t)>& accept = {}) {
  const PixelBox& mark = marks[byLeft[at]];
  const int h = mark.height();
  const int reach = h / 4;
  // A full stop or a comma carries the word on past it (the "0" of "v1.0"):
  // the span from `left` to `right` is the mark with the points beside it.
  int left = mark.left, right = mark.right;
  auto point = [&](const PixelBox& other) {
    return other.width() <= h / 3 && other.height() <= h / 3 && other.top >= mark.top + h / 2 &&
           other.bottom >= mark.bottom - h / 4;
  };
  auto beside = [&](std::size_t position) {
    const PixelBox& other = marks[byLeft[position]];
    const int gap = std::max(other.left - right, left - other.right);
    if (gap > reach) return false;
    if (point(other)) {
      left = std::min(left, other.left), right = std::max(right, other.right);
      return false;
    }
    if (other.height() < minNeighbourShare * h || other.height() > maxHeightRatio * h || contains(mark, other))
      return false;
    if (overlap(mark.top, mark.bottom, other.top, other.bottom) < std::min(h, other.height()) / 2) return false;
    return !accept || accept(position);
  };
  for (std::size_t next = at + 1; next < byLeft.size() && marks[byLeft[next]].left <= right + reach; ++next)
    if (beside(next)) return true;
  left = mark.left, right = mark.right;
  for (std::size_t before = at; before-- > 0 && marks[byLeft[before]].left >= mark.left - 3 * h;)
    if (beside(before)) return true;
  return false;
}

PixelBox intersect(const PixelBox& a, const PixelBox& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Whether `interior`, the inside of a mark, holds next to none of the mark's
// own ink. `within` are the other marks that begin within the mark's width;
// their ink is theirs.
bool blankInside(const std::vector<PixelBox>& marks, const PixelBox& interior, const std::vector<int>& within,
                 const InkCount& ink) {
  if (area(interior) == 0) return false;
  long own = ink(interior);
  for (const int i : within)
    if (const PixelBox part = intersect(marks[i], interior); area(part) > 0) own -= ink(part);
  return double(own) <= emptyShare * double(area(interior));
}

// Whether the mark `outer` is hollow: its own ink lies along its border, as
// a frame's does, and none further in.
bool hollow(const std::vector<PixelBox>& marks, const PixelBox& outer, const std::vector<int>& within,
            const InkCount& ink) {
  const int inset = std::max(2, static_cast<int>(frameBorderShare * outer.height()));
  return blankInside(marks, {outer.left + inset, outer.top + inset, outer.right - inset, outer.bottom - inset},
                     within, ink);
}

// Whether `box` is a strip of empty cells side by side: a rectangle's
// outline, inked along the middle of each side, with nothing inside but
// the walls between its cells, each inked down the whole inside. The
// squares of a diff's stat, a swatch or a colour patch leave such edges.
// Letters leave none: their edges follow round strokes and open sides,
// and a letter's outline as plain as a rectangle's (a large "I") is
// narrow.
bool cellStrip(const PixelBox& box, const InkCount& ink) {
  const int inset = 2;
  const int top = box.top + inset, bottom = box.bottom - inset;
  if (bottom - top < inset || box.width() <= 2 * inset) return false;
  const int dx = box.width() / 5, dy = box.height() / 5;
  const long across = box.width() - 2 * dx, down = box.height() - 2 * dy;
  if (ink({box.left + dx, box.top, box.right - dx, box.top + inset}) < across ||
      ink({box.left + dx, box.bottom - inset, box.right - dx, box.bottom}) < across ||
      ink({box.left, box.top + dy, box.left + inset, box.bottom - dy}) < down ||
      ink({box.right - inset, box.top + dy, box.right, box.bottom - dy}) < down)
    return false;
  // Half its inside at least is blank: a word's edges fill its box.
  const int inside = box.width() - 2 * inset;
  if (2 * ink({box.left + inset, top, box.right - inset, bottom}) > long(inside) * (bottom - top)) return false;
  const long wall = bottom - top - 1;
  int blank = 0;
  for (int x = box.left + inset; x < box.right - inset; ++x) {
    const long column = ink({x, top, x + 1, bottom});
    if (column <= 1) ++blank;
    else if (column < wall) return false;
  }
  return 2 * blank >= inside;
}

// Whether a mark about as wide as it is high is a ring: a radio button,
// chosen or not. It meets its box at the middle of each side, leaves the
// corners of the box blank, and is blank at its centre (where the dot of a
// chosen button is flat).
bool ring(const PixelBox& box, const InkCount& ink, bool blankCentre = true) {
  const int s = std::min(box.width(), box.height());
  const int corner = std::max(2, s / 6), centre = std::max(2, s / 4);
  const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  const auto blank = [&](int left, int top, int size) { return ink({left, top, left + size, top + size}) * 8 <= long(size) * size; };
  if (!blank(box.left, box.top, corner) || !blank(box.right - corner, box.top, corner) ||
      !blank(box.left, box.bottom - corner, corner) || !blank(box.right - corner, box.bottom - corner, corner))
    return false;
  if (blankCentre && !blank(cx - centre / 2, cy - centre / 2, centre)) return false;
  return ink({box.left, cy - 1, box.left + 2, cy + 1}) > 0 && ink({box.right - 2, cy - 1, box.right, cy + 1}) > 0 &&
         ink({cx - 1, box.top, cx + 1, box.top + 2}) > 0 && ink({cx - 1, box.bottom - 2, cx + 1, box.bottom}) > 0;
}

// On how many of its sides the mark `outer` is no thicker around `hole`,
// the one mark within it, than `share` of its height.
int thinSides(const PixelBox& outer, const PixelBox& hole, double share) {
  const double stroke = share * outer.height();
  return (hole.left - outer.left <= stroke) + (outer.right - hole.right <= stroke) + (hole.top - outer.top <= stroke) +
         (outer.bottom - hole.bottom <= stroke);
}

// Whether `hole`, the one mark within `outer`, is the counter of a round
// letter ("0", "O", "o", even standing alone): a ring itself, a large share
// of the letter, the letter's strokes thin around it. The initial in an
// avatar, the digit in a code's box or the dot of a chosen radio button is
// solid, or small.
bool ringCounter(const std::vector<PixelBox>& marks, const PixelBox& outer, const PixelBox& hole, const InkCount& ink) {
  return hole.width() >= minCounterShare * outer.width() && hole.height() >= minCounterShare * outer.height() &&
         thinSides(outer, hole, maxStrokeShare) == 4 && hollow(marks, hole, {}, ink);
}

// Whether the mark at `at` of `byLeft` is a round letter around its counter.
bool roundLetter(const std::vector<PixelBox>& marks, const std::vector<int>& byLeft, std::size_t at,
                 const InkCount& ink) {
  const PixelBox& outer = marks[byLeft[at]];
  const PixelBox* hole = nullptr;
  for (std::size_t next = at + 1; next < byLeft.size() && marks[byLeft[next]].left < outer.right; ++next) {
    const PixelBox& inner = marks[byLeft[next]];
    if (!contains(outer, inner)) continue;
    if (hole) return false;
    hole = &inner;
  }
  return hole && ringCounter(marks, outer, *hole, ink);
}

// Whether `mark` is the edge of a hole: its centre (the middle third of
// its width and height) is mostly blank. The counter of a letter whose
// strokes are thicker than an edge is; a letter or a shape a frame holds
// is inked there.
bool edgeOfHole(const PixelBox& mark, const InkCount& ink) {
  const int w = mark.width(), h = mark.height();
  const PixelBox centre{mark.left + w / 3, mark.top + h / 3, mark.right - w / 3, mark.bottom - h / 3};
  return 2 * ink(centre) <= area(centre);
}

// Whether `mark`, within `outer`, may be a counter of a letter that
// `outer` is the edge of: the edge of a hole, or small beside the letter
// (the edges of a small counter fill it).
bool counterLike(const PixelBox& mark, const PixelBox& outer, const InkCount& ink) {
  return edgeOfHole(mark, ink) || std::max(mark.width(), mark.height()) <= smallCounterShare * outer.height();
}

// Whether `inside`, the marks within `outer`, are the two counters of a
// large bold "8", "B" or "g", one above the other: the upper at the
// letter's top, the lower at its bottom, each with no more than a heavy
// stroke beside it at either side, and each like a counter. The
// strokes of so heavy a letter are blank between their edges, so it looks
// as hollow as a frame; but what a frame holds (the month and the day on a
// calendar's page) is larger and inked at its centre.
bool stackedCounters(const std::vector<PixelBox>& marks, const PixelBox& outer, const std::vector<int>& inside,
                     const InkCount& ink) {
  if (inside.size() != 2 || outer.width() > maxLetterAspect * outer.height()) return false;
  const PixelBox &upper = marks[inside[0]].top <= marks[inside[1]].top ? marks[inside[0]] : marks[inside[1]];
  const PixelBox &lower = &upper == &marks[inside[0]] ? marks[inside[1]] : marks[inside[0]];
  if (lower.top < upper.bottom) return false;
  const double stroke = maxHeavyStrokeShare * outer.height();
  const auto besideStrokes = [&](const PixelBox& counter) {
    return counter.left - outer.left <= stroke && outer.right - counter.right <= stroke && counterLike(counter, outer, ink);
  };
  return besideStrokes(upper) && besideStrokes(lower) && upper.top - outer.top <= stroke &&
         outer.bottom - lower.bottom <= stroke;
}

// Whether `inside`, the marks within `outer`, are all counters of the
// letters that `outer`, inked all through around them, is made of: a few
// holes, none far smaller than the letters ("fg", "%", "&" in a heavy face,
// whose counters lie in no one row). The ink of a table that text ran into
// stands many times higher than the holes of its letters.
bool countersOnly(const std::vector<PixelBox>& marks, const PixelBox& outer, const std::vector<int>& inside,
                  const InkCount& ink) {
  if (inside.size() > maxCountersOfAMark) return false;
  int highest = 0;
  for (const int i : inside) {
    if (!counterLike(marks[i], outer, ink)) return false;
    highest = std::max(highest, marks[i].height());
  }
  return outer.height() <= maxLetterPerCounter * highest;
}

// The marks within the mark at `at` of `byLeft` that are high enough to
// be the counters of a letter.
std::vector<int> countersOf(const std::vector<PixelBox>& marks, const std::vector<int>& byLeft, std::size_t at) {
  const PixelBox& outer = marks[byLeft[at]];
  std::vector<int> counters;
  for (std::size_t next = at + 1; next < byLeft.size() && marks[byLeft[next]].left < outer.right; ++next)
    if (marks[byLeft[next]].height() >= minLetterHeight && contains(outer, marks[byLeft[next]]))
      counters.push_back(byLeft[next]);
  return counters;
}

// Marks that enclose other marks are frames or letters. A frame (the
// outline of a button, a field, a bubble, an avatar, a card) is hollow
// around what it holds. A word whose letters touch is inked all through
// around its counters, which are then no letters of their own. A large
// bold letter is hollow around its counter too; it is told apart from an
// avatar around one initial by its shape (about as wide as it is high,
// strokes thin on three sides or four) and by the letters of its word
// beside it; its counter is the edge of a hole, or small, where the label
// in a tile among empty tiles of its size (a seat map) is inked at its
// middle. Frames and counters are left out of the letters: they come back
// true.
std::vector<bool> framesAndCounters(const std::vector<PixelBox>& marks, const std::vector<int>& byLeft,
                                    const InkCount& ink, const LineFinderLimits& limits) {
  std::vector<bool> skip(marks.size(), false);
  std::vector<int> inside, specks, within;
  for (std::size_t at = 0; at < byLeft.size(); ++at) {
    const PixelBox& outer = marks[byLeft[at]];
    if (outer.height() < minLetterHeight * 2) continue;
    inside.clear();
    specks.clear();
    const bool oneGlyph = outer.width() <= maxLetterAspect * outer.height();
    within.clear();
    for (std::size_t next = at + 1; next < byLeft.size() && marks[byLeft[next]].left < outer.right; ++next) {
      const PixelBox& inner = marks[byLeft[next]];
      if (inner.top >= outer.bottom || inner.bottom <= outer.top) continue;
      within.push_back(byLeft[next]);
      if (inner.height() < minLetterHeight || !contains(outer, inner)) continue;
      // A JPEG's codec leaves specks within the thick strokes of a large
      // letter; they are no counters, and go with the letter. (A panel's
      // text is no speck of it.)
      const int across = std::max(inner.width(), inner.height());
      if (oneGlyph && across <= 2 * minLetterHeight && across <= speckShare * outer.height())
        specks.push_back(byLeft[next]);
      else
        inside.push_back(byLeft[next]);
    }
    if (inside.empty()) {
      for (const int i : specks) skip[i] = true;
      // The round outline of a button around a minus sign, too flat to be
      // a letter, holds it all the same: the sign is the button's text.
      const bool holdsFlatSign = ring(outer, ink, false) && std::any_of(within.begin(), within.end(), [&](int i) {
        return contains(outer, marks[i]) && marks[i].width() >= minLetterHeight &&
               thinSides(outer, marks[i], heldGlyphMargin) == 0;
      });
      if (holdsFlatSign) skip[byLeft[at]] = true;
      continue;
    }
    // The counters of a word lie side by side along it; what a table or a
    // panel holds lies in rows, one above another.
    int sharedTop = outer.top, sharedBottom = outer.bottom;
    for (const int i : inside) sharedTop = std::max(sharedTop, marks[i].top), sharedBottom = std::min(sharedBottom, marks[i].bottom);
    const bool oneRow = sharedTop < sharedBottom;
    // A ring standing alone around one solid mark in the middle half of it
    // (the number of a step, drawn as the outline of a disc) holds that
    // mark: the counter of a letter lies near one of its strokes at least.
    const bool holdsOneGlyph = oneGlyph && inside.size() == 1 && thinSides(outer, marks[inside.front()], heldGlyphMargin) == 0 &&
                               !edgeOfHole(marks[inside.front()], ink) && !hasNeighbourLetter(marks, byLeft, at);
    bool letter = outer.height() <= limits.maxTextHeight && !holdsOneGlyph &&
                  ((!hollow(marks, outer, within, ink) && (oneRow || countersOnly(marks, outer, inside, ink))) ||
                   stackedCounters(marks, outer, inside, ink));
    if (!letter && inside.size() == 1) {
      const PixelBox& hole = marks[inside.front()];
      // The heavy strokes of a display face are thicker; such a letter
      // stands beside a plain letter, or a heavy one around its counters
      // (the "4" after "88"), no frame (the boxes of a one-time code,
      // around a digit each or empty, or their sides where a JPEG broke
      // them up).
      const auto plainLetter = [&](std::size_t position) {
        const PixelBox& other = marks[byLeft[position]];
        return other.width() >= minLetterAspect * other.height() &&
               ((!holdsAMark(marks, byLeft, position) && !hollow(marks, other, {}, ink)) ||
                roundLetter(marks, byLeft, position, ink) ||
                stackedCounters(marks, other, countersOf(marks, byLeft, position), ink));
      };
      letter = outer.width() <= maxLetterAspect * outer.height() &&
               ((thinSides(outer, hole, maxStrokeShare) >= 3 &&
                 (ringCounter(marks, outer, hole, ink) ||
                  (counterLike(hole, outer, ink) && hasNeighbourLetter(marks, byLeft, at)))) ||
                ((thinSides(outer, hole, maxHeavyStrokeShare) >= 3 || edgeOfHole(hole, ink)) &&
                 hasNeighbourLetter(marks, byLeft, at, plainLetter)));
    }
    // A ring around the edge of one round hole of half its size or more, in
    // its middle, no letter (it stands apart from the text), is a chosen
    // radio button, its thick stroke edged on both sides, as thick all
    // round: no frame around an "o", nor an avatar around initials.
    const auto evenStroke = [&](const PixelBox& hole) {
      const int sides[] = {hole.left - outer.left, outer.right - hole.right, hole.top - outer.top,
                           outer.bottom - hole.bottom};
      const auto [thinnest, thickest] = std::minmax_element(std::begin(sides), std::end(sides));
      return *thickest - *thinnest <= 2;
    };
    const bool chosenRadio = !letter && inside.size() == 1 && ring(outer, ink, false) &&
                             edgeOfHole(marks[inside.front()], ink) && evenStroke(marks[inside.front()]) &&
                             marks[inside.front()].width() >= minCounterShare * outer.width();
    if (letter || chosenRadio) {
      for (const int i : inside) skip[i] = true;
      for (const int i : specks) skip[i] = true;
    }
    if (!letter) skip[byLeft[at]] = true;
  }
  return skip;
}

// Whether all that a pill holds between rows `top` and `bottom` is the knob
// of a switch: one round mark, no wider than high, centred on one of its
// rounded ends, the rest of the pill blank. Text in a tag stands in its
// middle, or reaches from one end to past it. The outline's own ink is
// left out: in the middle half of those rows, the runs of inked columns
// that reach its sides.
bool switchKnob(const PixelBox& tag, int top, int bottom, const InkCount& ink) {
  const int h = tag.height(), band = bottom - top;
  if (tag.width() < minSwitchWidth * h || band <= 0) return false;
  const int from = top + band / 4, to = bottom - band / 4;
  const auto inked = [&](int x) { return ink({x, from, x + 1, to}) > 0; };
  const int side = std::max(2, static_cast<int>(switchSideShare * h));
  int left = tag.left, right = tag.right;
  while (left < right && inked(left)) ++left;
  if (left - tag.left > side) return false;
  while (right > left && inked(right - 1)) --right;
  if (tag.right - right > side) return false;
  while (left < right && !inked(left)) ++left;
  while (right > left && !inked(right - 1)) --right;
  const int width = right - left;
  if (width <= 0 || width > maxKnobAspect * band) return false;
  const double middle = (left + right) / 2.0, reach = knobCentring * h;
  return std::abs(middle - (tag.left + h / 2.0)) <= reach || std::abs(middle - (tag.right - h / 2.0)) <= reach;
}

// The text within a tag whose outline ran into it: below and above the
// outline and the blank padding along its top and bottom edges, across the
// whole tag (its sides hold curves, text or both). The whole tag when no
// text shows. A wide tag (a selected row whose highlight ran into its
// text) may hold several items: its text is cut where a gap wider than
// `itemGap` times the text's height runs through it. A switch's knob is no
// text.
std::vector<PixelBox> textInsideTag(const PixelBox& tag, const InkCount& ink, double itemGap) {
  const int end = tag.height() / 2;
  const int left = tag.left + end, right = tag.right - end;
  const long full = long(right - left) * outlineCover / 100;
  auto rowInk = [&](int y) { return ink({left, y, right, y + 1}); };
  int top = tag.top, bottom = tag.bottom;
  while (top < bottom && rowInk(top) >= full) ++top;
  while (top < bottom && rowInk(top) == 0) ++top;
  while (bottom > top && rowInk(bottom - 1) >= full) --bottom;
  while (bottom > top && rowInk(bottom - 1) == 0) --bottom;
  if (bottom - top < minLetterHeight) return {tag};
  // A narrow label may wrap its text onto a second line: blank rows part
  // the lines (but not the dot of an "i" from its stem, lower than a
  // letter).
  std::vector<std::pair<int, int>> rows;
  for (int y = top; y < bottom;) {
    while (y < bottom && rowInk(y) == 0) ++y;
    const int from = y;
    while (y < bottom && rowInk(y) > 0) ++y;
    if (y > from) rows.push_back({from, y});
  }
  std::vector<std::pair<int, int>> lines;
  for (const auto& row : rows) {
    if (!lines.empty() && (row.second - row.first < minLetterHeight || lines.back().second - lines.back().first < minLetterHeight))
      lines.back().second = row.second;
    else
      lines.push_back(row);
  }
  if (lines.size() == 1 && switchKnob(tag, lines.front().first, lines.front().second, ink)) return {};
  std::vector<PixelBox> items;
  for (const auto& [lineTop, lineBottom] : lines) {
    const int widestGap = static_cast<int>(itemGap * (lineBottom - lineTop));
    int from = tag.left, blank = 0;
    for (int x = tag.left; x < tag.right; ++x) {
      if (ink({x, lineTop, x + 1, lineBottom}) == 0) {
        ++blank;
        continue;
      }
      // The tag's sides, or a curve of them, stand apart from a short
      // line within it: no item of their own.
      if (blank > widestGap && x - blank > from && x - blank > left && x < right) {
        items.push_back({from, lineTop, x - blank, lineBottom});
        from = x;
      }
      blank = 0;
    }
    items.push_back({from, lineTop, tag.right, lineBottom});
  }
  return items;
}

// A mark inked along nearly all of its top and bottom edges is a tag, a
// pill or a button whose outline ran together with the text it holds:
// words leave gaps along their top and bottom. Rounded ends take up to
// half the height at either end. Its text stands off the outline at the
// top or at the bottom, touching it in a few columns at most; two capitals
// run together ("KB" in bold) are inked along their top and bottom too,
// but their stems and arms reach right up to the bars.
bool tag(const PixelBox& box, const InkCount& ink) {
  const int h = box.height(), end = h / 2;
  if (h < minTagHeight || box.width() - 2 * end < end) return false;
  const int left = box.left + end, right = box.right - end;
  const long full = long(right - left) * outlineCover / 100;
  const auto rowInk = [&](int y) { return ink({left, y, right, y + 1}); };
  if (rowInk(box.top) < full || rowInk(box.bottom - 1) < full) return false;
  const auto touching = static_cast<long>((right - left) * maxTouchingShare);
  int top = box.top, bottom = box.bottom - 1;
  while (top < bottom && rowInk(top) >= full) ++top;
  while (bottom > top && rowInk(bottom) >= full) --bottom;
  if (rowInk(top) > touching && rowInk(bottom) > touching) return false;
  // Its outline closes it at both ends: through the middle of its height,
  // its sides are inked right at its left and right edges, where the
  // curves of figures run together ("27") leave the ends open.
  const int side = std::max(2, static_cast<int>(tagSideShare * h));
  for (int y = box.top + h / 3; y < box.bottom - h / 3; ++y)
    if (ink({box.left, y, box.left + side, y + 1}) == 0 || ink({box.right - side, y, box.right, y + 1}) == 0)
      return false;
  return true;
}

using HasPeer = std::function<bool(const PixelBox&)>;

// A ring above the text its rim touches is this many pixels high at least,
// this many times as high as the text, as wide as high within these
// shares, its arcs at most this share of its width thick, and it closes to
// this share of its width at most where the text begins, within this share
// of its width of its middle.
constexpr int minRingAboveTextHeight = 3 * minLetterHeight;
constexpr int maxTextPerRing = 3;
constexpr double minRingAspect = 0.8, maxRingAspect = 1.25;
constexpr double rimShare = 0.25;
constexpr double closedRimShare = 0.5;
constexpr double ringCentring = 0.1;
// A tag's outline where it touches a line: its edge row holds this many
// times the ink of the row beside it at least.
constexpr long outlineDrop = 2;

// Two lines set close, one under the other, run together where a
// descender meets an ascender below it. Such a mark is split along its
// waist: a row in its middle third with next to no ink, between two parts
// inked as densely as text is. (Frames, hollow, are not looked at; the
// outline of a tag closes its waist at both ends.) `hasPeer` tells whether
// a word beside a part stands on one line with it.
void splitStacked(const PixelBox& mark, const InkCount& ink, const HasPeer& hasPeer, int depth,
                  std::vector<PixelBox>& out) {
  const int h = mark.height(), inset = std::max(2, h / 10);
  const int left = mark.left + inset, right = mark.right - inset, w = right - left;
  const auto whole = [&] { out.push_back(mark); };
  if (depth == 0 || h < 2 * minLetterHeight + 2 || mark.width() < h) return whole();
  const auto rowInk = [&](int y) { return ink({left, y, right, y + 1}); };
  std::vector<long> profile(h);
  for (int y = 0; y < h; ++y) profile[y] = rowInk(mark.top + y);
  const int from = std::max(minLetterHeight, static_cast<int>(stackedShare * h));
  const int to = std::min(h - minLetterHeight, h - static_cast<int>(stackedShare * h));
  if (from >= to) return whole();
  // The waist is the middle of the thinnest stretch: the stem that joins
  // the lines is parted between them.
  int waist = static_cast<int>(std::min_element(profile.begin() + from, profile.begin() + to) - profile.begin());
  const long least = profile[waist];
  int end = waist;
  while (end + 1 < to && profile[end + 1] == least) ++end;
  waist = (waist + end) / 2;
  const auto mean = [&](int a, int b) {
    return double(std::accumulate(profile.begin() + a, profile.begin() + b, 0L)) / (b - a);
  };
  const double thinnest = static_cast<double>(least);
  const double dense = std::max(4.0 * thinnest, textDensity * w);
  const long peakAbove = *std::max_element(profile.begin(), profile.begin() + waist);
  const long peakBelow = *std::max_element(profile.begin() + waist + 1, profile.end());
  const double thinner = static_cast<double>(std::min(peakAbove, peakBelow));
  const double meanAbove = mean(0, waist), meanBelow = mean(waist + 1, h);
  const bool stem = thinnest <= std::max({waistShare * w, stemShare * h, waistPerPeak * thinner}) &&
                    meanAbove >= dense && meanBelow >= dense;
  // A name over its address set tight, its descenders and capitals meeting
  // the dots and ascenders below all along: where the two lines are wide
  // beside their height, the rows between them need only be thin beside
  // the densest of either line.
  const double tightDense = std::max(tightDensity * thinnest, textDensity * w);
  const bool tight = mark.width() >= tightAspect * h && thinnest <= tightWaistPerPeak * thinner &&
                     meanAbove >= tightDense && meanBelow >= tightDense;
  // Each part spans the columns its own rows are inked in.
  const auto part = [&](int top, int bottom) {
    PixelBox box{mark.left, top, mark.right, bottom};
    while (box.left < box.right && ink({box.left, top, box.left + 1, bottom}) == 0) ++box.left;
    while (box.right > box.left && ink({box.right - 1, top, box.right, bottom}) == 0) --box.right;
    return box;
  };
  const PixelBox above = part(mark.top, mark.top + waist), below = part(mark.top + waist + 1, mark.bottom);
  // Lines of code set tight meet all along: the underscores and descenders
  // of one run into the ascenders of the next. Between them lies a band far
  // thinner than the densest row of either line, and words beside each
  // are as high as it. (In a large "e", the rows between its bar and its
  // bowl are as thin, and so is the stem of an "f" below its hook, but
  // nothing beside the bowl of the "e" or the hook of the "f" is as high.)
  const bool band = thinnest <= bandShare * thinner && hasPeer(above) && hasPeer(below);
  if (!stem && !band && !tight) {
    // A tag's outline touches the ascenders of the line below it (a
    // reaction's pill over a count of replies), or the descenders of the
    // line above it, through rows as thin as a band's. The tag spans the
    // columns from its part's left up to the first blank one: the next tag
    // on its row, no piece of this mark, may stand within the mark's box.
    const auto firstColumns = [&](const PixelBox& box) {
      PixelBox run = box;
      run.right = box.left;
      while (run.right < box.right && ink({run.right, box.top, run.right + 1, box.bottom}) > 0) ++run.right;
      return run;
    };
    // The outline's edge is far denser than the thin rows beside it.
    for (int y = from; y < to; ++y) {
      if (static_cast<double>(profile[y]) > bandShare * thinner) continue;
      if (profile[y - 1] >= outlineDrop * profile[y]) {
        if (const PixelBox tagOver = firstColumns(part(mark.top, mark.top + y)); tag(tagOver, ink)) {
          splitStacked(tagOver, ink, hasPeer, depth - 1, out);
          splitStacked(part(mark.top + y, mark.bottom), ink, hasPeer, depth - 1, out);
          return;
        }
      }
      if (profile[y + 1] >= outlineDrop * profile[y]) {
        if (const PixelBox tagUnder = firstColumns(part(mark.top + y + 1, mark.bottom)); tag(tagUnder, ink)) {
          splitStacked(part(mark.top, mark.top + y + 1), ink, hasPeer, depth - 1, out);
          splitStacked(tagUnder, ink, hasPeer, depth - 1, out);
          return;
        }
      }
    }
    return whole();
  }
  // The rules of a table and the sides of a panel run through every row
  // in columns far apart, and the outline of a shape (a plus drawn
  // hollow) is closed at both ends of its waist, as is a heavy letter
  // whose waist runs through its strokes, blank between their edges (the
  // bar of an "e", the stems of an "n"; a JPEG's blur may leave its edge a
  // pixel in); two lines joined by descenders meet in a place or two
  // between their ends.
  const auto inkedAtWaist = [&](int x) { return ink({x, mark.top + waist, x + 1, mark.top + waist + 1}) > 0; };
  const auto inkedNear = [&](int x0, int x1) { return ink({x0, mark.top + waist, x1, mark.top + waist + 1}) > 0; };
  if (inkedNear(mark.left, mark.left + 2) && inkedNear(mark.right - 2, mark.right)) return whole();
  // A heavy "G" or "C" is as wide as it is high, and open at its right
  // between its arcs: what joins them is its back, at its left end. Two
  // lines meet where a descender does, inside the words.
  if (!band && mark.width() <= maxLetterAspect * h) {
    int firstAtWaist = mark.right, lastAtWaist = mark.left;
    for (int x = mark.left; x < mark.right; ++x)
      if (inkedAtWaist(x)) firstAtWaist = std::min(firstAtWaist, x), lastAtWaist = x;
    const double back = letterBackShare * mark.width();
    if (lastAtWaist - mark.left < back || mark.right - firstAtWaist <= back) return whole();
  }
  int firstThrough = mark.right, lastThrough = mark.left;
  for (int x = mark.left; x < mark.right; ++x)
    if (ink({x, mark.top, x + 1, mark.bottom}) >= h) {
      firstThrough = std::min(firstThrough, x);
      lastThrough = x;
    }
  if (lastThrough - firstThrough > stemShare * h) return whole();
  splitStacked(above, ink, hasPeer, depth - 1, out);
  splitStacked(below, ink, hasPeer, depth - 1, out);
}

// A disc or a ring (the day of today's date in a calendar, an avatar)
// whose rim touches the text set right below it ("8 AM" under the day):
// row by row, the mark narrows as a circle does down to where its rim
// closes, and the text widens it again. The circle is hollow in the edges
// of its fill, as wide as it is high, and several times as high as the
// text. The boxes of the ring and of the text, or none.
std::optional<std::pair<PixelBox, PixelBox>> ringAboveText(const PixelBox& mark, const InkCount& ink) {
  const int h = mark.height();
  if (h < minRingAboveTextHeight || mark.width() > h) return std::nullopt;
  const auto inked = [&](int x, int y) { return ink({x, y, x + 1, y + 1}) > 0; };
  // The first and the last inked column of row `y`, found by halving;
  // mark.right and mark.left - 1 in a blank row.
  const auto firstIn = [&](int y) {
    int lo = mark.left, hi = mark.right;
    while (lo < hi) {
      const int mid = (lo + hi) / 2;
      if (ink({mark.left, y, mid + 1, y + 1}) > 0) hi = mid;
      else lo = mid + 1;
    }
    return lo;
  };
  const auto lastIn = [&](int y) {
    int lo = mark.left - 1, hi = mark.right - 1;
    while (lo < hi) {
      const int mid = (lo + hi + 1) / 2;
      if (ink({mid, y, mark.right, y + 1}) > 0) lo = mid;
      else hi = mid - 1;
    }
    return lo;
  };
  // Whether row `y`, inked from `from` to `to`, holds two thin arcs at its
  // sides with the blank between them at least half its width.
  const auto arcs = [&](int y, int from, int to, int widest) {
    const int rim = static_cast<int>(rimShare * widest);
    const int arcLeft = from, arcRight = to;
    while (from <= to && from - arcLeft <= rim && inked(from, y)) ++from;
    while (to >= from && arcRight - to <= rim && inked(to, y)) --to;
    return from - arcLeft <= rim && arcRight - to <= rim && to - from >= widest / 2;
  };
  // However high the text below it, a row three eighths of the way down
  // lies in the middle of the ring: most marks as high as wide (a letter, a
  // short word) fail here.
  if (const int y = mark.top + 3 * h / 8; !arcs(y, firstIn(y), lastIn(y), mark.width())) return std::nullopt;
  // Each row's inked columns, found as they are needed: most marks fail
  // before the rows of the ring's top half are looked at.
  std::vector<int> first(h, -1), last(h, -1);
  const auto row = [&](int y) {
    if (first[y] < 0) first[y] = firstIn(mark.top + y), last[y] = lastIn(mark.top + y);
  };
  const auto width = [&](int y) {
    row(y);
    return std::max(0, last[y] - first[y] + 1);
  };
  // Where the rim closes: the narrowest row of the lower part, the text
  // below it wider.
  int closes = -1;
  for (int y = h / 2; y < h - minLetterHeight; ++y)
    if (width(y) > 0 && (closes < 0 || width(y) < width(closes))) closes = y;
  if (closes < 0 || width(closes + 1) <= width(closes)) return std::nullopt;
  const int ringHeight = closes + 1, textHeight = h - ringHeight;
  if (textHeight * maxTextPerRing > ringHeight) return std::nullopt;
  int widest = 0;
  for (int y = 0; y < ringHeight; ++y) widest = std::max(widest, width(y));
  if (widest < minRingAspect * ringHeight || widest > maxRingAspect * ringHeight ||
      width(closes) > closedRimShare * widest)
    return std::nullopt;
  // It closes in the middle of its width, where the bowl of a "g" meets its
  // stem at one side.
  PixelBox ring{mark.right, mark.top, mark.left, mark.top + ringHeight};
  for (int y = 0; y < ringHeight; ++y) ring.left = std::min(ring.left, first[y]), ring.right = std::max(ring.right, last[y] + 1);
  if (std::abs(first[closes] + last[closes] + 1 - ring.left - ring.right) > 2 * ringCentring * widest)
    return std::nullopt;
  // Its middle rows hold two thin arcs at its sides, whatever lies inside.
  for (int y = ringHeight / 3; y < 2 * ringHeight / 3; ++y)
    if (!arcs(mark.top + y, first[y], last[y], widest)) return std::nullopt;
  PixelBox text{mark.right, mark.top + ringHeight, mark.left, mark.bottom};
  for (int y = ringHeight; y < h; ++y) row(y), text.left = std::min(text.left, first[y]), text.right = std::max(text.right, last[y] + 1);
  if (text.right <= text.left) return std::nullopt;
  return std::make_pair(ring, text);
}

// `found` with the marks of two lines or more split. With `byBands`, also
// where the lines meet all along, as words beside them that stand on one
// line tell (those the first pass split among them).
std::vector<PixelBox> splitStackedLines(const std::vector<PixelBox>& found, const InkCount& ink,
                                        const LineFinderLimits& limits, bool byBands) {
  std::vector<int> byLeft(found.size());
  std::iota(byLeft.begin(), byLeft.end(), 0);
  std::sort(byLeft.begin(), byLeft.end(), [&](int a, int b) { return found[a].left < found[b].left; });
  std::vector<PixelBox> marks;
  marks.reserve(found.size());
  std::vector<int> within;
  const PixelBox* current = nullptr;
  // Whether a mark other than the one being split stands beside `part`,
  // about as high and at its height: a word of the same line.
  const HasPeer hasPeer = [&](const PixelBox& part) {
    if (!byBands) return false;
    const int h = part.height(), reach = static_cast<int>(peerReach * h);
    const auto from = std::lower_bound(byLeft.begin(), byLeft.end(), part.left - maxPeerWidth * h,
                                       [&](int i, int left) { return found[i].left < left; });
    for (auto i = from; i != byLeft.end() && found[*i].left <= part.right + reach; ++i) {
      const PixelBox& other = found[*i];
      if (&other == current || other.right < part.left - reach || other.height() < peerHeight.first * h ||
          other.height() > peerHeight.second * h)
        continue;
      if (overlap(part.top, part.bottom, other.top, other.bottom) >= peerOverlap * std::min(h, other.height()))
        return true;
    }
    return false;
  };
  for (std::size_t at = 0; at < byLeft.size(); ++at) {
    const PixelBox& mark = found[byLeft[at]];
    current = &mark;
    if (!byBands && mark.height() <= limits.maxTextHeight)
      if (const auto parts = ringAboveText(mark, ink)) {
        marks.push_back(parts->first);
        marks.push_back(parts->second);
        continue;
      }
    if (mark.height() < 2 * minLetterHeight + 2 || mark.height() > limits.maxTextHeight || mark.width() < mark.height()) {
      marks.push_back(mark);
      continue;
    }
    within.clear();
    for (std::size_t next = at + 1; next < byLeft.size() && found[byLeft[next]].left < mark.right; ++next)
      if (overlap(mark.top, mark.bottom, found[byLeft[next]].top, found[byLeft[next]].bottom) > 0) within.push_back(byLeft[next]);
    if (hollow(found, mark, within, ink))
      marks.push_back(mark);
    else
      splitStacked(mark, ink, hasPeer, 2, marks);
  }
  return marks;
}

// A stroke of a bar of pipes ("[|||||||" of a meter in a terminal) is a
// thin upright mark at most this many pixels wide and this many times as
// high as wide; the strokes stand at an even step, within this share of it,
// at most this share of their height, and are this many at least, their
// tops and feet level within a few pixels.
constexpr int maxPipeWidth = 6;
constexpr double minPipeAspect = 3;
constexpr double pipeStepAgreement = 0.15;
constexpr double maxPipeStep = 1.2;
constexpr std::size_t minPipes = 3;
constexpr int pipeLevelSlack = 2;

// `marks` with each run of pipes side by side made one mark: apart, each
// is as thin as a rule, which starts no row, and too high to be punctuation
// of the row before it. Rules drawn side by side are far apart, or differ
// in height (the bars of a signal's strength).
std::vector<PixelBox> joinPipeRuns(std::vector<PixelBox> marks) {
  const auto pipe = [](const PixelBox& m) { return m.width() <= maxPipeWidth && m.height() >= minPipeAspect * m.width(); };
  std::vector<int> pipes;
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (pipe(marks[i])) pipes.push_back(static_cast<int>(i));
  // Thin marks whose tops are level, each band of them left to right: the
  // stems of the letters of a page of text are many, but few share a top.
  std::sort(pipes.begin(), pipes.end(), [&](int a, int b) {
    return marks[a].top != marks[b].top ? marks[a].top < marks[b].top : marks[a].left < marks[b].left;
  });
  std::vector<bool> gone(marks.size(), false);
  std::vector<PixelBox> runs;
  for (std::size_t from = 0; from < pipes.size();) {
    std::size_t to = from + 1;
    while (to < pipes.size() && marks[pipes[to]].top - marks[pipes[from]].top <= pipeLevelSlack) ++to;
    std::vector<int> band(pipes.begin() + static_cast<std::ptrdiff_t>(from), pipes.begin() + static_cast<std::ptrdiff_t>(to));
    from = to;
    if (band.size() < minPipes) continue;
    std::sort(band.begin(), band.end(), [&](int a, int b) { return marks[a].left < marks[b].left; });
    for (std::size_t k = 0; k < band.size(); ++k) {
      if (gone[band[k]]) continue;
      std::vector<int> run{band[k]};
      for (std::size_t m = k + 1; m < band.size(); ++m) {
        const PixelBox &last = marks[run.back()], &next = marks[band[m]];
        const int step = next.left - last.left;
        if (step > maxPipeStep * last.height()) break;
        if (gone[band[m]] || std::abs(next.bottom - last.bottom) > pipeLevelSlack || next.left < last.right) continue;
        if (run.size() >= 2) {
          const int first = last.left - marks[run[run.size() - 2]].left;
          if (std::abs(step - first) > pipeStepAgreement * first) continue;
        }
        run.push_back(band[m]);
      }
      if (run.size() < minPipes) continue;
      PixelBox joined = marks[run.front()];
      for (const int i : run) {
        joined = unite(joined, marks[i]);
        gone[i] = true;
      }
      runs.push_back(joined);
    }
  }
  std::vector<PixelBox> kept;
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (!gone[i]) kept.push_back(marks[i]);
  kept.insert(kept.end(), runs.begin(), runs.end());
  return kept;
}

// Whether `mark` may be the branches of a tree, told cheaply: taller than
// a few lines of text (or one row's branch, wide and low), its trunk down
// its left side, nothing but the trunk along its top (a frame's top is
// inked across).
bool mayBeTree(const PixelBox& mark, const InkCount& ink) {
  const int h = mark.height();
  const bool oneRow = h < minTreeHeight && mark.width() >= minBranchWidth * h && mark.width() <= maxBranchWidth * h;
  if ((h < minTreeHeight && !oneRow) || h < minLetterHeight || mark.width() < minLetterHeight ||
      (!oneRow && mark.width() > maxTreeAspect * h))
    return false;
  const int strip = std::min(mark.right, mark.left + treeTrunkStrip);
  // One row's branch has nothing but its trunk in its top third, where the
  // letters of a word stand.
  if (oneRow && ink({strip, mark.top, mark.right, mark.top + h / 3}) > h) return false;
  return ink({mark.left, mark.top, strip, mark.bottom}) >= 2L * h &&
         ink({mark.left, mark.top, mark.right, mark.top + 2}) <= 2L * treeTrunkStrip &&
         (oneRow || double(ink(mark)) <= maxTreeFill * double(long(mark.width()) * h));
}

// Whether the branch of one row, lower than a tree through several rows, is
// shaped as one: a trunk that comes down from its top and one arm in its
// lower half, longer than any letter's foot or bar ("└──", "├─"; an "L" is
// narrower, a "T" has its bar on top), and no ink but theirs (letters run
// together have bowls and arches besides).
bool branchOfOneRow(const PixelBox& mark, const TreeBranches& tree, const InkCount& ink) {
  if (tree.trunks.size() != 1 || tree.arms.size() != 1) return false;
  const PixelBox &trunk = tree.trunks.front(), &arm = tree.arms.front();
  const PixelBox crossing{std::max(trunk.left, arm.left), std::max(trunk.top, arm.top), std::min(trunk.right, arm.right),
                          std::min(trunk.bottom, arm.bottom)};
  const long crossed = crossing.width() > 0 && crossing.height() > 0 ? ink(crossing) : 0;
  const long elsewhere = ink(mark) - ink(trunk) - ink(arm) + crossed;
  return trunk.top <= mark.top + 2 && arm.width() >= minBranchWidth * mark.height() && arm.left >= trunk.left - 1 &&
         2 * trunk.width() <= mark.height() && 2 * arm.height() <= mark.height() &&
         arm.top + arm.bottom >= 2 * mark.top + mark.height() && elsewhere <= 2L * arm.height();
}

// Whether the branches of several rows are shaped as a tree's: a trunk
// down the whole of the mark's left side, and every arm reaching right from
// a trunk, none across it to the left (as the bar of a "t" does).
bool treeOfRows(const PixelBox& mark, const TreeBranches& tree) {
  const auto fromTrunk = [&](const PixelBox& arm) {
    return std::any_of(tree.trunks.begin(), tree.trunks.end(), [&](const PixelBox& t) {
      return arm.left >= t.left - 1 && arm.left <= t.right && arm.top >= t.top - 1 && arm.bottom <= t.bottom + 1;
    });
  };
  return std::any_of(tree.trunks.begin(), tree.trunks.end(),
                     [&](const PixelBox& t) {
                       return t.left <= mark.left + 1 && t.height() >= fullTrunkShare * mark.height();
                     }) &&
         std::all_of(tree.arms.begin(), tree.arms.end(), fromTrunk);
}

// `found` without the marks that are the branches of a tree leading to
// text: an arm of theirs ends right before a mark lower than the tree, on
// the arm's row. Their strokes go to `branches`.
std::vector<PixelBox> withoutTrees(const std::vector<PixelBox>& found, const InkCount& ink, TreeBranches* branches) {
  std::vector<PixelBox> kept;
  kept.reserve(found.size());
  for (const PixelBox& mark : found) {
    if (mayBeTree(mark, ink)) {
      const TreeBranches tree = branchesOf(mark, ink);
      const bool oneRow = mark.height() < minTreeHeight;
      const double textShare = oneRow ? maxRowTextShare : maxTreeTextShare;
      // The text an arm leads to, and its height: an arm is a few cells
      // long, where the rules of a chart's grid run on far.
      int textHeight = 0;
      for (const PixelBox& arm : tree.arms) {
        const int row = (arm.top + arm.bottom) / 2;
        for (const PixelBox& text : found)
          if (text.left >= arm.right - 2 && text.left - arm.right <= arm.width() && text.top <= row &&
              row < text.bottom && text.height() <= textShare * mark.height() &&
              arm.width() <= maxArmPerText * text.height() && !(text == mark))
            textHeight = std::max(textHeight, text.height());
      }
      const bool leads = textHeight > 0 && (oneRow ? branchOfOneRow(mark, tree, ink) : treeOfRows(mark, tree)) &&
                         std::all_of(tree.arms.begin(), tree.arms.end(), [&](const PixelBox& arm) {
                           return arm.width() <= maxArmPerText * textHeight;
                         });
      if (leads) {
        if (branches) {
          branches->trunks.insert(branches->trunks.end(), tree.trunks.begin(), tree.trunks.end());
          branches->arms.insert(branches->arms.end(), tree.arms.begin(), tree.arms.end());
        }
        continue;
      }
    }
    kept.push_back(mark);
  }
  if (!branches || branches->trunks.empty()) return kept;
  // Where a terminal's rows stand apart, the trunk that passes a row
  // without an arm is a bar of its own: it stands right under (or over) a
  // trunk of the tree, in its columns.
  for (bool more = true; more;) {
    more = false;
    for (auto bar = kept.begin(); bar != kept.end();) {
      const bool upright = bar->width() <= treeTrunkStrip && bar->height() >= 2 * bar->width();
      const int gap = static_cast<int>(maxTrunkGap * bar->height());
      const bool onTrunk = upright && std::any_of(branches->trunks.begin(), branches->trunks.end(), [&](const PixelBox& t) {
        return bar->left < t.right && t.left < bar->right &&
               (std::abs(bar->top - t.bottom) <= gap || std::abs(t.top - bar->bottom) <= gap);
      });
      if (!onTrunk) {
        ++bar;
        continue;
      }
      branches->trunks.push_back(*bar);
      bar = kept.erase(bar);
      more = true;
    }
  }
  return kept;
}

}  // namespace

std::vector<PixelBox> findTextLines(const std::vector<PixelBox>& found, const InkCount& ink,
                                    const LineFinderLimits& limits, TreeBranches* branches) {
  const std::vector<PixelBox> marks = joinPipeRuns(splitStackedLines(
      splitStackedLines(joinBrokenOutlines(withoutTrees(found, ink, branches), ink), ink, limits, false), ink, limits,
      true));
  std::vector<int> byLeft(marks.size());
  std::iota(byLeft.begin(), byLeft.end(), 0);
  std::sort(byLeft.begin(), byLeft.end(), [&](int a, int b) {
    return marks[a].left != marks[b].left ? marks[a].left < marks[b].left : marks[a].top < marks[b].top;
  });
  const std::vector<bool> skip = framesAndCounters(marks, byLeft, ink, limits);
  std::vector<int> letters, small;
  for (const int i : byLeft) {
    if (skip[i]) continue;
    switch (kindOf(marks[i], limits)) {
      case Kind::letters: letters.push_back(i); break;
      case Kind::small: small.push_back(i); break;
      case Kind::picture: break;
    }
  }

  // A rectangle, solid or its outline alone: the middle of each of its
  // sides inked all along (in its two outermost rows or columns, which a
  // JPEG's codec blurs) and nothing inside, no mark of its own either. Its
  // corners may be rounded.
  std::vector<std::size_t> positionOf(marks.size());
  for (std::size_t k = 0; k < byLeft.size(); ++k) positionOf[byLeft[k]] = k;
  const auto isBlock = [&](int mark) {
    const PixelBox& box = marks[mark];
    if (box.height() < 2 * minLetterHeight || holdsAMark(marks, byLeft, positionOf[mark])) return false;
    if (double(ink(box)) >= solidBlockShare * double(area(box))) return true;
    const int dx = box.width() / 5, dy = box.height() / 5;
    const int inset = std::max(2, static_cast<int>(frameBorderShare * std::min(box.width(), box.height())));
    const PixelBox inside{box.left + inset, box.top + inset, box.right - inset, box.bottom - inset};
    const long across = box.width() - 2 * dx, down = box.height() - 2 * dy;
    return blankInside(marks, inside, {}, ink) &&
           ink({box.left + dx, box.top, box.right - dx, box.top + 2}) >= across &&
           ink({box.left + dx, box.bottom - 2, box.right - dx, box.bottom}) >= across &&
           ink({box.left, box.top + dy, box.left + 2, box.bottom - dy}) >= down &&
           ink({box.right - 2, box.top + dy, box.right, box.bottom - dy}) >= down;
  };
  std::vector<Row> rows = gatherRows(marks, letters, small, isBlock);
  // An item made of outlines with nothing in them is no text but shapes: a
  // radio button, the knob of a switch, an avatar without initials, a
  // check box, a row of thumbnails. (A lone "0" is taller than it is wide;
  // an "O" on the baseline of the text beside it is told when its row is
  // cut into items. The edge of a large bold "4" is as hollow as a check
  // box's, but around the edge of its counter; a thumbnail is wider.)
  const auto isShape = [&](int mark) {
    const PixelBox& box = marks[mark];
    const double aspect = double(box.width()) / box.height();
    return box.height() >= 2 * minLetterHeight && aspect >= 0.8 &&
           ((hollow(marks, box, {}, ink) && !(aspect <= 1.25 && holdsAMark(marks, byLeft, positionOf[mark]))) ||
            (aspect <= 1.25 && ring(box, ink)));
  };
  const auto isRing = [&](int mark) { return ring(marks[mark], ink); };
  const auto isTag = [&](int mark) { return tag(marks[mark], ink); };
  const std::vector<int> loose = gatherExtras(marks, small, rows, isBlock);
  const auto textInside = [&](const PixelBox& tag) { return textInsideTag(tag, ink, limits.itemGap); };
  // Frames, top edge first, for the rows to find those around their text.
  std::vector<int> frames;
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (skip[i]) frames.push_back(static_cast<int>(i));
  std::sort(frames.begin(), frames.end(), [&](int a, int b) { return marks[a].top < marks[b].top; });
  // Patches of colour about as high as the text, side by side or alone
  // (the squares of a diff's stat, a swatch), are no letters. The text on
  // either side of them is an item of its own where it stood apart from
  // them.
  const auto isPatch = [&](int mark, int textHeight) {
    const PixelBox& box = marks[mark];
    return box.height() >= 2 * minLetterHeight && box.width() >= minPatchAspect * box.height() &&
           box.height() >= minShapeShare * textHeight && !holdsAMark(marks, byLeft, positionOf[mark]) &&
           cellStrip(box, ink);
  };
  std::vector<PixelBox> lines;
  for (Row& row : rows) {
    const auto patch = [&](int mark) { return isPatch(mark, row.textHeight); };
    row.letters.erase(std::remove_if(row.letters.begin(), row.letters.end(), patch), row.letters.end());
    row.extras.erase(std::remove_if(row.extras.begin(), row.extras.end(), patch), row.extras.end());
    if (!row.letters.empty())
      cutIntoItems(marks, row, limits, isShape, isRing, isTag, isBlock, textInside, frames, lines);
  }
  addLoneDashes(marks, loose, rows, ink, lines);
  addDashUnderlines(marks, loose, lines);
  std::sort(lines.begin(), lines.end(), [](const PixelBox& a, const PixelBox& b) {
    return a.top != b.top ? a.top < b.top : a.left < b.left;
  });
  return lines;
}

}  // namespace kavrel::ocr
