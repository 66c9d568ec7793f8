#include "tree_branches.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace kavrel::ocr {

namespace {

// A mark of more pixels than this is a picture, not looked at stroke by
// stroke.
constexpr long maxTreeArea = 400000;
// Where an upright and a level stroke cross, the ink is thick both ways: at
// most this share of a tree's ink. A letter's ink, filled between its
// edges, is thick both ways nearly all through.
constexpr double maxCrossingShare = 0.15;
// A blank this many pixels at most, enclosed by the ink, is a speck of the
// edges; a larger one is a counter or the inside of a frame.
constexpr int maxEnclosedSpeck = 2;
// A trunk is this many stroke widths long at least, an arm this many.
constexpr int minTrunkStrokes = 4;
constexpr int minArmStrokes = 3;
constexpr double minTrunkShare = 0.6;
// At most this share of the ink lies off the strokes (where an arm's edge
// rounds off into its trunk's), further than this many pixels from them.
constexpr double maxAstrayShare = 0.05;
constexpr int strokeFringe = 2;
// A stroke is at most this share of the mark's width and height thick.
constexpr double maxStrokeShare = 0.4;
// The trunk of the branch that leads to a line's text stands at most this
// many cells before it (an arm of two cells and a space, the stroke in the
// middle of its cell); each trunk further out stands at most this many
// cells before the next (one indent).
constexpr double maxLeadCells = 4.5;
constexpr double maxIndentCells = 4.5;
// A stroke passes a line's rows when it reaches this share of their height
// into them.
constexpr double rowShare = 0.25;
// A trunk that comes from the row above reaches within this share of the
// text's height of its top, one that goes on to the row below within it of
// its foot: a last branch's trunk ends at its arm, half way down.
constexpr double rowEdgeShare = 0.1;
// An arm from a trunk reaches this many pixels beyond the trunk's stroke.
constexpr int armBeyondTrunk = 2;

struct Run {
  int at, from, to;  // a run along column (or row) `at`, from `from` to before `to`
};

// The boxes of `runs` in neighbouring columns (rows) that overlap, as
// upright (level) strokes.
std::vector<PixelBox> strokesOf(std::vector<Run> runs, bool upright, const PixelBox& mark) {
  std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.at != b.at ? a.at < b.at : a.from < b.from; });
  struct Stroke {
    int first, last, from, to;
  };
  std::vector<Stroke> strokes;
  for (const Run& run : runs) {
    auto joined = std::find_if(strokes.begin(), strokes.end(), [&](const Stroke& s) {
      return s.last + 1 >= run.at && run.from < s.to && s.from < run.to;
    });
    if (joined == strokes.end()) {
      strokes.push_back({run.at, run.at, run.from, run.to});
      continue;
    }
    joined->last = run.at;
    joined->from = std::min(joined->from, run.from);
    joined->to = std::max(joined->to, run.to);
  }
  std::vector<PixelBox> boxes;
  for (const Stroke& s : strokes)
    boxes.push_back(upright ? PixelBox{mark.left + s.first, mark.top + s.from, mark.left + s.last + 1, mark.top + s.to}
                            : PixelBox{mark.left + s.from, mark.top + s.first, mark.left + s.to, mark.top + s.last + 1});
  return boxes;
}

// Where the pixel `at` along row (`alongRows`) or column `line` of a bitmap
// `w` pixels wide lies in it.
int pixelIndex(bool alongRows, int w, int line, int at) { return alongRows ? line * w + at : at * w + line; }

// For each pixel of the bitmap `on` (`w` by `h`), how long the run of ink
// it lies in is, along its row (`alongRows`) or its column; zero for blank.
std::vector<int> runLengths(const std::vector<char>& on, int w, int h, bool alongRows) {
  std::vector<int> lengths(on.size(), 0);
  const int lines = alongRows ? h : w, length = alongRows ? w : h;
  const auto index = [&](int line, int at) { return pixelIndex(alongRows, w, line, at); };
  for (int line = 0; line < lines; ++line)
    for (int at = 0; at < length;) {
      if (!on[index(line, at)]) {
        ++at;
        continue;
      }
      int end = at;
      while (end < length && on[index(line, end)]) ++end;
      for (int k = at; k < end; ++k) lengths[index(line, k)] = end - at;
      at = end;
    }
  return lengths;
}

