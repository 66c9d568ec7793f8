#include "row_items.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "line_words.h"

namespace kavrel::ocr {

namespace {

constexpr double rowItemWidth = 3;
constexpr double rowMiddleShare = 0.25;
constexpr double rowHeightRatio = 1.25;
constexpr std::size_t maxRowItems = 8;

}  // namespace

std::vector<std::vector<std::size_t>> rowsOfShortItems(const std::vector<PixelBox>& lines) {
  std::vector<std::size_t> shortItems;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].height() > 0 && lines[i].width() <= rowItemWidth * lines[i].height()) shortItems.push_back(i);
  std::stable_sort(shortItems.begin(), shortItems.end(),
                   [&](std::size_t a, std::size_t b) { return lines[a].left < lines[b].left; });
  std::vector<std::vector<std::size_t>> rows;
  std::vector<bool> taken(lines.size(), false);
  for (const std::size_t first : shortItems) {
    if (taken[first]) continue;
    const PixelBox& a = lines[first];
    std::vector<std::size_t> row{first};
    taken[first] = true;
    for (const std::size_t other : shortItems) {
      const PixelBox& b = lines[other];
      if (taken[other]) continue;
      const double apart = std::abs((a.top + a.bottom) - (b.top + b.bottom)) / 2.0;
      const int high = std::max(a.height(), b.height()), low = std::min(a.height(), b.height());
      if (apart <= rowMiddleShare * low && high <= rowHeightRatio * low) {
        row.push_back(other);
        taken[other] = true;
      }
    }
    for (std::size_t from = 0; from + 1 < row.size(); from += maxRowItems)
      rows.emplace_back(row.begin() + from, row.begin() + std::min(row.size(), from + maxRowItems));
  }
  return rows;
}

bool mendsCharacters(const std::string& alone, const std::string& again) {
  const auto folded = [](const std::string& text) {
    std::string out;
    for (const char c : text)
      if (c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  const auto figures = [](const std::string& text) {
    return std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  const auto spaces = [](const std::string& text) { return std::count(text.begin(), text.end(), ' '); };
  return folded(again) != folded(alone) && charactersIn(again) >= charactersIn(alone) &&
         figures(again) >= figures(alone) && (alone.empty() || spaces(again) <= spaces(alone));
}

}  // namespace kavrel::ocr
