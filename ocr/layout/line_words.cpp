#include "line_words.h"

#include <cstddef>

namespace kavrel::ocr {

namespace {

// Further apart than a word space: an icon and the text beside it.
constexpr double iconGap = 0.6;
// Below this, the engine has made up a word from a picture.
constexpr int doubtfulConfidence = 30;

// The code points of `text`, UTF-8; a byte that begins no sequence counts
// as a code point of its own.
std::vector<char32_t> codePoints(const std::string& text) {
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0xC0 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
      point = point << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    points.push_back(point);
    i += length;
  }
  return points;
}

// Letters and digits of the scripts the engine reads; everything else
// (punctuation, arrows, shapes, dingbats) is a symbol.
bool letterOrDigit(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x370 && c <= 0x52F);
}

bool looksLikeIcon(const ReadWord& word, int gap, int textHeight) {
  if (gap < iconGap * textHeight) return false;
  const std::vector<char32_t> points = codePoints(word.text);
  const bool symbol = points.size() == 1 && !letterOrDigit(points[0]);
  const bool doubtful = points.size() <= 2 && word.confidence < doubtfulConfidence;
  return symbol || doubtful;
}

}  // namespace

std::string lineTextOf(const std::vector<ReadWord>& words, int textHeight) {
  std::size_t first = 0, last = words.size();
  if (last - first >= 2 && looksLikeIcon(words[first], words[first + 1].left - words[first].right, textHeight))
    ++first;
  if (last - first >= 2 && looksLikeIcon(words[last - 1], words[last - 1].left - words[last - 2].right, textHeight))
    --last;
  std::string text;
  for (std::size_t i = first; i < last; ++i) {
    if (words[i].text.empty()) continue;
    if (!text.empty()) text += ' ';
    text += words[i].text;
  }
  return text;
}

}  // namespace kavrel::ocr