// The runs of ink at least `least` long, of the run lengths `lengths` that
// `runLengths` measured along the rows (`alongRows`) or the columns.
std::vector<Run> longRuns(const std::vector<int>& lengths, int w, int h, bool alongRows, int least) {
  std::vector<Run> runs;
  const int lines = alongRows ? h : w, length = alongRows ? w : h;
  const auto index = [&](int line, int at) { return pixelIndex(alongRows, w, line, at); };
  for (int line = 0; line < lines; ++line)
    for (int at = 0; at < length;) {
      const int run = lengths[index(line, at)];
      if (run >= least && run > 0) runs.push_back({line, at, at + run});
      at += std::max(run, 1);
    }
  return runs;
}

// Whether the blank of the bitmap `on` (`w` by `h`) all reaches its border.
bool enclosesNoBlank(const std::vector<char>& on, int w, int h) {
  std::vector<char> reached(on.size(), 0);
  std::vector<int> stack;
  const auto visit = [&](int x, int y) {
    const int i = y * w + x;
    if (!on[i] && !reached[i]) reached[i] = 1, stack.push_back(i);
  };
  for (int x = 0; x < w; ++x) visit(x, 0), visit(x, h - 1);
  for (int y = 0; y < h; ++y) visit(0, y), visit(w - 1, y);
  while (!stack.empty()) {
    const int i = stack.back();
    stack.pop_back();
    const int x = i % w, y = i / w;
    if (x > 0) visit(x - 1, y);
    if (x + 1 < w) visit(x + 1, y);
    if (y > 0) visit(x, y - 1);
    if (y + 1 < h) visit(x, y + 1);
  }
  long enclosed = 0;
  for (std::size_t i = 0; i < on.size(); ++i) enclosed += !on[i] && !reached[i];
  return enclosed <= maxEnclosedSpeck;
}

// The box-drawing character whose strokes reach up, down, left and right
// from the middle of its cell.
const char* boxCharacter(bool up, bool down, bool left, bool right) {
  if (up && down) return left && right ? "\u253C" : left ? "\u2524" : right ? "\u251C" : "\u2502";
  if (up) return left && right ? "\u2534" : left ? "\u2518" : right ? "\u2514" : "\u2502";
  if (down) return left && right ? "\u252C" : left ? "\u2510" : right ? "\u250C" : "\u2502";
  return left || right ? "\u2500" : " ";
}

double middleOf(const PixelBox& box) { return (box.left + box.right) / 2.0; }

}  // namespace

TreeBranches branchesOf(const PixelBox& mark, const InkCount& ink) {
  const int w = mark.width(), h = mark.height();
  if (w <= 0 || h <= 0 || long(w) * h > maxTreeArea) return {};
  std::vector<char> on(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      on[y * w + x] = ink({mark.left + x, mark.top + y, mark.left + x + 1, mark.top + y + 1}) > 0;
  // How long a run of ink each pixel lies in, along its row and its column.
  const std::vector<int> across = runLengths(on, w, h, true), down = runLengths(on, w, h, false);
  // The strokes' width: most pixels lie across a stroke one way.
  std::vector<int> widths;
  for (std::size_t i = 0; i < on.size(); ++i)
    if (on[i]) widths.push_back(std::min(across[i], down[i]));
  if (widths.empty()) return {};
  std::nth_element(widths.begin(), widths.begin() + widths.size() / 2, widths.end());
  const int stroke = std::max(1, widths[widths.size() / 2]);
  // Strokes are thin against the mark: a blob is as thick as it is high.
  if (maxStrokeShare * std::min(w, h) < stroke) return {};
  const int thin = 2 * stroke + 1;
  std::size_t crossing = 0;
  for (std::size_t i = 0; i < on.size(); ++i) crossing += on[i] && across[i] > thin && down[i] > thin;
  if (double(crossing) > maxCrossingShare * double(widths.size()) || !enclosesNoBlank(on, w, h)) return {};

  // The trunk of one row's branch ("└──" apart from the rows above) is
  // as short as half the row, most of the mark's height.
  const int minTrunk = std::min(minTrunkStrokes * stroke, static_cast<int>(std::ceil(minTrunkShare * h)));
  TreeBranches branches{strokesOf(longRuns(down, w, h, false, minTrunk), true, mark),
                        strokesOf(longRuns(across, w, h, true, minArmStrokes * stroke), false, mark)};
  if (branches.trunks.empty() || branches.arms.empty()) return {};
  // Its ink is its strokes' and nothing else: letters have arches, bowls
  // and diagonals besides whatever of them is upright or level. A JPEG's
  // codec leaves a pixel or two of edge beside a stroke.
  const auto covered = [&](int x, int y) {
    const auto holds = [&](const PixelBox& b) {
      return mark.left + x >= b.left - strokeFringe && mark.left + x < b.right + strokeFringe &&
             mark.top + y >= b.top - strokeFringe && mark.top + y < b.bottom + strokeFringe;
    };
    return std::any_of(branches.trunks.begin(), branches.trunks.end(), holds) ||
           std::any_of(branches.arms.begin(), branches.arms.end(), holds);
  };
  std::size_t astray = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) astray += on[y * w + x] && !covered(x, y);
  if (double(astray) > maxAstrayShare * double(widths.size())) return {};
  return branches;
}

