#include "monospace_rows.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kavrel::ocr {

namespace {

// Aligned columns stand at most this many characters apart.
constexpr double maxColumnGap = 4.5;
// Two items share a pitch within this share of it.
constexpr double pitchAgreement = 0.08;
// And a baseline within this share of their height.
constexpr double baselineAgreement = 0.25;

bool hasLetter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
  });
}

bool continues(const ReadLine& left, const ReadLine& right) {
  if (left.pitch <= 0 || right.pitch <= 0) return false;
  const double pitch = std::max(left.pitch, right.pitch);
  if (std::abs(left.pitch - right.pitch) > pitchAgreement * pitch) return false;
  const int gap = right.ink.left - left.ink.right;
  if (gap < 0 || gap > maxColumnGap * pitch) return false;
  const int height = std::max(left.ink.height(), right.ink.height());
  if (std::abs(left.baseline - right.baseline) > baselineAgreement * height) return false;
  return hasLetter(left.text) && hasLetter(right.text);
}

}  // namespace

std::vector<ReadLine> joinMonospacedItems(std::vector<ReadLine> lines) {
  std::vector<bool> gone(lines.size(), false);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (gone[i]) continue;
    // Take in the nearest item to the right that continues the row, as long
    // as one does.
    for (bool joined = true; joined;) {
      joined = false;
      std::optional<std::size_t> next;
      for (std::size_t j = 0; j < lines.size(); ++j) {
        if (j == i || gone[j] || !continues(lines[i], lines[j])) continue;
        if (!next || lines[j].ink.left < lines[*next].ink.left) next = j;
      }
      if (!next) break;
      ReadLine& line = lines[i];
      const ReadLine& more = lines[*next];
      line.text += ' ' + more.text;
      line.ink = {std::min(line.ink.left, more.ink.left), std::min(line.ink.top, more.ink.top),
                  std::max(line.ink.right, more.ink.right), std::max(line.ink.bottom, more.ink.bottom)};
      gone[*next] = joined = true;
    }
  }
  std::vector<ReadLine> kept;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!gone[i]) kept.push_back(std::move(lines[i]));
  return kept;
}

}  // namespace kavrel::ocr
