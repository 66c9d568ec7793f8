#include "stacked_dots.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

namespace kavrel::ocr {

namespace {

// A dot is at most this many times as wide as it is high, or as high as it
// is wide; the dots of one button differ in size by this share at most,
// their middles stand within this share of their size of one column, and
// the blank between two is at most this many times their size, the two
// blanks within this share of it (and a pixel) of each other.
constexpr double maxDotAspect = 1.4;
constexpr double sizeAgreement = 0.3;
constexpr double columnAgreement = 0.3;
constexpr double maxStepBlank = 1.6;
constexpr double stepAgreement = 0.25;
// A dot is at most this share of the height of most lines of text on the
// page: a figure alone in a cell stands nearly as high as they do.
constexpr double maxDotShare = 0.5;
constexpr std::size_t minTextCharacters = 3;
constexpr const char* verticalEllipsis = "\u22EE";

bool dotLine(const ReadLine& line, double largest) {
  const int w = line.ink.width(), h = line.ink.height();
  return w > 0 && h > 0 && w <= largest && h <= largest && w <= maxDotAspect * h && h <= maxDotAspect * w &&
         line.text.size() <= 3;
}

double size(const ReadLine& line) { return std::max(line.ink.width(), line.ink.height()); }
double middle(const ReadLine& line) { return (line.ink.left + line.ink.right) / 2.0; }

}  // namespace

std::vector<ReadLine> joinStackedDots(std::vector<ReadLine> lines) {
  std::vector<int> heights;
  for (const ReadLine& line : lines)
    if (line.text.size() >= minTextCharacters) heights.push_back(line.ink.height());
  if (heights.empty()) return lines;
  std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
  const double largest = maxDotShare * heights[heights.size() / 2];
  std::vector<std::size_t> dots;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (dotLine(lines[i], largest)) dots.push_back(i);
  if (dots.size() < 3) return lines;
  std::sort(dots.begin(), dots.end(), [&](std::size_t a, std::size_t b) { return lines[a].ink.top < lines[b].ink.top; });
  // The dot right under `above` in its column, of its size.
  const auto under = [&](std::size_t above) -> std::optional<std::size_t> {
    const ReadLine& a = lines[above];
    for (const std::size_t j : dots) {
      const ReadLine& b = lines[j];
      const double s = std::max(size(a), size(b));
      const int blank = b.ink.top - a.ink.bottom;
      if (j != above && blank >= 0 && blank <= maxStepBlank * s && std::abs(size(a) - size(b)) <= sizeAgreement * s &&
          std::abs(middle(a) - middle(b)) <= columnAgreement * s)
        return j;
    }
    return std::nullopt;
  };
  std::vector<bool> gone(lines.size(), false);
  for (const std::size_t first : dots) {
    if (gone[first]) continue;
    const std::optional<std::size_t> second = under(first);
    if (!second || gone[*second]) continue;
    const std::optional<std::size_t> third = under(*second);
    if (!third || gone[*third]) continue;
    const int blankAbove = lines[*second].ink.top - lines[first].ink.bottom;
    const int blankBelow = lines[*third].ink.top - lines[*second].ink.bottom;
    if (std::abs(blankAbove - blankBelow) > stepAgreement * size(lines[first]) + 1) continue;
    ReadLine& button = lines[first];
    button.ink = unite(unite(button.ink, lines[*second].ink), lines[*third].ink);
    button.text = verticalEllipsis;
    button.textLeft = button.textRight = 0;
    button.pitch = button.evenPitch = 0;
    gone[*second] = gone[*third] = true;
  }
  std::vector<ReadLine> kept;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!gone[i]) kept.push_back(std::move(lines[i]));
  return kept;
}

}  // namespace kavrel::ocr