BranchText branchesBefore(const PixelBox& line, double pitch, const TreeBranches& branches) {
  if (pitch <= 0 || line.height() <= 0) return {};
  const double reach = rowShare * line.height();
  const auto passes = [&](const PixelBox& s) { return s.top <= line.bottom - reach && s.bottom >= line.top + reach; };
  const auto inRows = [&](const PixelBox& arm) {
    const double y = (arm.top + arm.bottom) / 2.0;
    return y >= line.top && y <= line.bottom;
  };
  // The trunk nearest before the text, with an arm of the text's row that
  // reaches on towards it, and the trunks further out that pass the row,
  // each an indent or less before the last.
  std::vector<const PixelBox*> chain;
  int start = line.left;
  for (double most = maxLeadCells;; most = maxIndentCells) {
    const PixelBox* nearest = nullptr;
    for (const PixelBox& trunk : branches.trunks)
      if (passes(trunk) && trunk.right <= start && start - trunk.right <= most * pitch &&
          (!nearest || trunk.right > nearest->right))
        nearest = &trunk;
    if (!nearest) break;
    if (chain.empty() && std::none_of(branches.arms.begin(), branches.arms.end(), [&](const PixelBox& arm) {
          return inRows(arm) && arm.left <= nearest->right && arm.right >= middleOf(*nearest) + pitch / 2 &&
                 line.left - arm.right <= 1.5 * pitch;
        }))
      return {};
    chain.push_back(nearest);
    start = nearest->left;
  }
  if (chain.empty()) return {};

  // Cells from the middle of the outermost trunk to the text's first.
  const double first = middleOf(*chain.back());
  const int cells = static_cast<int>(std::floor((line.left - (first - pitch / 2)) / pitch + 0.5));
  std::string text;
  for (int k = 0; k < cells; ++k) {
    const double middle = first + k * pitch;
    const PixelBox* trunk = nullptr;
    for (const PixelBox& t : branches.trunks)
      if (std::abs(middleOf(t) - middle) <= pitch / 3 && passes(t) && (!trunk || t.height() > trunk->height()))
        trunk = &t;
    // An arm reaches beyond the trunk's own stroke, and across the cell's
    // half on that side where no trunk stands.
    const double from = trunk ? trunk->left - armBeyondTrunk : middle - pitch / 2 + pitch / 8;
    const double to = trunk ? trunk->right + armBeyondTrunk : middle + pitch / 2 - pitch / 8;
    bool left = false, right = false;
    for (const PixelBox& arm : branches.arms) {
      if (!inRows(arm)) continue;
      left = left || (arm.left <= from && arm.right >= middle);
      right = right || (arm.left <= middle && arm.right >= to);
    }
    // Where a terminal's rows stand apart, the trunk goes on in a stroke of
    // its own right above or below the row.
    const double edge = rowEdgeShare * line.height(), gap = rowShare * line.height();
    const auto goesOn = [&](bool up) {
      return std::any_of(branches.trunks.begin(), branches.trunks.end(), [&](const PixelBox& t) {
        return std::abs(middleOf(t) - middleOf(*trunk)) <= pitch / 3 &&
               (up ? t.bottom <= trunk->top + 1 && trunk->top - t.bottom <= gap
                   : t.top >= trunk->bottom - 1 && t.top - trunk->bottom <= gap);
      });
    };
    const std::string cell =
        trunk ? boxCharacter(trunk->top <= line.top + edge || goesOn(true),
                             trunk->bottom >= line.bottom - edge || goesOn(false), left, right)
              : boxCharacter(false, false, left && right, left && right);
    if (cell == " " && (text.empty() || text.back() == ' ')) continue;
    text += cell;
  }
  if (text.empty()) return {};
  return {text, chain.back()->left};
}

}  // namespace kavrel::ocr
