// The three dots of a menu's button, one above another, read as one "⋮".
#include "stacked_dots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavrel::ocr {
namespace {

ReadLine lineOf(const std::string& text, PixelBox ink) { return ReadLine{ink, text}; }

std::vector<std::string> textsOf(const std::vector<ReadLine>& lines) {
  std::vector<std::string> texts;
  for (const ReadLine& line : lines) texts.push_back(line.text);
  return texts;
}

TEST(StackedDots, ThreeDotsOneAboveAnotherAreOneButton) {
  // A title, and at the far end of its row the button: dots 6 px across,
  // 6 and 7 px apart, each read as a letter.
  const std::vector<ReadLine> read{lineOf("Authenticator", {31, 34, 274, 67}), lineOf("a", {945, 35, 951, 43}),
                                   lineOf("a", {945, 49, 951, 56}), lineOf("a", {945, 63, 951, 70})};
  const std::vector<ReadLine> joined = joinStackedDots(read);
  EXPECT_EQ(textsOf(joined), (std::vector<std::string>{"Authenticator", "\u22EE"}));
  EXPECT_EQ(joined.back().ink, (PixelBox{945, 35, 951, 70}));
}

TEST(StackedDots, OtherMarksOneAboveAnotherStay) {
  // Lines of text 20 px high beside each case.
  const ReadLine text = lineOf("Search codes", {100, 0, 300, 20});
  const struct {
    const char* what;
    std::vector<ReadLine> read;
  } cases[] = {
      // Two dots only; three unevenly apart; three apart by more than
      // their size twice over (the bullets of a list); three columns apart.
      {"two", {lineOf("a", {10, 10, 16, 16}), lineOf("a", {10, 22, 16, 28})}},
      {"uneven", {lineOf("a", {10, 10, 16, 16}), lineOf("a", {10, 22, 16, 28}), lineOf("a", {10, 30, 16, 36})}},
      {"far apart", {lineOf("o", {10, 10, 16, 16}), lineOf("o", {10, 30, 16, 36}), lineOf("o", {10, 50, 16, 56})}},
      {"not one column", {lineOf("a", {10, 10, 16, 16}), lineOf("a", {14, 22, 20, 28}), lineOf("a", {18, 34, 24, 40})}},
      // Figures alone in the cells of a column, nearly as high as the
      // text: a table's, however evenly they stand.
      {"figures", {lineOf("1", {10, 10, 20, 22}), lineOf("2", {10, 30, 20, 42}), lineOf("3", {10, 50, 20, 62})}},
  };
  for (const auto& c : cases) {
    std::vector<ReadLine> read = c.read;
    read.push_back(text);
    EXPECT_EQ(joinStackedDots(read).size(), read.size()) << c.what;
  }
}

}  // namespace
}  // namespace kavrel::ocr
