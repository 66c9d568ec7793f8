#include "minus_signs.h"

#include <algorithm>

namespace kavrel::ocr {

namespace {

// Against the height of the figure after it, a minus sign (or a hyphen) is
// between these shares wide, at most this share high and half as high as
// wide at most, and fills this share of its box; its middle lies between
// these shares of the figure's height from its top, and it ends within
// this share of that height before the figure.
constexpr double minBarWidth = 0.25, maxBarWidth = 0.9;
constexpr double maxBarHeight = 0.25;
constexpr double minBarFill = 0.6;
constexpr double minMiddle = 0.3, maxMiddle = 0.7;
constexpr double maxGap = 0.4;
// A character read this close before the bar (a share of the figure's
// height) makes it a dash between two words, no sign of the number.
constexpr double clearBefore = 0.5;

bool startsNumber(const ReadSymbol& symbol) {
  const std::string& t = symbol.text;
  return symbol.height() > 0 && ((t.size() == 1 && t[0] >= '0' && t[0] <= '9') || t == "$" || t == "\u20AC" ||
                                 t == "\u00A3" || t == "\u00A5");
}

// What the engine reads a soft bar as.
bool readOverBar(const ReadSymbol& symbol) {
  const std::string& t = symbol.text;
  return t == "~" || t == "\"" || t == "'" || t == "\u2018" || t == "\u2019" || t == "\u201C" || t == "\u201D" ||
         t == "_" || t == "=";
}

// Whether `run` is a flat bar at the height of the middle of `figure`,
// standing right before it.
bool barBefore(const ColumnRun& run, const ReadSymbol& figure) {
  const double height = figure.height();
  const int w = run.width(), h = run.height();
  const double barMiddle = (run.top + run.bottom) / 2.0 - figure.top;
  return w > 0 && h > 0 && w >= minBarWidth * height && w <= maxBarWidth * height && h <= maxBarHeight * height &&
         2 * h <= w && double(run.area) >= minBarFill * w * h && barMiddle >= minMiddle * height &&
         barMiddle <= maxMiddle * height && run.right <= figure.middle() && figure.left - run.right <= maxGap * height;
}

// Whether a character of `words` other than `except` lies over `run` (the
// middle of its box within the run's columns), or ends just before it.
bool readAtOrBefore(const std::vector<ReadWord>& words, const ColumnRun& run, double before,
                    const ReadSymbol* except) {
  return std::any_of(words.begin(), words.end(), [&](const ReadWord& word) {
    return std::any_of(word.symbols.begin(), word.symbols.end(), [&](const ReadSymbol& symbol) {
      if (&symbol == except) return false;
      const bool over = symbol.middle() >= run.left && symbol.middle() < run.right;
      const bool justBefore = symbol.right <= run.left + 1 && symbol.right > run.left - before;
      return over || justBefore;
    });
  });
}

}  // namespace

void restoreMinusSigns(std::vector<ReadWord>& words, const std::vector<ColumnRun>& runs) {
  for (ReadWord& word : words) {
    if (word.symbols.empty()) continue;
    // A tilde or a quote read over the bar.
    if (word.symbols.size() >= 2 && readOverBar(word.symbols[0]) && startsNumber(word.symbols[1])) {
      const ReadSymbol& tilde = word.symbols[0];
      const auto bar = std::find_if(runs.begin(), runs.end(), [&](const ColumnRun& run) {
        return tilde.middle() >= run.left && tilde.middle() < run.right && barBefore(run, word.symbols[1]) &&
               !readAtOrBefore(words, run, clearBefore * word.symbols[1].height(), &tilde);
      });
      if (bar != runs.end()) word.symbols[0] = symbolOverRun("-", *bar);
      continue;
    }
    // A bar passed over.
    const ReadSymbol& first = word.symbols[0];
    if (!startsNumber(first)) continue;
    for (const ColumnRun& run : runs) {
      if (!barBefore(run, first) || readAtOrBefore(words, run, clearBefore * first.height(), nullptr)) continue;
      word.symbols.insert(word.symbols.begin(), symbolOverRun("-", run));
      break;
    }
  }
}

}  // namespace kavrel::ocr
