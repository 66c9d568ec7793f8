#include "line_box.h"

#include <algorithm>
#include <string_view>

namespace kavrel::ocr {

namespace {

// A font's ascent and descent in x-heights: about 0.95 and 0.25 of an em
// against an x-height of about 0.53 em, across the fonts interfaces use.
constexpr double ascent = 1.8;
constexpr double descent = 0.45;
constexpr double minXHeightShare = 0.25;
// Capitals, figures and tall lowercase letters stand about 0.72 of an em
// above the baseline, against an x-height of about 0.53 em: 0.73 of their
// height. An x-height measured above this share of them is theirs; one
// taken from them, whose ink blurs a little above its glyphs, is this share.
constexpr double maxXHeightPerCapHeight = 0.75;
constexpr double xHeightPerCapHeight = 0.66;

// A capital shaped as its lowercase letter ("X" read for the "x" of "-x,")
// tells nothing of the height its line reaches.
bool reachesCapHeight(char c) {
  if (std::string_view("COSUVWXZ").find(c) != std::string_view::npos) return false;
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || std::string_view("bdfhijklt").find(c) != std::string_view::npos;
}

}  // namespace

bool plausibleXHeight(const PixelBox& ink, double xHeight) {
  return xHeight > minXHeightShare * ink.height() && xHeight <= ink.height();
}

VerticalExtent lineBox(const PixelBox& ink, double baseline, double xHeight) {
  if (!plausibleXHeight(ink, xHeight))
    return {static_cast<double>(ink.top), static_cast<double>(ink.bottom)};
  return {std::min(baseline - ascent * xHeight, static_cast<double>(ink.top)),
          std::max(baseline + descent * xHeight, static_cast<double>(ink.bottom))};
}

double lineXHeight(const std::string& text, const PixelBox& ink, double baseline, double measured) {
  const double capHeight = baseline - ink.top;
  if (capHeight > 0 && measured > maxXHeightPerCapHeight * capHeight &&
      std::any_of(text.begin(), text.end(), reachesCapHeight))
    return xHeightPerCapHeight * capHeight;
  return measured;
}

}  // namespace kavrel::ocr
