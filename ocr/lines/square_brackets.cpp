#include "square_brackets.h"

#include <vector>

namespace kavrel::ocr {

std::string withSquareBrackets(const std::string& text) {
  std::string out = text;
  // Where each bracket still open was opened, innermost last.
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const char c = out[i];
    if (c == '(' || c == '[' || c == '{') {
      open.push_back(i);
    } else if (c == ')' || c == ']' || c == '}') {
      if (open.empty()) continue;
      if (c == ']' && out[open.back()] != '[') out[open.back()] = '[';
      open.pop_back();
    }
  }
  return out;
}

}  // namespace kavrel::ocr
