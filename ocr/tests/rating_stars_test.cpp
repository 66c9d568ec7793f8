// The stars of a rating, told from letters, on small drawn sheets.
#include "rating_stars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kavrel::ocr {
namespace {

struct Point {
  double x, y;
};

bool inside(const std::vector<Point>& polygon, double x, double y) {
  bool in = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Point &a = polygon[i], &b = polygon[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// A five-pointed star, pointing up, in a square `size` pixels wide whose
// top left corner is at `left`, `top`; its inner corners at 0.38 of the
// outer radius.
std::vector<Point> star(double left, double top, double size, double shrink = 0) {
  const double pi = std::acos(-1.0), outer = size / 2 - shrink, inner = 0.38 * (size / 2) - shrink * 0.5;
  std::vector<Point> corners;
  for (int k = 0; k < 10; ++k) {
    const double angle = -pi / 2 + k * pi / 5, radius = k % 2 ? inner : outer;
    corners.push_back({left + size / 2 + radius * std::cos(angle), top + size * 0.55 + radius * std::sin(angle)});
  }
  return corners;
}

class Sheet {
 public:
  Sheet(int width, int height) : width_(width), height_(height), ink_(std::size_t(width) * height, false) {}
  void fill(const std::vector<Point>& polygon, const std::vector<Point>& hole = {}) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (inside(polygon, x + 0.5, y + 0.5) && (hole.empty() || !inside(hole, x + 0.5, y + 0.5)))
          ink_[std::size_t(y) * width_ + x] = true;
  }
  // Ink where `rows` have "#", from column `left`, row `top` on.
  void draw(int left, int top, const std::vector<std::string>& rows) {
    for (std::size_t y = 0; y < rows.size(); ++y)
      for (std::size_t x = 0; x < rows[y].size(); ++x)
        if (rows[y][x] == '#') ink_[(top + y) * width_ + left + x] = true;
  }
  std::vector<RatingStar> stars() const {
    return findRatingStars(width_, height_, [this](int x, int y) {
      return x >= 0 && y >= 0 && x < width_ && y < height_ && ink_[std::size_t(y) * width_ + x];
    });
  }

 private:
  int width_, height_;
  std::vector<bool> ink_;
};

TEST(RatingStars, FindsFilledAndOutlinedStarsBesideText) {
  // Three filled stars and an outlined one, 24 px, 6 px apart, then an
  // "n" as a JPEG's blur leaves it, a speck above its arch: a point on top,
  // a row across, legs apart, but the stems reach down its sides.
  Sheet sheet(190, 60);
  for (int k = 0; k < 3; ++k) sheet.fill(star(4 + 30 * k, 26, 24));
  sheet.fill(star(94, 26, 24), star(94, 26, 24, 3));
  sheet.draw(130, 26,
             {".............#.......", "............###......", ".###############.....", ".##################..",
              ".###################.", "####################.", "####################.", "##########.#########.",
              "#########.....#######", "#########.....#######", "#######.......#######", ".#####........#######",
              "######........######.", "######........######.", "######........######.", "######........######.",
              "######........######.", "######........######.", "######........######.", "######........######.",
              ".#####.......#######.", ".#####......########.", ".#####.......#######.", "..###.........#####.."});
  const std::vector<RatingStar> found = sheet.stars();
  ASSERT_EQ(found.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(found[k].left, 4 + 30 * k, 2);
    EXPECT_NEAR(found[k].bottom, 50, 2);
    EXPECT_EQ(found[k].filled, k < 3);
  }
}

TEST(RatingStars, FindsAFilledStarWhoseLegsAJpegBlurred) {
  // A filled star 13 px high in a JPEG, enlarged, at the level of the
  // text's ink: the codec shifted the notch between its legs a pixel off
  // its middle.
  Sheet sheet(40, 40);
  sheet.draw(8, 10,
             {"...........#............", "..........##............", ".........####...........",
              ".........####...........", "........#####...........", ".......#######..........",
              "......#########.........", "....#############.###...", "..###################...",
              ".#####################..", ".#####################..", ".####################...",
              "..#################.....", "...###############......", "...##############.......",
              "....#############.......", "....#############.......", "...###############......",
              "...################.....", "...######...#######.....", "....###.......####......"});
  const std::vector<RatingStar> found = sheet.stars();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found[0].filled);
}

TEST(RatingStars, FindsNoneInLettersOrSpecks) {
  const struct {
    const char* what;
    std::vector<std::vector<Point>> shapes;
  } cases[] = {
      // An "A": a point on top, legs apart, but no arms across it.
      {"a capital A", {{{10, 6}, {14, 6}, {24, 34}, {20, 34}, {17, 26}, {7, 26}, {4, 34}, {0, 34}}}},
      // A "T": its top runs across the whole mark.
      {"a capital T", {{{0, 6}, {24, 6}, {24, 10}, {14, 10}, {14, 34}, {10, 34}, {10, 10}, {0, 10}}}},
      {"a star too small to tell", {star(0, 0, 8)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Sheet sheet(40, 40);
    for (const auto& shape : c.shapes) sheet.fill(shape);
    EXPECT_TRUE(sheet.stars().empty());
  }
}

}  // namespace
}  // namespace kavrel::ocr
