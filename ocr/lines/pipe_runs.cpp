#include "pipe_runs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace kavrel::ocr {

namespace {

// A stroke is at most this share of its height wide and this share of the
// line's text high at least; the strokes stand at an even step, within this
// share of it, at most their height; their tops and feet are level within
// this share of their height, and their feet lie this share of an x-height
// below the baseline at least, or there are this many of them: no word has
// the stems of "IIIII", and a bar of pipes alone sets its own baseline.
constexpr double maxStrokeWidth = 0.2;
constexpr double minStrokeHeight = 0.6;
constexpr double stepAgreement = 0.15;
constexpr double maxStep = 1.0;
constexpr double levelSlack = 0.1;
constexpr double minDrop = 0.15;
constexpr std::size_t minStrokes = 3;
constexpr std::size_t minStrokesOnBaseline = 5;

bool stroke(const ColumnRun& run, const LineInk& ink) {
  return run.height() > 0 && run.width() <= maxStrokeWidth * run.height() &&
         run.height() >= minStrokeHeight * ink.textHeight;
}

bool belowBaseline(const ColumnRun& run, const LineInk& ink) {
  return run.bottom >= ink.baselineAt((run.left + run.right) / 2.0) + minDrop * ink.xHeight;
}

bool level(const ColumnRun& a, const ColumnRun& b) {
  const double slack = std::max(1.0, levelSlack * std::max(a.height(), b.height()));
  return std::abs(a.top - b.top) <= slack && std::abs(a.bottom - b.bottom) <= slack;
}

// What the engine reads the bracket that opens a bar of pipes as, the
// strokes after it taken for letters.
bool readForBracket(const std::string& t) {
  return t == "C" || t == "E" || t == "L" || t == "O" || t == "I" || t == "(" || t == "{";
}

// Puts the pipes over `strokes` in place of what was read over them. A
// mark right before them, as high as they are, is the bracket that opens
// the bar: no letter reaches as high and as low as a pipe.
void putPipes(std::vector<ReadWord>& words, const std::vector<ColumnRun>& strokes, const std::vector<ColumnRun>& runs) {
  const int left = strokes.front().left, right = strokes.back().right;
  const double step = double(strokes.back().left - strokes.front().left) / double(strokes.size() - 1);
  for (ReadWord& word : words)
    word.symbols.erase(std::remove_if(word.symbols.begin(), word.symbols.end(),
                                      [&](const ReadSymbol& s) { return s.middle() >= left && s.middle() < right; }),
                       word.symbols.end());
  words.erase(std::remove_if(words.begin(), words.end(), [](const ReadWord& w) { return w.symbols.empty(); }),
              words.end());
  std::vector<ReadSymbol> pipes;
  for (const ColumnRun& run : strokes) pipes.push_back(symbolOverRun("|", run));
  // The word that ends right before the first stroke, within a step of it.
  const auto before = std::find_if(words.rbegin(), words.rend(), [&](const ReadWord& w) { return w.right() <= left; });
  if (before != words.rend() && left - before->right() <= step) {
    ReadSymbol& last = before->symbols.back();
    const auto under = std::find_if(runs.begin(), runs.end(), [&](const ColumnRun& run) {
      return last.middle() >= run.left && last.middle() < run.right;
    });
    if (readForBracket(last.text) && under != runs.end() && level(*under, strokes.front())) last.text = "[";
    before->symbols.insert(before->symbols.end(), pipes.begin(), pipes.end());
    return;
  }
  const auto at = std::find_if(words.begin(), words.end(), [&](const ReadWord& w) { return w.left() >= right; });
  words.insert(at, ReadWord{pipes, 100});
}

}  // namespace

void restorePipes(std::vector<ReadWord>& words, const std::vector<ColumnRun>& runs, const LineInk& ink) {
  if (ink.xHeight <= 0) return;
  for (std::size_t k = 0; k < runs.size();) {
    std::size_t end = k;
    while (end < runs.size() && stroke(runs[end], ink) && (end == k || level(runs[end], runs[k]))) {
      if (end >= k + 1) {
        const int step = runs[end].left - runs[end - 1].left;
        if (step > maxStep * runs[end].height()) break;
        if (end >= k + 2) {
          const int first = runs[k + 1].left - runs[k].left;
          if (std::abs(step - first) > stepAgreement * first) break;
        }
      }
      ++end;
    }
    const bool pipes = end - k >= minStrokesOnBaseline ||
                       (end - k >= minStrokes && std::all_of(runs.begin() + static_cast<std::ptrdiff_t>(k),
                                                             runs.begin() + static_cast<std::ptrdiff_t>(end),
                                                             [&](const ColumnRun& run) { return belowBaseline(run, ink); }));
    if (pipes) {
      putPipes(words,
               std::vector<ColumnRun>(runs.begin() + static_cast<std::ptrdiff_t>(k),
                                      runs.begin() + static_cast<std::ptrdiff_t>(end)),
               runs);
      k = end;
    } else {
      k = std::max(k + 1, end);
    }
  }
}

}  // namespace kavrel::ocr
