// Telling the filled triangles of interfaces from the letters the engine
// reads them as, on small drawn shapes.
#include "solid_triangles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawn_ink.h"

namespace kavrel::ocr {
namespace {

// Which way the shape drawn in `rows` points, if it is a filled triangle.
TrianglePoint pointOf(const std::vector<std::string>& rows) {
  // The first row gives the width, so a drawing needs at least one row and rows of equal length.
  return solidTriangle(0, 0, static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), drawnInk(rows));
}

TEST(SolidTriangles, TellsATriangleFromTheLettersOfItsOutline) {
  const struct {
    const char* what;
    TrianglePoint point;
    std::vector<std::string> rows;
  } cases[] = {
      {"a triangle pointing up", TrianglePoint::up,
       {".....##.....", "....####....", "....####....", "...######...", "...######...", "..########..",
        "..########..", ".##########.", ".##########.", "############"}},
      {"a triangle pointing down, a pixel of its edge left blank", TrianglePoint::down,
       {"############", ".####.#####.", ".##########.", "..########..", "..########..", "...######...",
        "...######...", "....####....", "....####....", ".....##....."}},
      {"a triangle pointing down whose base a JPEG's blur left in specks", TrianglePoint::down,
       {"####....####", ".##########.", ".##########.", "..########..", "..########..", "...######...",
        "...######...", "....####....", "....####....", ".....##....."}},
      {"an A, its counter and its legs apart", TrianglePoint::none,
       {".....##.....", "....####....", "....#..#....", "...##..##...", "...##..##...", "..########..",
        "..########..", ".##......##.", ".##......##.", "##........##"}},
      {"a bold V, its arms apart down to its foot", TrianglePoint::none,
       {"###......###", "###......###", ".###....###.", ".###....###.", "..###..###..", "..###..###..",
        "...######...", "...######...", "....####....", ".....##....."}},
      {"a filled box, as wide at its top as at its foot", TrianglePoint::none,
       {"##########", "##########", "##########", "##########", "##########", "##########", "##########",
        "##########"}},
      {"a bar, far wider than high", TrianglePoint::none,
       {".......##.......", "....########....", "################", "################", "################",
        "################", "################", "################"}},
      {"too few rows to tell", TrianglePoint::none, {"...##...", "..####..", ".######.", "########"}},
      {"a bold 4, its counter open and its stem below its bar", TrianglePoint::none,
       {"......###...", ".....####...", "....#####...", "...###.##...", "..###..##...", ".###...##...",
        "############", "############", ".......##...", ".......##..."}},
  };
  for (const auto& c : cases) EXPECT_EQ(pointOf(c.rows), c.point) << c.what;
}

}  // namespace
}  // namespace kavrel::ocr
