// Filled triangles alone on their lines, sized against the page's text.
#include "lone_triangles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavrel::ocr {
namespace {

// A page of three lines of text 8 pixels in x-height, and one more line
// holding `text` alone, its ink `height` pixels high.
std::string lonely(const std::string& text, int height) {
  std::vector<ReadLine> lines;
  for (int k = 0; k < 3; ++k) lines.push_back({{10, 20 * k, 200, 20 * k + 14}, "Paper size", 0, 20.0 * k + 12, 8});
  lines.push_back({{300, 100, 309, 100 + height}, text, 0, 100.0 + height, 4});
  return sizeLoneTriangles(lines).back().text;
}

TEST(LoneTriangles, AreSmallAsHighAsADropDownsArrow) {
  const struct {
    const char* text;
    int height;
    const char* expected;
  } cases[] = {
      {"\u25BC", 9, "\u25BE"},   // a select's arrow, 1.1 x-heights
      {"\u25BC", 11, "\u25BE"},  // 1.4
      {"\u25B2", 10, "\u25B4"},
      {"\u25BC", 13, "\u25BC"},  // a vote's arrow, 1.6
      {"\u25B2", 13, "\u25B2"},
      {"x", 9, "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + std::string(" ") + std::to_string(c.height));
    EXPECT_EQ(lonely(c.text, c.height), c.expected);
  }
}

TEST(LoneTriangles, KeepTheirSizeWhereNoTextTellsThePage) {
  const std::vector<ReadLine> lines{{{300, 100, 309, 109}, "\u25BC", 0, 109, 4}};
  EXPECT_EQ(sizeLoneTriangles(lines).front().text, "\u25BC");
}

}  // namespace
}  // namespace kavrel::ocr
