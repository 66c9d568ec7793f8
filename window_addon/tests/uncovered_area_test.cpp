/*
 * Checks whether a window still shows at least one pixel beneath the rectangles covering it, and
 * how a rectangle is cut down to the screen.
 */
#include "uncovered_area.h"

#include <gtest/gtest.h>

namespace kavrel::window {
namespace {

TEST(UncoveredArea, TellsWhetherAnyPixelIsLeft) {
  // Spans x 100 to 299 and y 100 to 199. A cover starting at x 101 therefore leaves column 100,
  // and the "hole" case leaves x 190 to 199, y 140 to 159.
  const PixelRect window{100, 100, 200, 100};
  const struct {
    const char* name;
    std::vector<PixelRect> covers;
    bool uncovered;
  } cases[] = {
      {"nothing above", {}, true},
      {"covered exactly", {{100, 100, 200, 100}}, false},
      {"covered by a larger one", {{0, 0, 1000, 1000}}, false},
      {"one column left", {{101, 100, 199, 100}}, true},
      {"one row left at the bottom", {{100, 100, 200, 99}}, true},
      {"covered by two halves", {{100, 100, 100, 100}, {200, 100, 100, 100}}, false},
      {"covered by four quarters, overlapping", {{90, 90, 120, 70}, {200, 90, 120, 70}, {90, 150, 120, 60}, {200, 150, 120, 60}}, false},
      {"a hole in the middle", {{100, 100, 200, 40}, {100, 160, 200, 40}, {100, 140, 90, 20}, {200, 140, 100, 20}}, true},
      {"beside it", {{300, 100, 50, 100}}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(partUncovered(window, c.covers), c.uncovered) << c.name;
  EXPECT_FALSE(partUncovered({0, 0, 0, 10}, {})) << "an empty rectangle has nothing to show";
}

TEST(UncoveredArea, ClipsToTheScreen) {
  const PixelRect screen{0, 0, 1280, 800};
  // Starts at x 1300, past the last column, 1279, so nothing remains and even without covers no
  // part shows.
  const PixelRect offscreen = clipTo({1300, 10, 100, 100}, screen);
  EXPECT_FALSE(partUncovered(offscreen, {}));
  const PixelRect half = clipTo({1200, -50, 200, 100}, screen);
  EXPECT_EQ(half.x, 1200);
  EXPECT_EQ(half.y, 0);
  EXPECT_EQ(half.width, 80);
  EXPECT_EQ(half.height, 50);
}

}  // namespace
}  // namespace kavrel::window
