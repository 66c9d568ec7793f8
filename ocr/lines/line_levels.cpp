#include "line_levels.h"

#include <algorithm>
#include <cmath>

namespace kavrel::ocr {

namespace {

// Levels this close to the background are its anti-aliasing or noise.
constexpr int minInkContrast = 24;
// The ink's core: this share of the ink's pixels is darker (or lighter).
constexpr double inkCoreShare = 0.1;

}  // namespace

// The most common level, each level counted with its near neighbours, so
// that a flat fill wins over the spread levels of anti-aliased strokes; of
// levels that tie, the one that is itself the most common.
int mostCommonLevel(const GreyHistogram& counts) {
  int best = 0;
  long bestCount = -1;
  for (int level = 0; level < 256; ++level) {
    long sum = 0;
    for (int d = std::max(0, level - 2); d <= std::min(255, level + 2); ++d) sum += counts[d];
    if (sum > bestCount || (sum == bestCount && counts[level] > counts[best])) best = level, bestCount = sum;
  }
  return best;
}

GreyMap darkTextOnWhite(const GreyHistogram& counts) { return darkTextOnWhite(counts, mostCommonLevel(counts)); }

GreyMap darkTextOnWhite(const GreyHistogram& counts, int background) {
  long dark = 0, light = 0;
  for (int level = 0; level < 256; ++level) {
    if (level < background - minInkContrast) dark += counts[level] * (background - level);
    if (level > background + minInkContrast) light += counts[level] * (level - background);
  }
  const bool lightText = light > dark;
  auto isInk = [&](int level) {
    return lightText ? level > background + minInkContrast : level < background - minInkContrast;
  };
  long inkPixels = 0;
  for (int level = 0; level < 256; ++level)
    if (isInk(level)) inkPixels += counts[level];
  int ink = lightText ? 255 : 0;
  long seen = 0;
  for (int i = 0; i < 256 && inkPixels > 0; ++i) {
    const int level = lightText ? 255 - i : i;
    seen += counts[level];
    if (double(seen) >= inkCoreShare * double(inkPixels)) {
      ink = level;
      break;
    }
  }
  const int span = lightText ? ink - background : background - ink;
  GreyMap map{};
  for (int level = 0; level < 256; ++level) {
    const int fromInk = lightText ? ink - level : level - ink;
    const double value = span > 0 ? 255.0 * fromInk / span : 255.0;
    map[level] = static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
  }
  return map;
}

}  // namespace kavrel::ocr
