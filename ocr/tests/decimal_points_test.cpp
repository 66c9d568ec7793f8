// The decimal point of a number in small text, which the engine passed
// over, put back where a dot on the baseline lies between two figures.
#include "decimal_points.h"

#include <gtest/gtest.h>

#include "words_text.h"

namespace kavrel::ocr {
namespace {

// "4" and "7", 30 pixels high, with a gap of 8 columns between their boxes.
std::vector<ReadWord> fortySeven() {
  return {{{{"4", 0, 20, 0, 30}, {"7", 28, 48, 0, 30}}, 90}};
}

TEST(DecimalPoints, PutsBackADotOnTheBaselineBetweenTwoFigures) {
  const ColumnRun four{0, 0, 20, 30, 300}, seven{28, 0, 48, 30, 300};
  const struct {
    const char* what;
    ColumnRun mark;
    std::vector<ReadWord> words;
    const char* text;
  } cases[] = {
      {"a dot on the baseline", {22, 25, 26, 30, 18}, fortySeven(), "4.7"},
      {"a middle dot", {22, 13, 26, 18, 18}, fortySeven(), "47"},
      {"a comma below the baseline", {22, 29, 26, 36, 20}, fortySeven(), "47"},
      {"a bar as high as the figures", {22, 0, 26, 30, 100}, fortySeven(), "47"},
      {"a hollow speck", {21, 24, 27, 30, 8}, fortySeven(), "47"},
      {"a number with its point read", {22, 25, 26, 30, 18},
       {{{{"4", 0, 20, 0, 30}, {"7", 28, 48, 0, 30}, {".", 50, 54, 25, 30}, {"5", 56, 76, 0, 30}}, 90}}, "47.5"},
      {"a dot the engine read, its box among another word's", {22, 25, 26, 30, 18},
       {{{{"4", 0, 20, 0, 30}, {"7", 28, 48, 0, 30}}, 90}, {{{".", 22, 26, 25, 30}}, 90}}, "47 ."},
      {"letters", {22, 25, 26, 30, 18}, {{{{"a", 0, 20, 0, 30}, {"b", 28, 48, 0, 30}}, 90}}, "ab"},
  };
  for (const auto& c : cases) {
    std::vector<ReadWord> words = c.words;
    restoreDecimalPoints(words, {four, c.mark, seven});
    EXPECT_EQ(wordsText(words), c.text) << c.what;
  }
}

}  // namespace
}  // namespace kavrel::ocr
