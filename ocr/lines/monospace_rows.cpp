#include "monospace_rows.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace kavrel::ocr {

namespace {

// Aligned columns stand at most this many characters apart: three spaces
// between them, where four or more part the items of a status line ("25
// fps" after a timecode), as a proportional font's wide gaps do.
constexpr double maxColumnGap = 3.6;
// Two items share a pitch within this share of it.
constexpr double pitchAgreement = 0.08;
// And a baseline within this share of their height.
constexpr double baselineAgreement = 0.25;
// A lone character fits in one cell: its ink, a little blurred beyond its
// glyph, is at most this many pitches wide.
constexpr double oneCell = 1.25;
// Short items show a pitch together when there are this many of them in a
// row, with this many steps from one character to the next.
constexpr std::size_t minRowItems = 3;
constexpr int minRowSteps = 8;
// An item fills cells of a pitch that its characters did not show when it
// has this many characters at least.
constexpr std::size_t minCellsToFit = 8;

bool hasLetter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
  });
}

bool hasDigit(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool agrees(double pitch, double rowPitch) {
  return std::abs(pitch - rowPitch) <= pitchAgreement * std::max(pitch, rowPitch);
}

// Whether `c` begins a character of UTF-8 text, rather than continuing one.
bool beginsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// The characters of `text`, spaces included: the cells it fills.
std::size_t cellsOf(const std::string& text) { return std::count_if(text.begin(), text.end(), beginsCharacter); }

// Whether two items stand on one baseline, as far as their heights allow.
bool onOneBaseline(const ReadLine& a, const ReadLine& b) {
  const int height = std::max(a.ink.height(), b.ink.height());
  return std::abs(a.baseline - b.baseline) <= baselineAgreement * height;
}

// Whether the characters of `item` could stand in cells `pitch` wide: its
// own pitch, from however few steps, is that one; or, where the engine
// boxed its characters too unevenly to show one (a permission string such
// as "-rwxr-xr-x"), its characters fill its width at that pitch, from the
// first cell's ink to the last's, unless its word spaces showed a
// proportional font.
bool fitsPitch(const ReadLine& item, double pitch) {
  if (item.pitch > 0) return agrees(item.pitch, pitch);
  if (item.evenPitch > 0) return agrees(item.evenPitch, pitch);
  if (item.proportional) return false;
  const std::size_t cells = cellsOf(item.text);
  if (cells < minCellsToFit) return false;
  const double width = item.textRight > item.textLeft ? item.textRight - item.textLeft : item.ink.width();
  const auto n = static_cast<double>(cells);
  return width >= (n - 1) * pitch * (1 - pitchAgreement) && width <= n * pitch * (1 + pitchAgreement);
}

// Whether `item` continues the monospaced `line` on the side where it
// stands, `gap` pixels away.
bool continues(const ReadLine& line, const ReadLine& item, int gap) {
  if (gap < 0 || gap > maxColumnGap * line.pitch) return false;
  if (!fitsPitch(item, line.pitch) && !(item.text.size() == 1 && item.ink.width() <= oneCell * line.pitch)) return false;
  // An item that shows no pitch of its own fits one by its width alone:
  // only a line whose word spaces are whole cells shows that its pitch is
  // a monospaced font's, where the letters of one word of a proportional
  // font may stand at an even step ("kavrel-shots" beside "Projects").
  const bool ownPitch = item.pitch > 0 || item.evenPitch > 0 || item.text.size() == 1;
  if (!ownPitch && line.text.find(' ') == std::string::npos) return false;
  return onOneBaseline(line, item);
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

// Whether `a` and `b` stand on rows next to each other: apart by more than
// half a line and by no more than this many lines.
constexpr double maxRowsApart = 2.5;
bool onNextRow(const ReadLine& a, const ReadLine& b) {
  const int height = std::max(a.ink.height(), b.ink.height());
  const double apart = std::abs((a.ink.top + a.ink.bottom) - (b.ink.top + b.ink.bottom)) / 2.0;
  return apart > 0.5 * height && apart <= maxRowsApart * height;
}

// Whether the gap between `line` and `item`, the nearest item on one side
// of it, is a column of a table: on a row right above or below, an item
// that begins or ends where `item` does stands apart from the nearest
// item on the side of `line` by more than columns of one row can, across
// that same gap. The header of a table set in a monospaced font stands
// closer to its next column than its cells do, but is as much a column
// of its own.
bool gapOfTable(const ReadLine& line, const ReadLine& item, const std::vector<ReadLine>& lines,
                const std::vector<bool>& gone, bool rightward) {
  const double edge = line.pitch / 2;
  const int gapLeft = rightward ? line.ink.right : item.ink.right;
  const int gapRight = rightward ? item.ink.left : line.ink.left;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const ReadLine& column = lines[k];
    if (gone[k] || !onNextRow(line, column) ||
        (std::abs(column.ink.left - item.ink.left) > edge && std::abs(column.ink.right - item.ink.right) > edge))
      continue;
    // The item beside it on its row, on the side of `line`.
    std::optional<std::size_t> beside;
    int nearest = 0;
    for (std::size_t m = 0; m < lines.size(); ++m) {
      const ReadLine& other = lines[m];
      if (gone[m] || m == k || !onOneBaseline(column, other)) continue;
      const int apart = rightward ? column.ink.left - other.ink.right : other.ink.left - column.ink.right;
      if (apart >= 0 && (!beside || apart < nearest)) beside = m, nearest = apart;
    }
    if (!beside) continue;
    const int left = rightward ? lines[*beside].ink.right : column.ink.right;
    const int right = rightward ? column.ink.left : lines[*beside].ink.left;
    if (right - left > maxColumnGap * line.pitch && left < gapRight && right > gapLeft) return true;
  }
  return false;
}

// The steps from one character to the next within the words of `text`.
int stepsIn(const std::string& text) {
  int steps = 0, inWord = 0;
  for (const char c : text + ' ') {
    if (c == ' ') {
      steps += std::max(0, inWord - 1);
      inWord = 0;
    } else if (beginsCharacter(c)) {
      ++inWord;
    }
  }
  return steps;
}

// Short items side by side that each show the same even pitch, though too
// few characters to tell it beyond doubt: together they do, and each then
// has that pitch (the column headers of a process list, "PID USER PRI NI").
void pitchFromNeighbours(std::vector<ReadLine>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const ReadLine& first = lines[i];
    if (first.pitch > 0 || first.evenPitch <= 0) continue;
    std::vector<std::size_t> row{i};
    int steps = stepsIn(first.text);
    for (std::size_t last = i;;) {
      std::optional<std::size_t> next;
      for (std::size_t j = 0; j < lines.size(); ++j) {
        const ReadLine& item = lines[j];
        const int gap = item.ink.left - lines[last].ink.right;
        if (item.pitch > 0 || gap < 0 || gap > maxColumnGap * first.evenPitch || item.evenPitch <= 0 ||
            !agrees(item.evenPitch, first.evenPitch) || !onOneBaseline(first, item))
          continue;
        if (!next || item.ink.left < lines[*next].ink.left) next = j;
      }
      if (!next) break;
      row.push_back(*next);
      steps += stepsIn(lines[*next].text);
      last = *next;
    }
    if (row.size() < minRowItems || steps < minRowSteps) continue;
    for (const std::size_t k : row) lines[k].pitch = first.evenPitch;
  }
}

}  // namespace

