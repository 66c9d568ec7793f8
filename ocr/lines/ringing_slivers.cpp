#include "ringing_slivers.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace kavrel::ocr {

namespace {

// A sliver is no longer than this many pixels, and within this many pixels
// of the mark it rings beside, whose greys span more than this many times
// its own.
constexpr int maxSliverLength = 16;
constexpr int sliverReach = 4;
constexpr double sliverFaintness = 3.5;
// Marks are looked up by the bands of this many rows they span.
constexpr int bandRows = 32;

bool isSliver(const PixelBox& mark, int maxThin) {
  const int thin = std::min(mark.width(), mark.height()), length = std::max(mark.width(), mark.height());
  return thin <= maxThin && length > maxThin && length <= maxSliverLength;
}

bool overlaps(const PixelBox& a, const PixelBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool holds(const PixelBox& outer, const PixelBox& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

}  // namespace

std::vector<PixelBox> withoutRingingSlivers(std::vector<PixelBox> marks, int maxThin, const GreyRange& greyRange) {
  std::vector<std::size_t> slivers;
  int bottom = 0;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    if (isSliver(marks[i], maxThin)) slivers.push_back(i);
    bottom = std::max(bottom, marks[i].bottom);
  }
  if (slivers.empty()) return marks;
  // The marks a sliver may ring beside, by the bands of rows they span; a
  // frame around a panel holds what rings within it, and is none.
  std::vector<std::vector<std::size_t>> bands(static_cast<std::size_t>(bottom / bandRows + 1));
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const PixelBox& mark = marks[i];
    if (std::min(mark.width(), mark.height()) <= maxThin) continue;
    for (int band = mark.top / bandRows; band <= (mark.bottom - 1) / bandRows; ++band) bands[band].push_back(i);
  }
  std::vector<std::optional<int>> ranges(marks.size());
  const auto rangeOf = [&](std::size_t i) {
    if (!ranges[i]) ranges[i] = greyRange(marks[i]);
    return *ranges[i];
  };
  std::vector<bool> faint(marks.size(), false);
  const int lastBand = static_cast<int>(bands.size()) - 1;
  for (const std::size_t s : slivers) {
    const PixelBox& sliver = marks[s];
    const PixelBox near{sliver.left - sliverReach, sliver.top - sliverReach, sliver.right + sliverReach,
                        sliver.bottom + sliverReach};
    const int own = rangeOf(s);
    const int first = std::max(0, near.top / bandRows), last = std::min(lastBand, (near.bottom - 1) / bandRows);
    for (int band = first; band <= last && !faint[s]; ++band)
      for (const std::size_t i : bands[band])
        if (overlaps(near, marks[i]) && !holds(marks[i], sliver) && own * sliverFaintness < rangeOf(i)) {
          faint[s] = true;
          break;
        }
  }
  std::vector<PixelBox> kept;
  kept.reserve(marks.size());
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (!faint[i]) kept.push_back(marks[i]);
  return kept;
}

}  // namespace kavrel::ocr
