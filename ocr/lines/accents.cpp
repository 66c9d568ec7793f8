#include "accents.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kavrel::ocr {

namespace {

// A mark above a letter is at most this share of the body's height high.
constexpr double maxMarkShare = 0.5;
// Its middle lies within the middle this share of the body's width.
constexpr double markMiddleShare = 0.5;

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

// The code points of UTF-8 `text`, a stray byte standing for itself.
std::vector<char32_t> decode(const std::string& text) {
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 1;
    if (length == 1 || i + length > text.size()) {
      points.push_back(byte);
      ++i;
      continue;
    }
    char32_t c = byte & (0x7F >> length);
    for (int k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    points.push_back(c);
    i += length;
  }
  return points;
}

void append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

bool markAbove(int left, int top, int right, int bottom, const IsInk& ink) {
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
  if (letter.right < letter.left || mark.height() > maxMarkShare * letter.height() ||
      mark.left < letter.left || mark.right > letter.right)
    return false;
  const double middle = (mark.left + mark.right) / 2.0, letterMiddle = (letter.left + letter.right) / 2.0;
  return std::abs(middle - letterMiddle) <= markMiddleShare * letter.width() / 2;
}

bool mayCarryAccent(const std::string& symbol) {
  // Besides the base letters: the one accented letter the English model
  // knows, and the figure it takes an "ó" for.
  return (symbol.size() == 1 && std::string_view("aeouycnszAEOUYCNSZ6").find(symbol[0]) != std::string_view::npos) ||
         symbol == "\u00E9";
}

std::string withoutDiacritics(const std::string& text) {
  std::string out;
  for (const char32_t c : decode(text)) {
    const char base = c >= 0xC0 && c < 0x180 ? baseLetters[c - 0xC0] : '\0';
    if (base != '\0') {
      out += base;
    } else {
      append(out, c);
    }
  }
  return out;
}

std::string withAccents(const std::string& english, const std::string& latin) {
  if (latin == english) return english;
  // The fewest edits from the one reading to the other that fall outside an
  // accented letter of the Latin reading, or beside one: the English model
  // reads an "ü" as "ii", an "ó" as a "6", an "ß" as a "B".
  const std::vector<char32_t> e = decode(english), l = decode(latin);
  const auto accented = [&](std::size_t j) {
    return j < l.size() && l[j] >= 0xC0 && l[j] < 0x180 && (baseLetters[l[j] - 0xC0] != '\0' || l[j] == 0xDF);
  };
  const auto same = [](char32_t a, char32_t b) {
    const auto base = [](char32_t c) { return c >= 0xC0 && c < 0x180 && baseLetters[c - 0xC0] != '\0' ? char32_t(baseLetters[c - 0xC0]) : c; };
    return base(a) == base(b);
  };
  // cost[i][j]: edits outside accents between e[0..i) and l[0..j).
  std::vector<std::vector<int>> cost(e.size() + 1, std::vector<int>(l.size() + 1, 0));
  for (std::size_t i = 0; i <= e.size(); ++i)
    for (std::size_t j = 0; j <= l.size(); ++j) {
      if (i == 0 && j == 0) continue;
      int best = 1 << 20;
      if (i > 0 && j > 0) best = cost[i - 1][j - 1] + (same(e[i - 1], l[j - 1]) || accented(j - 1) ? 0 : 1);
      if (i > 0) best = std::min(best, cost[i - 1][j] + ((j > 0 && accented(j - 1)) || accented(j) ? 0 : 1));
      if (j > 0) best = std::min(best, cost[i][j - 1] + (accented(j - 1) ? 0 : 1));
      cost[i][j] = best;
    }
  const bool anyAccent = std::any_of(l.begin(), l.end(), [&](char32_t c) { return c >= 0xC0 && c < 0x180; });
  return anyAccent && cost[e.size()][l.size()] == 0 ? latin : english;
}

}  // namespace kavrel::ocr
