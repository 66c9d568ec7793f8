// A square bracket read as a round one or a brace, told by its closing one.
#include "square_brackets.h"

#include <gtest/gtest.h>

namespace kavrel::ocr {
namespace {

TEST(SquareBrackets, AnOpeningBracketClosedByASquareOneIsSquare) {
  const struct {
    const char* read;
    const char* written;
  } cases[] = {
      {"{ 12%] Built target keys_core", "[ 12%] Built target keys_core"},
      {"(100%] Built target kavrel-ocr", "[100%] Built target kavrel-ocr"},
      // The innermost open bracket is the one closed.
      {"f(a{0]) + g(b)", "f(a[0]) + g(b)"},
      {"{\"a\": (1, 2]}", "{\"a\": [1, 2]}"},
      // Brackets that match, a closing round one after a square one, and
      // brackets left open or never opened stay as read.
      {"if (list[0] > x) { return; }", "if (list[0] > x) { return; }"},
      {"[0, 1)", "[0, 1)"},
      {"(see", "(see"},
      {"12%] done", "12%] done"},
      {"\xE2\x80\x9C(\xC3\xA9t\xC3\xA9]\xE2\x80\x9D", "\xE2\x80\x9C[\xC3\xA9t\xC3\xA9]\xE2\x80\x9D"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(withSquareBrackets(c.read), c.written) << c.read;
}

}  // namespace
}  // namespace kavrel::ocr