std::vector<ReadLine> joinMonospacedItems(std::vector<ReadLine> lines) {
  pitchFromNeighbours(lines);
  std::vector<bool> gone(lines.size(), false);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A row is held together from an item that shows both its pitch and
    // letters: numbers alone, at the one width that figures share in most
    // fonts, are as likely the cells of a table.
    if (gone[i] || lines[i].pitch <= 0 || !hasLetter(lines[i].text)) continue;
    gone[i] = true;
    ReadLine& line = lines[i];
    // Items of figures alone join on the way to one with letters, or once
    // the row has shown columns: the numbers between a process's name and
    // its command do, and so do those that begin its row, but a line number
    // beside code stays apart.
    bool columns = false;
    for (const bool rightward : {true, false}) {
      ReadLine reach = line;
      std::vector<std::size_t> pending;
      const auto take = [&](bool showsColumns) {
        for (const std::size_t j : pending) {
          line.text = rightward ? line.text + ' ' + lines[j].text : lines[j].text + ' ' + line.text;
          const bool known = line.textRight > 0 && lines[j].textRight > 0;
          line.textLeft = known ? std::min(line.textLeft, lines[j].textLeft) : 0;
          line.textRight = known ? std::max(line.textRight, lines[j].textRight) : 0;
        }
        line.ink = reach.ink;
        pending.clear();
        columns = columns || showsColumns;
      };
      while (const std::optional<std::size_t> next = nextItem(reach, lines, gone, rightward)) {
        if (gapOfTable(reach, lines[*next], lines, gone, rightward)) break;
        gone[*next] = true;
        pending.push_back(*next);
        const ReadLine& more = lines[*next];
        reach.ink = unite(reach.ink, more.ink);
        // Punctuation in a cell of its own (the brace before a comment)
        // joins, but shows no columns.
        if (hasLetter(more.text)) take(true);
        else if (!hasDigit(more.text)) take(false);
      }
      if (columns) take(true);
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
