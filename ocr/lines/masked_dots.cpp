#include "masked_dots.h"

#include <algorithm>
#include <cstdlib>

#include "column_runs.h"

namespace kavrel::ocr {

namespace {

// A dot is at least this share of the text's height high, and this many
// pixels.
constexpr double minDotShare = 0.3;
constexpr int minDotSize = 4;
// It is about as wide as high, and fills this share of its box at least
// (a disc fills 0.79).
constexpr double minAspect = 0.75, maxAspect = 1.33;
constexpr double minFill = 0.6;
// Of the middle third of its box, at most this share is blank.
constexpr double maxBlankMiddle = 0.1;
// The dots of one run differ in height, in the height of their middles and
// in the steps between them by this share of a dot's height at most, and
// stand at most this many of their heights apart.
constexpr double sameShare = 0.2;
constexpr double maxGap = 2.0;
// So many dots make a run at least: three are an ellipsis.
constexpr std::size_t minRun = 4;
// A bullet's foot stands this share of its height above the baseline at
// least; a round letter's sits on it.
constexpr double minRaise = 0.3;

double middle(const ColumnRun& blob) { return (blob.top + blob.bottom) / 2.0; }

// A dot is a filled disc: the middle third of its box is ink all through,
// where a round letter of a heavy face ("o", "e", "a") has its counter.
bool solidMiddle(const ColumnRun& blob, const IsInk& ink) {
  const int w = blob.width(), h = blob.height();
  int blank = 0, all = 0;
  for (int y = blob.top + h / 3; y < blob.bottom - h / 3; ++y)
    for (int x = blob.left + w / 3; x < blob.right - w / 3; ++x, ++all) blank += !ink(x, y);
  return blank <= maxBlankMiddle * all;
}

bool dotShaped(const ColumnRun& blob, int textHeight, const IsInk& ink) {
  const int w = blob.width(), h = blob.height();
  return h >= minDotSize && h >= minDotShare * textHeight && w >= minAspect * h && w <= maxAspect * h &&
         double(blob.area) >= minFill * w * h && solidMiddle(blob, ink);
}

}  // namespace

std::vector<MaskedDot> findMaskedDots(int width, int height, int textHeight, const IsInk& ink,
                                      const BaselineAt& baselineAt) {
  return findMaskedDots(columnRuns(width, height, ink), textHeight, ink, baselineAt);
}

std::vector<MaskedDot> findMaskedDots(const std::vector<ColumnRun>& blobs, int textHeight, const IsInk& ink,
                                      const BaselineAt& baselineAt) {
  std::vector<MaskedDot> dots;
  std::size_t start = 0;
  // Whether blob `k` goes on the run that begins at `start`.
  const auto continues = [&](std::size_t k) {
    const ColumnRun &first = blobs[start], &previous = blobs[k - 1], &blob = blobs[k];
    const double tolerance = sameShare * first.height();
    const int gap = blob.left - previous.right;
    const bool evenStep =
        k - start < 2 || std::abs(gap - (blobs[start + 1].left - first.right)) <= std::max(1.0, tolerance);
    return dotShaped(blob, textHeight, ink) && std::abs(blob.height() - first.height()) <= tolerance &&
           std::abs(middle(blob) - middle(first)) <= tolerance && gap <= maxGap * first.height() && evenStep;
  };
  const auto raised = [&](const ColumnRun& blob) {
    return baselineAt && blob.bottom <= baselineAt((blob.left + blob.right) / 2.0) - minRaise * blob.height();
  };
  std::vector<MaskedDot> raisedDots;
  std::size_t inRuns = 0;
  for (std::size_t k = 0; k <= blobs.size(); ++k) {
    if (k < blobs.size() && k > start && continues(k)) continue;
    if (k - start >= minRun && dotShaped(blobs[start], textHeight, ink)) {
      const bool allRaised = std::all_of(blobs.begin() + start, blobs.begin() + k, raised);
      for (std::size_t i = start; i < k; ++i) {
        const MaskedDot dot{blobs[i].left, blobs[i].top, blobs[i].right, blobs[i].bottom};
        dots.push_back(dot);
        if (allRaised) raisedDots.push_back(dot);
      }
      inRuns += k - start;
    }
    start = k;
  }
  // Round letters of bold or blurred text ("ease", "ouse") look like such
  // a run within their word: a password's dots fill their field alone.
  const auto marks = std::count_if(blobs.begin(), blobs.end(),
                                   [&](const ColumnRun& blob) { return blob.height() >= minDotShare * textHeight; });
  return static_cast<std::size_t>(marks) == inRuns ? dots : raisedDots;
}

}  // namespace kavrel::ocr
