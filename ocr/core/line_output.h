// The output lines: the trimmed text alone, or a JSON object with the text
// and the vertical extent of its box.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text_observation.h"

namespace kavrel::ocr {

// Removes from both ends every character of Unicode category Z and
// U+0009 to U+000D and U+0085. Bytes that are not valid UTF-8 are no such
// character, so trimming stops at them.
std::string_view trimWhitespace(std::string_view text);

// 1 - edge, to the nearest thousandth, halves away from zero.
double distanceFromTop(double edge);

// The line for one observation, without its line feed; nothing when the
// observation has no candidate, its text is empty after trimming, or (JSON)
// the text cannot be serialised.
std::optional<std::string> plainLine(const TextObservation& observation);
std::optional<std::string> jsonLine(const TextObservation& observation);

class LineSink {
 public:
  virtual ~LineSink() = default;
  // Writes `line` and a line feed.
  virtual void writeLine(std::string_view line) = 0;
};

// One line per observation that has text, in the order given.
void writeLines(const std::vector<TextObservation>& sorted, bool boxes, LineSink& out);

}  // namespace kavrel::ocr
