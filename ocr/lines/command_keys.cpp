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

// How many holes the ink within `run` closes, and whether one of them
// takes in the middle of its box: the blank that no path of blank pixels,
// side to side, leads out of the box from.
struct Holes {
  int count = 0;
  bool middle = false;
};

Holes holesOf(const ColumnRun& run, const IsInk& ink) {
  const int w = run.width(), h = run.height();
  // 0: blank not yet reached, 1: ink, 2: blank reached.
  std::vector<unsigned char> state(static_cast<std::size_t>(w) * h, 0);
  const auto at = [&](int x, int y) -> unsigned char& { return state[static_cast<std::size_t>(y) * w + x]; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (ink(run.left + x, run.top + y)) at(x, y) = 1;
  std::vector<std::pair<int, int>> stack;
  const auto flood = [&](int x, int y) {
    if (at(x, y) != 0) return false;
    at(x, y) = 2;
    stack.push_back({x, y});
    bool middle = false;
    while (!stack.empty()) {
      const auto [cx, cy] = stack.back();
      stack.pop_back();
      middle = middle || (cx == w / 2 && cy == h / 2);
      const int next[4][2] = {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}};
      for (const auto& [nx, ny] : next)
        if (nx >= 0 && ny >= 0 && nx < w && ny < h && at(nx, ny) == 0) {
          at(nx, ny) = 2;
          stack.push_back({nx, ny});
        }
    }
    return middle;
  };
  for (int x = 0; x < w; ++x) flood(x, 0), flood(x, h - 1);
  for (int y = 0; y < h; ++y) flood(0, y), flood(w - 1, y);
  Holes holes;
  for (int y = 1; y + 1 < h; ++y)
    for (int x = 1; x + 1 < w; ++x)
      if (at(x, y) == 0) {
        ++holes.count;
        holes.middle = flood(x, y) || holes.middle;
      }
  return holes;
}

}  // namespace

std::vector<CommandKey> findCommandKeys(const std::vector<ColumnRun>& runs, const IsInk& ink) {
  std::vector<CommandKey> keys;
  for (const ColumnRun& run : runs) {
    const int w = run.width(), h = run.height();
    if (h < minHeight || w < minAspect * h || w > maxAspect * h) continue;
    // Its loops reach into the corners of its box, which a ring (the
    // circle of a "©") leaves blank.
    const int corner = std::max(2, w / cornerShare);
    const auto inked = [&](int x0, int y0) {
      for (int y = y0; y < y0 + corner; ++y)
        for (int x = x0; x < x0 + corner; ++x)
          if (ink(x, y)) return true;
      return false;
    };
    if (!inked(run.left, run.top) || !inked(run.right - corner, run.top) || !inked(run.left, run.bottom - corner) ||
        !inked(run.right - corner, run.bottom - corner))
      continue;
    const Holes holes = holesOf(run, ink);
    if (holes.count >= minHoles && holes.middle) keys.push_back({run.left, run.top, run.right, run.bottom});
  }
  return keys;
}

}  // namespace kavrel::ocr
