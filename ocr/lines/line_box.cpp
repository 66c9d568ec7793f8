#include "line_box.h"

#include <algorithm>

namespace kavrel::ocr {

namespace {

// A font's ascent and descent in x-heights: about 0.95 and 0.25 of an em
// against an x-height of about 0.53 em, across the fonts interfaces use.
constexpr double ascent = 1.8;
constexpr double descent = 0.45;
// An x-height is at least a quarter of the ink's height (a line with tall
// brackets) and at most all of it (a line of lowercase letters).
constexpr double minXHeightShare = 0.25;

}  // namespace

VerticalExtent lineBox(const PixelBox& ink, double baseline, double xHeight) {
  const double inkHeight = ink.height();
  if (!(xHeight > minXHeightShare * inkHeight && xHeight <= inkHeight))
    return {static_cast<double>(ink.top), static_cast<double>(ink.bottom)};
  return {std::min(baseline - ascent * xHeight, static_cast<double>(ink.top)),
          std::max(baseline + descent * xHeight, static_cast<double>(ink.bottom))};
}

}  // namespace kavrel::ocr
