// The text of words as the engine read them, for the tests of the rules
// that put back characters it passed over.
#pragma once

#include <string>
#include <vector>

#include "line_words.h"

namespace kavrel::ocr {

// Each word's characters as read, the words parted by single spaces.
inline std::string wordsText(const std::vector<ReadWord>& words) {
  std::string out;
  for (const ReadWord& word : words) out += (out.empty() ? "" : " ") + textOf(word);
  return out;
}

}  // namespace kavrel::ocr
