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

bool agrees(double pitch, double rowPitch) {
  return std::abs(pitch - rowPitch) <= pitchAgreement * std::max(pitch, rowPitch);
}

// Whether the characters of `item` could stand in cells `pitch` wide: its
// own pitch, from however few steps, is that one.
bool fitsPitch(const ReadLine& item, double pitch) {
  if (item.pitch > 0) return agrees(item.pitch, pitch);
  return item.evenPitch > 0 && agrees(item.evenPitch, pitch);
}

// Whether `item` continues the monospaced `line` on the side where it
// stands, `gap` pixels away.
bool continues(const ReadLine& line, const ReadLine& item, int gap) {
  if (gap < 0 || gap > maxColumnGap * line.pitch) return false;
  if (!fitsPitch(item, line.pitch) && !(item.text.size() == 1 && item.ink.width() <= line.pitch)) return false;
  const int height = std::max(line.ink.height(), item.ink.height());
  return std::abs(line.baseline - item.baseline) <= baselineAgreement * height;
}

// The nearest item on one side of `line` that continues it.
std::optional<std::size_t> nextItem(const ReadLine& line, const std::vector<ReadLine>& lines,
                                    const std::vector<bool>& gone, bool rightward) {
  std::optional<std::size_t> next;
  int nearest = 0;
  for (std::size_t j = 0; j < lines.size(); ++j) {
    if (gone[j]) continue;
    const int gap = rightward ? lines[j].ink.left - line.ink.right : line.ink.left - lines[j].ink.right;
    if (!continues(line, lines[j], gap)) continue;
    if (!next || gap < nearest) next = j, nearest = gap;
  }
  return next;
}

}  // namespace

std::vector<ReadLine> joinMonospacedItems(std::vector<ReadLine> lines) {
  std::vector<bool> gone(lines.size(), false);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A row is held together from an item that shows both its pitch and
    // letters: numbers alone, at the one width that figures share in most
    // fonts, are as likely the cells of a table.
    if (gone[i] || lines[i].pitch <= 0 || !hasLetter(lines[i].text)) continue;
    gone[i] = true;
    ReadLine& line = lines[i];
    for (const bool rightward : {true, false}) {
      // Items of figures alone join on the way to one with letters, or once
      // the row has shown columns on this side: the numbers between a
      // process's name and its command do, and so do those that begin its
      // row, but a line number beside code stays apart.
      ReadLine reach = line;
      std::vector<std::size_t> pending;
      bool columns = false;
      const auto take = [&] {
        for (const std::size_t j : pending) {
          line.text = rightward ? line.text + ' ' + lines[j].text : lines[j].text + ' ' + line.text;
          const bool known = line.textRight > 0 && lines[j].textRight > 0;
          line.textLeft = known ? std::min(line.textLeft, lines[j].textLeft) : 0;
          line.textRight = known ? std::max(line.textRight, lines[j].textRight) : 0;
        }
        line.ink = reach.ink;
        pending.clear();
        columns = true;
      };
      while (const std::optional<std::size_t> next = nextItem(reach, lines, gone, rightward)) {
        gone[*next] = true;
        pending.push_back(*next);
        const ReadLine& more = lines[*next];
        reach.ink = {std::min(reach.ink.left, more.ink.left), std::min(reach.ink.top, more.ink.top),
                     std::max(reach.ink.right, more.ink.right), std::max(reach.ink.bottom, more.ink.bottom)};
        if (hasLetter(more.text)) take();
      }
      if (columns) take();
      for (const std::size_t j : pending) gone[j] = false;
    }
    gone[i] = false;
  }
  std::vector<ReadLine> kept;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!gone[i]) kept.push_back(std::move(lines[i]));
  return kept;
}

}  // namespace kavrel::ocr
