// The minus sign before a number, which the engine passed over or read as
// a tilde, put back where a flat bar stands right before the figures.
#include "minus_signs.h"

#include <gtest/gtest.h>

#include "words_text.h"

namespace kavrel::ocr {
namespace {

// "20%", figures 30 pixels high from column 30 on.
ReadWord twentyPercent() { return {{{"2", 30, 48, 0, 30}, {"0", 50, 68, 0, 30}, {"%", 70, 94, 0, 30}}, 90}; }

TEST(MinusSigns, PutsBackAFlatBarRightBeforeTheFigures) {
  const ColumnRun two{30, 0, 48, 30, 300}, zero{50, 0, 68, 30, 300};
  ReadWord tilde = twentyPercent(), quote = twentyPercent();
  tilde.symbols.insert(tilde.symbols.begin(), ReadSymbol{"~", 8, 26, 10, 20});
  quote.symbols.insert(quote.symbols.begin(), ReadSymbol{"\u201C", 12, 24, 8, 18});
  const struct {
    const char* what;
    ColumnRun mark;
    std::vector<ReadWord> words;
    const char* text;
  } cases[] = {
      {"a bar passed over", {10, 13, 26, 18, 80}, {twentyPercent()}, "-20%"},
      {"a bar read as a tilde", {10, 13, 26, 18, 80}, {tilde}, "-20%"},
      {"a bar read as a quote", {10, 13, 26, 18, 80}, {quote}, "-20%"},
      {"a quote before figures", {12, 2, 24, 10, 60}, {quote}, "\u201C20%"},
      {"a bar on the baseline", {10, 26, 26, 30, 64}, {twentyPercent()}, "20%"},
      {"a bar a word space away", {0, 13, 16, 18, 80}, {twentyPercent()}, "20%"},
      {"a block as high as a letter", {10, 5, 26, 25, 320}, {twentyPercent()}, "20%"},
      {"a hollow outline", {10, 13, 26, 18, 30}, {twentyPercent()}, "20%"},
      {"a dash between two numbers", {10, 13, 26, 18, 80},
       {{{{"1", 0, 8, 0, 30}}, 90}, twentyPercent()}, "1 20%"},
      {"a bar before a word", {10, 13, 26, 18, 80}, {{{{"a", 30, 48, 0, 30}, {"b", 50, 68, 0, 30}}, 90}}, "ab"},
  };
  for (const auto& c : cases) {
    std::vector<ReadWord> words = c.words;
    restoreMinusSigns(words, {c.mark, two, zero});
    EXPECT_EQ(wordsText(words), c.text) << c.what;
  }
}

}  // namespace
}  // namespace kavrel::ocr
