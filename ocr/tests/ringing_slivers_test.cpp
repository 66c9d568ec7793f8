// Faint slivers that a JPEG's ringing leaves beside letters, told from
// strokes of their own.
#include "ringing_slivers.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

#include "pixel_boxes.h"

namespace kavrel::ocr {
namespace {

// Grey ranges by box, as a sheet of marks would show them.
GreyRange rangesOf(const std::map<std::tuple<int, int, int, int>, int>& ranges) {
  return [ranges](const PixelBox& box) {
    const auto found = ranges.find({box.left, box.top, box.right, box.bottom});
    return found == ranges.end() ? 0 : found->second;
  };
}

TEST(RingingSlivers, FaintSliversBesideLettersGo) {
  // "Sales" and "Reports" on a dark bar, light text 180 levels above it;
  // between them, slivers 40 levels off the bar, 1 and 2 px from the words.
  const PixelBox sales{373, 16, 405, 28}, reports{427, 17, 473, 31};
  const PixelBox afterSales{406, 17, 409, 23}, beforeReports{423, 21, 425, 30};
  const std::vector<PixelBox> marks{sales, afterSales, beforeReports, reports};
  const GreyRange ranges = rangesOf({{{373, 16, 405, 28}, 180}, {{427, 17, 473, 31}, 180},
                                     {{406, 17, 409, 23}, 45}, {{423, 21, 425, 30}, 42}});
  EXPECT_EQ(withoutRingingSlivers(marks, 3, ranges), (std::vector<PixelBox>{sales, reports}));
}

TEST(RingingSlivers, StrokesOfTheirOwnStay) {
  const PixelBox word{100, 10, 160, 24};
  const struct {
    const char* what;
    PixelBox mark;
    int range;
  } cases[] = {
      // A "1" or a bar between two items, as dark as the word beside it.
      {"dark", {163, 10, 165, 24}, 170},
      // Faint, but too far from the word for its ringing.
      {"far", {170, 10, 172, 24}, 40},
      // Faint and long: a rule's piece, no sliver.
      {"long", {100, 27, 160, 29}, 40},
      // Thin both ways: a speck, which the edges' own cleaning takes.
      {"speck", {162, 12, 164, 14}, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<PixelBox> marks{word, c.mark};
    const GreyRange ranges = rangesOf({{{100, 10, 160, 24}, 180},
                                       {{c.mark.left, c.mark.top, c.mark.right, c.mark.bottom}, c.range}});
    EXPECT_EQ(withoutRingingSlivers(marks, 3, ranges), marks);
  }
}

TEST(RingingSlivers, AFrameAroundASliverIsNoLetterBesideIt) {
  // A panel's outline holds the faint sliver, its greys spanning those of
  // all the panel's text: it tells nothing of the sliver.
  const PixelBox panel{0, 0, 400, 300}, sliver{50, 50, 52, 60};
  const std::vector<PixelBox> marks{panel, sliver};
  const GreyRange ranges = rangesOf({{{0, 0, 400, 300}, 220}, {{50, 50, 52, 60}, 40}});
  EXPECT_EQ(withoutRingingSlivers(marks, 3, ranges), marks);
}

}  // namespace
}  // namespace kavrel::ocr
