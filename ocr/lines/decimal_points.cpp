#include "decimal_points.h"

#include <algorithm>
#include <cstdlib>

namespace kavrel::ocr {

namespace {

// A dot is at most this share of the figures' height high and wide, at
// most twice as wide as high or high as wide, fills this share of its box,
// and ends within this share of the height of the figures' bottom.
constexpr double maxDotShare = 0.3;
constexpr double maxDotAspect = 2.0;
constexpr double minDotFill = 0.5;
constexpr double baselineShare = 0.15;

// Whether `symbol` is a figure. Figures are measured by the engine's boxes
// of them: their ink is not measured.
bool figure(const ReadSymbol& symbol) {
  return symbol.text.size() == 1 && symbol.text[0] >= '0' && symbol.text[0] <= '9' && symbol.height() > 0;
}

// Whether `run` is a dot on the baseline of the figures `a` and `b`,
// between them.
bool dotBetween(const ColumnRun& run, const ReadSymbol& a, const ReadSymbol& b) {
  const int height = std::min(a.height(), b.height());
  const int bottom = std::max(a.bottom, b.bottom);
  const int w = run.width(), h = run.height();
  return run.left > a.middle() && run.right < b.middle() && h > 0 && w > 0 && h <= maxDotShare * height &&
         w <= maxDotShare * height && w <= maxDotAspect * h && h <= maxDotAspect * w &&
         double(run.area) >= minDotFill * w * h && std::abs(run.bottom - bottom) <= baselineShare * height;
}

// Whether a character of `words` was read at `run`: the middle of its box
// lies within the run's columns. (A figure's box may take in the dot
// beside it.)
bool read(const std::vector<ReadWord>& words, const ColumnRun& run) {
  return std::any_of(words.begin(), words.end(), [&](const ReadWord& word) {
    return std::any_of(word.symbols.begin(), word.symbols.end(), [&](const ReadSymbol& symbol) {
      return symbol.middle() >= run.left && symbol.middle() < run.right;
    });
  });
}

}  // namespace

void restoreDecimalPoints(std::vector<ReadWord>& words, const std::vector<ColumnRun>& runs) {
  for (ReadWord& word : words) {
    // A number has one point at most: the engine's box of one it read may
    // lie beside the dot's own ink.
    if (std::any_of(word.symbols.begin(), word.symbols.end(),
                    [](const ReadSymbol& symbol) { return symbol.text == "." || symbol.text == ","; }))
      continue;
    for (std::size_t k = 0; k + 1 < word.symbols.size(); ++k) {
      const ReadSymbol &a = word.symbols[k], &b = word.symbols[k + 1];
      if (!figure(a) || !figure(b)) continue;
      for (const ColumnRun& run : runs) {
        if (!dotBetween(run, a, b) || read(words, run)) continue;
        ReadSymbol dot{".", run.left, run.right, run.top, run.bottom};
        dot.inkLeft = run.left, dot.inkTop = run.top, dot.inkWidth = run.width(), dot.inkHeight = run.height();
        dot.inkArea = run.area;
        word.symbols.insert(word.symbols.begin() + static_cast<std::ptrdiff_t>(k) + 1, dot);
        break;
      }
      if (word.symbols[k + 1].text == ".") break;  // the one point of the number
    }
  }
}

}  // namespace kavrel::ocr
