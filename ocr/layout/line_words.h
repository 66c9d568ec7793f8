// The text of one line from the words the engine read on it.
#pragma once

#include <string>
#include <vector>

namespace kavrel::ocr {

// One word as the engine read it, placed in the line's image.
struct ReadWord {
  std::string text;     // UTF-8
  int confidence = 0;   // 0 to 100
  int left = 0, right = 0;
};

// The words joined by single spaces. An icon at either end of the line (a
// symbol beside a menu entry, a coloured dot before a name) that the engine
// took for a word is left out: a single symbol, or a short word it hardly
// believes in, set off from the text by more than a word space. `textHeight`
// is the height of the line's text in the same pixels as the words.
std::string lineTextOf(const std::vector<ReadWord>& words, int textHeight);

}  // namespace kavrel::ocr
