// The code points of UTF-8 text, as the rules that look at characters see
// them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kavrel::ocr {

// The code points of `text`, UTF-8; a byte that begins no sequence counts
// as a code point of its own.
inline std::vector<char32_t> codePoints(const std::string& text) {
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

}  // namespace kavrel::ocr
