#include "accents.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <vector>

#include "code_points.h"

namespace kavrel::ocr {

namespace {

// A mark above a letter is at most this share of the body's height high.
constexpr double maxMarkShare = 0.5;
// Its middle lies within the middle this share of the body's width; it is
// narrower than the body by this share at least (a tilde spans most of an
// "n"), and holds this share of the body's ink at most: an accent is a
// thin stroke or two dots, where the parts of letters that the engine's box
// of a bold one takes in are as wide as it and thick.
constexpr double markMiddleShare = 0.5;
constexpr double maxMarkWidth = 0.9;
// The body reaches up to the x-height, within this share of it, and is this
// share of it wide at least: the stem of an "i" under its dot is narrower.
constexpr double bodyReach = 0.25;
constexpr double minBodyWidth = 0.45;
constexpr double maxMarkInk = 0.35;

// The base letters of U+00C0 to U+017F, in order; '\0' where a code point
// is no letter with a diacritic (a sign, a ligature, a letter of its own).
// (Letters with a stroke, which do not decompose, count with their base
// letters too: the English model reads an "Ø" as an "O".)
using namespace std::string_view_literals;
constexpr std::string_view baseLetters =
    "AAAAAA\0CEEEEIIII\0NOOOOO\0OUUUUY\0\0"  // U+00C0..U+00DF
    "aaaaaa\0ceeeeiiii\0nooooo\0ouuuuy\0y"   // U+00E0..U+00FF
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi\0\0JjKk\0LlLlLlLlLlNnNnNn\0\0\0OoOoOo\0\0RrRrRrSsSsSsSs"
    "TtTtTtUuUuUuUuUuUuWwYyYZzZzZz\0"sv;  // U+0100..U+017F
static_assert(baseLetters.size() == 0x180 - 0xC0, "one base letter for each code point");

// The base letter of `c` when it is a letter with a diacritic, else `c`.
char32_t baseOf(char32_t c) {
  const char base = c >= 0xC0 && c < 0x180 ? baseLetters[c - 0xC0] : '\0';
  return base != '\0' ? char32_t(base) : c;
}

// Whether `c` is a letter with a diacritic, or an "ß" (which the English
// model reads as a "B").
bool accentedLetter(char32_t c) { return baseOf(c) != c || c == 0xDF; }

}  // namespace

bool markAbove(int left, int top, int right, int bottom, const IsInk& ink, double xHeightTop, double xHeight) {
  const InkBounds bounds = inkBounds(left, top, right, bottom, ink);
  if (bounds.right < bounds.left) return false;
  const auto inkedRow = [&](int y) {
    for (int x = bounds.left; x <= bounds.right; ++x)
      if (ink(x, y)) return true;
    return false;
  };
  int gap = bounds.top + 1;
  while (gap < bounds.bottom && inkedRow(gap)) ++gap;
  if (gap >= bounds.bottom) return false;  // no blank row parts it
  int body = gap;
  while (body <= bounds.bottom && !inkedRow(body)) ++body;
  const InkBounds mark = inkBounds(bounds.left, bounds.top, bounds.right + 1, gap, ink);
  const InkBounds letter = inkBounds(bounds.left, body, bounds.right + 1, bounds.bottom + 1, ink);
  if (letter.right < letter.left || mark.bottom >= xHeightTop || letter.top > xHeightTop + bodyReach * xHeight ||
      letter.width() < minBodyWidth * xHeight ||
      mark.height() > maxMarkShare * letter.height() ||
      mark.left < letter.left || mark.right > letter.right || mark.width() > maxMarkWidth * letter.width())
    return false;
  const auto inkIn = [&](const InkBounds& part) {
    long count = 0;
    for (int y = part.top; y <= part.bottom; ++y)
      for (int x = part.left; x <= part.right; ++x) count += ink(x, y);
    return count;
  };
  if (double(inkIn(mark)) > maxMarkInk * double(inkIn(letter))) return false;
  const double middle = (mark.left + mark.right) / 2.0, letterMiddle = (letter.left + letter.right) / 2.0;
  return std::abs(middle - letterMiddle) <= markMiddleShare * letter.width() / 2;
}

bool mayCarryAccent(const std::string& symbol) {
  // Besides the base letters: the one accented letter the English model
  // knows, and the figure it takes an "ó" for.
  return (symbol.size() == 1 && std::string_view("aeouycnszAEOUYCNSZ6").find(symbol[0]) != std::string_view::npos) ||
         symbol == "\u00E9";
}

std::string withAccents(const std::string& english, const std::string& latin) {
  const std::vector<char32_t> e = codePoints(english), l = codePoints(latin);
  if (std::none_of(l.begin(), l.end(), accentedLetter)) return english;
  // The fewest edits from the one reading to the other that fall outside an
  // accented letter of the Latin reading, or beside one: the English model
  // reads an "ü" as "ii", an "ó" as a "6", an "ß" as a "B". Row by row:
  // `above` for the English reading's first i - 1 characters, `row` for
  // its first i, against the Latin reading's first j.
  const auto accented = [&](std::size_t j) { return j < l.size() && accentedLetter(l[j]); };
  std::vector<int> above(l.size() + 1), row(l.size() + 1);
  for (std::size_t j = 1; j <= l.size(); ++j) above[j] = above[j - 1] + (accented(j - 1) ? 0 : 1);
  for (std::size_t i = 1; i <= e.size(); ++i) {
    row[0] = above[0] + (accented(0) ? 0 : 1);
    for (std::size_t j = 1; j <= l.size(); ++j) {
      const bool inAccent = accented(j - 1);
      row[j] = std::min({above[j - 1] + (inAccent || baseOf(e[i - 1]) == baseOf(l[j - 1]) ? 0 : 1),
                         above[j] + (inAccent || accented(j) ? 0 : 1), row[j - 1] + (inAccent ? 0 : 1)});
    }
    std::swap(above, row);
  }
  return above[l.size()] == 0 ? latin : english;
}

}  // namespace kavrel::ocr
