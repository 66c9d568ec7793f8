#include "command_keys.h"

#include <algorithm>
#include <vector>

namespace kavrel::ocr {

namespace {

// A command key's sign is about as wide as it is high.
constexpr double minAspect = 0.75;
constexpr double maxAspect = 1.33;
// The loops of its sign are holes of a pixel at least: it is this many
// pixels high at least.
constexpr int minHeight = 7;
constexpr int minHoles = 5;
// The corners of its box looked at are this share of its width across.
constexpr int cornerShare = 8;
// The shift key's sign, an outlined arrow, stands at most this share of
// its width before the command key's.
constexpr double shiftGap = 1.0;
// Its hole, the arrow's inside, is at least this share of its height
// high; the stem's inside at most this share of the head's width wide,
// down at least this share of the hole's height.
constexpr double minShiftHole = 0.7;
constexpr double maxStemShare = 0.7;
constexpr double minStemLength = 0.3;

// The blank that no path of blank pixels, side to side, leads out of the
// box of `run` from, hole by hole: for each pixel of the box, the number
// of its hole (from 1), or 0.
struct Holes {
  int width = 0, height = 0, count = 0;
  std::vector<int> label;
  int at(int x, int y) const { return label[static_cast<std::size_t>(y) * width + x]; }
};

Holes holesOf(const ColumnRun& run, const IsInk& ink) {
  const int w = run.width(), h = run.height();
  Holes holes{w, h, 0, std::vector<int>(static_cast<std::size_t>(w) * h, 0)};
  // -1: ink, -2: blank that leads out, 0: blank not yet reached.
  const auto cell = [&](int x, int y) -> int& { return holes.label[static_cast<std::size_t>(y) * w + x]; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (ink(run.left + x, run.top + y)) cell(x, y) = -1;
  std::vector<std::pair<int, int>> stack;
  const auto flood = [&](int x, int y, int mark) {
    if (cell(x, y) != 0) return;
    cell(x, y) = mark;
    stack.push_back({x, y});
    while (!stack.empty()) {
      const auto [cx, cy] = stack.back();
      stack.pop_back();
      const int next[4][2] = {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}};
      for (const auto& [nx, ny] : next)
        if (nx >= 0 && ny >= 0 && nx < w && ny < h && cell(nx, ny) == 0) {
          cell(nx, ny) = mark;
          stack.push_back({nx, ny});
        }
    }
  };
  for (int x = 0; x < w; ++x) flood(x, 0, -2), flood(x, h - 1, -2);
  for (int y = 0; y < h; ++y) flood(0, y, -2), flood(w - 1, y, -2);
  for (int y = 1; y + 1 < h; ++y)
    for (int x = 1; x + 1 < w; ++x)
      if (cell(x, y) == 0) flood(x, y, ++holes.count);
  for (int& label : holes.label) label = std::max(label, 0);
  return holes;
}

bool commandKey(const ColumnRun& run, const IsInk& ink) {
  const int w = run.width(), h = run.height();
  if (h < minHeight || w < minAspect * h || w > maxAspect * h) return false;
  // Its loops reach into the corners of its box, which a ring (the circle
  // of a "©") leaves blank.
  const int corner = std::max(2, w / cornerShare);
  const auto inked = [&](int x0, int y0) {
    for (int y = y0; y < y0 + corner; ++y)
      for (int x = x0; x < x0 + corner; ++x)
        if (ink(x, y)) return true;
    return false;
  };
  if (!inked(run.left, run.top) || !inked(run.right - corner, run.top) || !inked(run.left, run.bottom - corner) ||
      !inked(run.right - corner, run.bottom - corner))
    return false;
  const Holes holes = holesOf(run, ink);
  return holes.count >= minHoles && holes.at(w / 2, h / 2) > 0;
}

// Whether `run` is the shift key's sign: an outlined arrow pointing up, its
// one hole as high as nearly all of it, widening from its point to the
// base of its head, then the narrower inside of its stem down to its foot.
bool shiftKey(const ColumnRun& run, const IsInk& ink) {
  const int h = run.height();
  if (h < minHeight || run.width() > h) return false;
  const Holes holes = holesOf(run, ink);
  if (holes.count != 1) return false;
  std::vector<int> widths;
  for (int y = 0; y < h; ++y) {
    int width = 0;
    for (int x = 0; x < holes.width; ++x) width += holes.at(x, y) > 0;
    if (width > 0) widths.push_back(width);
  }
  if (static_cast<double>(widths.size()) < minShiftHole * h) return false;
  const auto head = std::max_element(widths.begin(), widths.end());
  const int headWidth = *head;
  const auto stem = std::find_if(head, widths.end(), [&](int width) { return width <= maxStemShare * headWidth; });
  if (head - widths.begin() > static_cast<long>(widths.size()) / 2 || stem == widths.end()) return false;
  const long stemRows = widths.end() - stem;
  return static_cast<double>(stemRows) >= minStemLength * static_cast<double>(widths.size()) &&
         std::all_of(stem, widths.end(), [&](int width) { return width <= maxStemShare * headWidth; });
}

}  // namespace

std::vector<CommandKey> findCommandKeys(const std::vector<ColumnRun>& runs, const IsInk& ink) {
  std::vector<CommandKey> keys;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const ColumnRun& run = runs[i];
    if (!commandKey(run, ink)) continue;
    // The shift key's sign right before it belongs to the shortcut too.
    if (i > 0 && run.left - runs[i - 1].right <= shiftGap * run.width() && shiftKey(runs[i - 1], ink)) {
      const ColumnRun& shift = runs[i - 1];
      keys.push_back({shift.left, shift.top, shift.right, shift.bottom, true});
    }
    keys.push_back({run.left, run.top, run.right, run.bottom});
  }
  return keys;
}

}  // namespace kavrel::ocr
