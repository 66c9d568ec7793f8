#include "lone_triangles.h"

#include <algorithm>
#include <string>

namespace kavrel::ocr {

namespace {

// A drop-down's arrow is 1.2 to 1.3 x-heights of the text beside it high,
// a vote's 1.6 and more.
constexpr double maxSmallHeight = 1.45;
// The page's x-height is told by lines of this many characters at least.
constexpr std::size_t minTellingLength = 3;

struct Resize {
  const char* large;
  const char* small;
};
constexpr Resize resizes[] = {{"\u25BC", "\u25BE"}, {"\u25B2", "\u25B4"}};

}  // namespace

std::vector<ReadLine> sizeLoneTriangles(std::vector<ReadLine> lines) {
  std::vector<double> heights;
  for (const ReadLine& line : lines)
    if (line.xHeight > 0 && line.text.size() >= minTellingLength) heights.push_back(line.xHeight);
  if (heights.empty()) return lines;
  std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
  const double xHeight = heights[heights.size() / 2];
  for (ReadLine& line : lines)
    for (const Resize& resize : resizes)
      if (line.text == resize.large && line.ink.height() <= maxSmallHeight * xHeight) line.text = resize.small;
  return lines;
}

}  // namespace kavrel::ocr
